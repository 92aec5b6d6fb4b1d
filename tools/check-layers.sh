#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it must not reach, or when two headers share a
# file name. The layers, each reaching only those after it:
#   app (and batch beside it) -> run -> exchange -> solidedge -> support -> platform
# solidedge/automation (the backend seam) reaches only platform, solidedge/com (the COM client) the seam
# too; EdgeSim stands on the seam and platform (its COM server on solidedge/com). The programs' main.cpp
# files pick the backends and may include them. Tests, benchmarks, fuzzers and the demo include what they
# link.
#   tools/check-layers.sh [ROOT]    check the tree at ROOT (default: this repository)
#   tools/check-layers.sh --self-test
set -euo pipefail

# The layer of a path below the root, into `layer`: its first folder, solidedge split into the top and
# its two parts. (Set, not printed: it runs once per include.)
layer_of() {
  case "$1" in
    solidedge/automation/*) layer=automation ;;
    solidedge/com/*) layer=com ;;
    */*) layer="${1%%/*}" ;;
    *) layer="" ;;
  esac
}

# The layers a file of a layer may include (besides its own).
reaches() {
  case "$1" in
    platform) echo "" ;;
    support) echo "platform" ;;
    automation) echo "platform" ;;
    com) echo "automation platform" ;;
    solidedge) echo "automation support platform" ;;
    exchange) echo "solidedge automation support platform" ;;
    run) echo "exchange solidedge automation support platform" ;;
    app | batch) echo "run exchange solidedge automation support platform" ;;
    edgesim) echo "automation platform" ;;
    *) echo "*" ;;
  esac
}

# What a file may include beyond its layer's reach: a program's main.cpp picks the backends, EdgeSim's
# COM server shares the COM conversions.
extra_reach() {
  case "$1" in
    app/main.cpp | app/win32/main.cpp | batch/main.cpp | batch/win32/main.cpp) echo "edgesim com" ;;
    edgesim/com/*) echo "com" ;;
    *) echo "" ;;
  esac
}

check_tree() {
  local root="$1" failed=0 file included from to allowed checked="" layer
  cd "$root"
  while IFS=$'\t' read -r file included; do
    if [[ "$file" != "$checked" ]]; then
      checked="$file"
      layer_of "$file"
      from="$layer"
      allowed=" $from $(reaches "$from") $(extra_reach "$file") "
    fi
    [[ "$allowed" == *" * "* ]] && continue
    layer_of "$included"
    to="$layer"
    # A name without a folder is a header beside the file; a folder that is no layer is not ours.
    [[ -z "$to" || ! -d "$root/${included%%/*}" ]] && continue
    if [[ "$allowed" != *" $to "* ]]; then
      echo "$file: includes $included: $from may not reach $to" >&2
      failed=1
    fi
  done < <(grep -rE --include='*.cpp' --include='*.h' --exclude-dir=build --exclude-dir=.git \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's|^\./([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*|\1\t\2|' | sort)

  local duplicates name
  duplicates=$(find . \( -name build -o -name .git \) -prune -o -name '*.h' -type f -print | sed 's|.*/||' |
    sort | uniq -d)
  for name in $duplicates; do
    echo "headers share the file name $name:" \
      $(find . \( -name build -o -name .git \) -prune -o -name "$name" -type f -print) >&2
    failed=1
  done
  return "$failed"
}

# Plants a wrong include and a second header of a taken name in copies of the tree: each must fail, the
# untouched copy must pass.
self_test() {
  local source="$1" copy
  copy=$(mktemp -d)
  trap "rm -rf '$copy'" EXIT
  (cd "$source" && git ls-files '*.cpp' '*.h' | tar -cf - -T -) | tar -xf - -C "$copy"
  if ! (check_tree "$copy"); then
    echo "self-test: the tree as it is fails" >&2
    return 1
  fi
  local planted="$copy/exchange/SheetMatching.cpp"
  sed -i '1a #include "run/RunGlobals.h"' "$planted"
  if (check_tree "$copy" 2>/dev/null); then
    echo "self-test: an include of run/ in exchange/ passed" >&2
    return 1
  fi
  sed -i '2d' "$planted"
  cp "$copy/exchange/SheetMatching.h" "$copy/run/SheetMatching.h"
  if (check_tree "$copy" 2>/dev/null); then
    echo "self-test: two headers named SheetMatching.h passed" >&2
    return 1
  fi
  echo "self-test passed"
}

repository="$(cd "$(dirname "$0")/.." && pwd)"
if [[ "${1:-}" == "--self-test" ]]; then
  self_test "$repository"
else
  check_tree "${1:-$repository}"
fi

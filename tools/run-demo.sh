#!/bin/sh
# Runs the demo: resets the demo drafts of a build, starts EdgeSim with one of them open, then Sorvane.
# EdgeSim ends with Sorvane unless it was running before.
#   tools/run-demo.sh BUILD_DIR [Sorvane arguments, e.g. en_US]
set -eu

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [Sorvane arguments...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
bin="$build/bin"
edgesim="$bin/EdgeSim"
sorvane=$(ls "$bin"/Sorvane_V* 2>/dev/null | head -n 1)
if [ ! -x "$edgesim" ] || [ -z "$sorvane" ]; then
  echo "$0: EdgeSim or Sorvane_V* missing in $bin; build the targets EdgeSim and Sorvane_V* first" >&2
  exit 1
fi

cmake --build "$build" --target demo_reset demo_ini >/dev/null
draft=$(find "$build/demo-work/Zeichnungen" -name '*.dft' -type f | sort | head -n 1)

edgesim_pid=""
stop_edgesim() {
  if [ -n "$edgesim_pid" ]; then
    "$edgesim" quit >/dev/null 2>&1 || kill "$edgesim_pid" 2>/dev/null || true
    wait "$edgesim_pid" 2>/dev/null || true
    edgesim_pid=""
  fi
}
trap stop_edgesim EXIT
trap 'exit 130' INT TERM

if "$edgesim" list >/dev/null 2>&1; then
  echo "EdgeSim is running already; it keeps running after the demo."
  [ -n "$draft" ] && "$edgesim" open "$draft" >/dev/null
else
  if [ -n "$draft" ]; then
    "$edgesim" serve --open "$draft" &
  else
    "$edgesim" serve &
  fi
  edgesim_pid=$!
  tries=0
  until "$edgesim" list >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 "$edgesim_pid" 2>/dev/null; then
      echo "$0: EdgeSim did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
fi

echo "Demo drafts: $build/demo-work/Zeichnungen (active in EdgeSim: ${draft:-none})"
echo "Template folder to enter in Sorvane: $build/demo-work/Vorlagen/"
status=0
"$sorvane" "$@" || status=$?
exit $status

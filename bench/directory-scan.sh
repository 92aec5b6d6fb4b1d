#!/usr/bin/env bash
# The batch collection over 1 000 folders with 100 000 files: against `find -iname '*.dft'` with the
# Linux build, and under Wine against `cmd /c dir /s /b *.dft` when a Windows build is given. Prints one
# line "FIGURE RATIO" each (target: 0.8 and 1.0 at most), for tools/bench.sh; pinned to two cores when
# taskset can.
#   bench/directory-scan.sh RELEASE_BUILD_DIR [WINDOWS_BUILD_DIR]
set -euo pipefail
release=$1
windows=${2:-}
pinned=()
if command -v taskset >/dev/null 2>&1 && taskset -c 0,1 true 2>/dev/null; then pinned=(taskset -c 0,1); fi

ratio=$("${pinned[@]}" "$release/bench/bench_directory_scan" 2>/dev/null | grep -o 'ratio_to_find=[0-9.]*')
printf 'batch-collection-vs-find %.2f\n' "${ratio#ratio_to_find=}"
if [ -n "$windows" ]; then
  ratio=$("${pinned[@]}" "$windows/wine-run" "$windows/bench/bench_directory_scan_win32.exe" | tr -d '\r' |
    sed -n 's/^ratio to dir \([0-9.]*\).*/\1/p')
  printf 'batch-collection-vs-dir-under-wine %.2f\n' "$ratio"
fi

#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them pinned to two cores when taskset can, then prints the
# table of figures: what was measured against its target. The benchmarks' own output goes to
# build/release/bench/last-run/ (one JSON file each).
#   tools/bench.sh
# Environment: SORVANE_BENCH_CORES (the two cores, default 0,1); TMPDIR (the benchmarks' drafts, about
# 2 GB for the 10 000-draft run: /dev/shm is used when TMPDIR is not set and it has the room); a Windows
# build in build/windows adds the scan under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/release
windows=$root/build/windows
out=$build/bench/last-run
benches=(bench_directory_scan bench_batch bench_automation_roundtrip bench_exchange bench_scale)

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work}
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
fi
[ -f "$build/CMakeCache.txt" ] || cmake --preset release >/dev/null
cmake --build "$build" -j "$(($(nproc) < 8 ? $(nproc) : 8))" --target "${benches[@]}" >/dev/null

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 4000000 ]; then
  export TMPDIR=/dev/shm
fi
cores=${SORVANE_BENCH_CORES:-0,1}
pinned=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$cores" true 2>/dev/null; then pinned=(taskset -c "$cores"); fi

mkdir -p "$out"
for bench in "${benches[@]}"; do
  "${pinned[@]}" "$build/bench/$bench" --benchmark_format=json >"$out/$bench.json" 2>"$out/$bench.log"
done
if [ -x "$windows/wine-run" ] && [ -f "$windows/bench/bench_directory_scan_win32.exe" ]; then
  "${pinned[@]}" "$windows/wine-run" "$windows/bench/bench_directory_scan_win32.exe" 2>&1 | tr -d '\r' \
    >"$out/bench_directory_scan_win32.txt" || true
else
  rm -f "$out/bench_directory_scan_win32.txt"
fi

# One counter of one benchmark: FILE BENCHMARK-NAME-PREFIX COUNTER.
counter() {
  jq -r --arg name "$2" --arg counter "$3" \
    '[.benchmarks[] | select(.name | startswith($name)) | .[$counter]] | first // empty' "$out/$1.json"
}
# A row: FIGURE MEASURED TARGET; "not measured" when the benchmark gave nothing.
row() { printf '| %s | %s | %s |\n' "$1" "${2:-not measured}" "$3"; }
# DIGITS VALUE [UNIT]: the value rounded, with its unit; nothing for no value.
fixed() { if [ -n "$2" ]; then printf "%.${1}f%s" "$2" "${3:+ $3}"; fi; }
# A row of one counter: FIGURE TARGET DIGITS FILE BENCHMARK-NAME-PREFIX COUNTER [UNIT].
measured() { row "$1" "$(fixed "$3" "$(counter "$4" "$5" "$6")" "${7:-}")" "$2"; }

echo "Benchmarks of $(git rev-parse --short HEAD) on $(date -u '+%Y-%m-%d %H:%M UTC'), ${pinned[*]:-not pinned}," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo
echo '| figure | measured | target |'
echo '|---|---|---|'
measured 'batch collection over 1 000 folders / 100 000 files vs `find -iname '"'*.dft'"'`' '≤ 0.8' 2 bench_directory_scan BM_BatchCollection ratio_to_find
wine=$(sed -n 's/^ratio to dir \([0-9.]*\).*/\1/p' "$out/bench_directory_scan_win32.txt" 2>/dev/null || true)
row 'the same under Wine vs `cmd /c dir /s /b *.dft`' "${wine:-not run (no Windows build)}" '≤ 1.0'
measured 'dry run of 1 000 drafts vs EdgeSim opening and closing them' '≤ 1.05' 2 bench_batch BM_DryRunAgainstOpenAndClose ratio
measured 'EdgeSim call vs a bare socket echo' '≤ 1.1' 2 bench_automation_roundtrip BM_ServerCall ratio_to_echo
measured 'exchange wall time vs the pause floor' '≤ 1.02' 3 bench_exchange BM_ExchangeWithRealPauses ratio
measured '`--pause 0` wall time per draft vs the pause floor, EdgeSim commands 0 ms late' '≤ 0.2' 3 bench_exchange BM_ExchangeWithoutPauses/0/ ratio
measured '`--pause 0` wall time per draft vs the pause floor, EdgeSim commands 50 ms late' '≤ 0.2' 3 bench_exchange BM_ExchangeWithoutPauses/50/ ratio
commands=$(fixed 0 "$(counter bench_exchange BM_ExchangeWithoutPauses/50/ commands)")
measured "the same vs the latency of its ${commands:-?} commands alone, each effect waited for" '— (1 is the floor)' 3 bench_exchange BM_ExchangeWithoutPauses/50/ ratio_to_latency_floor
measured 'pictures'"'"' added time over 100 drafts' '< 10 %' 1 bench_batch BM_PicturesCost added_percent %
client=$(fixed 0 "$(counter bench_scale BM_TenThousandDrafts rss_growth_bytes_per_draft)")
server=$(fixed 0 "$(counter bench_scale BM_TenThousandDrafts server_rss_growth_bytes_per_draft)")
row 'memory over a 10 000-draft batch, growth from draft 1 000 to 10 000 (Sorvane; EdgeSim)' \
  "${client:+$client B a draft; $server B a draft}" 'flat'
measured 'time per draft, last 1 000 of 10 000 vs the first 1 000 (`--pause 0`, report, journal, backup)' '0.90 – 1.10' 2 bench_scale BM_TenThousandDrafts last_to_first
measured 'rerun over the 10 000 drafts through the journal' '< 2 s' 2 bench_scale BM_TenThousandDrafts rerun_s s
measured 'a sheet exchanged: time per object at 2 000 vs 200 objects' '≤ 1.1' 2 bench_scale BM_SheetObjects per_object_2000_to_200
measured 'a sheet exchanged: time per object at 20 000 vs 2 000 objects' '≤ 1.1' 2 bench_scale BM_SheetObjects per_object_20000_to_2000

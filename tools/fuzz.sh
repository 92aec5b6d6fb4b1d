#!/usr/bin/env bash
# The libFuzzer targets of fuzz/ (preset `fuzz`: clang with address and undefined-behaviour sanitizers).
#   tools/fuzz.sh [SECONDS] [TARGET...]   fuzz each target for SECONDS (default 600), then merge what it
#                                         found into fuzz/corpus/<target>/ (minimised with -merge=1)
#   tools/fuzz.sh --runs N [TARGET...]    the same, bounded by N inputs per target instead of time
#   FUZZ_JOBS=J tools/fuzz.sh ...         J processes per target (each N/J inputs, rounded up)
#   tools/fuzz.sh --replay                run every corpus once (the tests of the other builds do it too)
# A crash leaves its input as build/fuzz/findings/<target>/crash-*; every one becomes a test in the suite.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${SORVANE_BUILD_JOBS:-4}"

bin=build/fuzz/fuzz
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
all_targets() { find "$bin" -maxdepth 1 -type f -name '*Fuzzer' -printf '%f\n' | sort; }

if [ "${1:-}" = "--replay" ]; then
  for target in $(all_targets); do
    corpus=fuzz/corpus/$target
    [ -d "$corpus" ] || { echo "fuzz: no corpus for $target" >&2; exit 1; }
    # -runs=0 runs each file of the corpus once and stops.
    "$bin/$target" -runs=0 "$corpus" 2>"build/fuzz/$target.replay.log" ||
      { cat "build/fuzz/$target.replay.log" >&2; echo "fuzz: $target fails on its corpus" >&2; exit 1; }
    echo "fuzz: $target replayed $(find "$corpus" -type f | wc -l) inputs"
  done
  exit 0
fi

limit=(-max_total_time=600)
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="$2")
  shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  limit=(-max_total_time="$1")
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(all_targets)

jobs=${FUZZ_JOBS:-1}
for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  work=$PWD/build/fuzz/work/$target
  findings=$PWD/build/fuzz/findings/$target
  logs=$PWD/build/fuzz/logs/$target
  rm -rf "$logs"
  mkdir -p "$corpus" "$work" "$findings" "$logs"
  run_limit=("${limit[@]}")
  # Each job takes its share rounded up, so that together they run at least the inputs asked for.
  [[ "${limit[0]}" == -runs=* ]] && run_limit=(-runs=$(( (${limit[0]#-runs=} + jobs - 1) / jobs )))
  start=$(date +%s)
  status=0
  # With several jobs libFuzzer writes one fuzz-<n>.log per job into the current folder.
  (cd "$logs" && "$OLDPWD/$bin/$target" "${run_limit[@]}" -jobs="$jobs" -workers="$jobs" -max_len=16384 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "$OLDPWD/$corpus" >"$logs/main.log" 2>&1) || status=$?
  seconds=$(( $(date +%s) - start ))
  # The main log repeats what each job's log says.
  job_logs=("$logs"/fuzz-*.log)
  [ -e "${job_logs[0]}" ] || job_logs=("$logs/main.log")
  runs=$(cat "${job_logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
  echo "fuzz: $target: $runs inputs in ${seconds}s ($(( runs / (seconds > 0 ? seconds : 1) ))/s, $jobs jobs), exit $status"
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    grep -h -A30 "ERROR\|deadly" "$logs"/*.log | head -60 >&2
    exit 1
  fi
  # Only the inputs that reach code no other input reaches go back into the repository (edges, not hit
  # counts or comparisons: that keeps each corpus to a few hundred files).
  merged=$(mktemp -d)
  "$bin/$target" -merge=1 -use_counters=0 -use_cmp=0 -max_len=16384 "$merged" "$corpus" "$work" \
    >>"$logs/merge.log" 2>&1
  rm -rf "$corpus" && mv "$merged" "$corpus" && chmod 755 "$corpus"
  echo "fuzz: $target: corpus $(find "$corpus" -type f | wc -l) files"
done

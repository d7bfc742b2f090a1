#!/usr/bin/env bash
# Runs the libFuzzer targets of build/fuzz one after another, each on a working copy of its seed
# corpus (tests/fuzz/corpus/<target>), and prints one line per target: executions, seconds, and
# whether it ended cleanly. Any crash, check failure, time-out or memory blow-up fails the run;
# libFuzzer leaves the input in build/fuzz/artifacts/.
#   run_fuzzers.sh [--seconds S] [--runs N] [--max-len BYTES] [--timeout S] [--bin DIR] [--work DIR]
#                  [target ...]
# Default: 3 seconds each, every target, the binaries of build/fuzz, working corpora kept in
# build/fuzz/work. With both --seconds and --runs, a target stops at whichever comes first.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=3
runs=
timeout=10
bin=build/fuzz
work_root=build/fuzz/work
extra=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    --work) work_root="$2"; shift 2 ;;
    --max-len) extra+=(-max_len="$2"); shift 2 ;;
    --timeout) timeout="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(ls tests/fuzz/corpus))
fi

limit=(-max_total_time="$seconds")
if [ -n "$runs" ]; then
  limit+=(-runs="$runs")
fi
build=build/fuzz
mkdir -p "$build/artifacts"
failed=0
for target in "${targets[@]}"; do
  binary="$bin/fuzz_$target"
  work="$work_root/$target"
  log="$work_root/$target.log"  # beside its corpus, so that runs with their own --work never share one
  if [ ! -x "$binary" ]; then
    echo "fuzz $target: no $binary (build the native-fuzz preset first)"
    failed=1
    continue
  fi
  mkdir -p "$work"
  # -timeout: one input taking that long (10 s by default) is a hang; -rss_limit_mb: a reader must
  # not blow up memory.
  if "$binary" "${limit[@]}" "${extra[@]}" -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    status=ok
  else
    status="FAILED (see $log)"
    failed=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1 | awk '{print $5}')
  slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -n 1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  echo "fuzz $target: ${execs:-?} executions in ${took:-?} s, slowest input ${slowest:-?} s," \
       "peak memory ${rss:-?} MB: $status"
done
exit $failed

#!/usr/bin/env bash
# The long fuzzing run: every target in turn, up to 10 million executions each, sharing the time
# left until END (a date that `date -d` reads) evenly among the targets still to run, so that a
# fast target leaves its spare time to the slower ones. Runs at the lowest priority on copies of
# the binaries, so that a rebuild meanwhile does not disturb it. The per-target lines go to
# build/fuzz/long_run.txt. libFuzzer's time-out counts wall-clock time, and at the lowest priority
# beside a build an input can wait many seconds for a core, so a hang here is 60 s, not 10.
#   long_run.sh END [target ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
end=$(date -d "$1" +%s)
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(ls tests/fuzz/corpus))
fi
copy=build/fuzz/long_run_bin
rm -rf "$copy" && mkdir -p "$copy"
cp build/fuzz/fuzz_* "$copy/"
out=build/fuzz/long_run.txt
: >"$out"
left=${#targets[@]}
status=0
for target in "${targets[@]}"; do
  share=$(( (end - $(date +%s)) / left ))
  if [ "$share" -lt 10 ]; then share=10; fi
  nice -n 19 tests/fuzz/run_fuzzers.sh --bin "$copy" --runs 10000000 --timeout 60 --seconds "$share" "$target" >>"$out" || status=1
  left=$((left - 1))
done
exit $status

#!/usr/bin/env bash
# ctest's cross-compiling emulator: runs a Windows test program under Wine in the test prefix.
#
# Now and then Wine fails to bring a program up at all: it ends at once, having printed nothing
# but perhaps Wine's own "could not load ..." line. A test program always prints before its first
# test, so none of it ran then, and it is started once more, with a line that says so. A program
# that printed anything keeps its exit code: a test that ran and failed is never run again.
source "$(dirname "$0")/prefix.sh"
zb_prefix_ready

# Its output goes on to ctest as it comes (a copy is kept to see whether there was any); Wine's
# stderr follows when it ends.
out=$(mktemp) err=$(mktemp) code_file=$(mktemp)
trap 'rm -f "$out" "$err" "$code_file"' EXIT
for try in 1 2; do
  { "$ZB_WINE" "$@" 2>"$err"; echo $? >"$code_file"; } | tee "$out"
  cat "$err" >&2
  code=$(cat "$code_file")
  [ "$code" -eq 0 ] || [ -s "$out" ] && exit "$code"
  [ ! -s "$err" ] || grep -q "$ZB_WINE_START_FAILED" "$err" || exit "$code"
  [ "$try" -eq 1 ] && echo "Wine ended the program at once (exit code $code) with no output from it: starting it again" >&2
done
exit "$code"

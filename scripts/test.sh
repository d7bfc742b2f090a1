#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. native unit and headless UI tests against the simulated PC (AddressSanitizer + UBSan),
#      then a few seconds of each fuzz target for the readers of outside data;
#   2. the Windows-layer tests, built for Windows and run under Wine in a test prefix;
#   3. end-to-end runs of the real ZintraBoost.exe under Wine on a virtual display.
# Screenshots and logs of the end-to-end runs land in build/windows/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh

cmake --preset native-tests >/dev/null
cmake --build --preset native-tests -j"$jobs"
ctest --preset native-tests

# A short run of every fuzz target (clang, libFuzzer) from its seed corpus alone; any crash,
# failed check or hang fails the test run.
cmake --preset native-fuzz >/dev/null
cmake --build --preset native-fuzz -j"$jobs"
rm -rf build/fuzz/short_run
bash tests/fuzz/run_fuzzers.sh --seconds 3 --work build/fuzz/short_run

cmake --preset windows >/dev/null
# A new throwaway release key pair for every run: the build makes it again and builds the tested
# programs with its public half (README, "Releases"). ZintraBoost.exe keeps the publisher's keys.
rm -rf build/windows/test-release
cmake --build --preset windows -j"$jobs"

source tests/wine/prefix.sh
source tests/e2e/display.sh
zb_prefix_ready
zb_gui_session_start
ctest --preset windows

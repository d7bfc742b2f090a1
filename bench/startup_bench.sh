#!/usr/bin/env bash
# Start-up benchmark under Wine on a virtual display: ZintraBoost.exe against the smallest Dear ImGui
# program built with the same toolchain and backends (build/windows/ImGuiBaseline.exe).
# Prints, per program, the median time from process start to the first drawn frame and the peak
# memory over 5 starts (ZB_BENCH_RUNS), the two programs in turns, their ratios, and the CPU time an
# idle ZintraBoost window uses in 30 s (ZB_BENCH_IDLE_SECONDS).
# Run after `cmake --build --preset windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${ZB_BENCH_RUNS:-5}
idle_seconds=${ZB_BENCH_IDLE_SECONDS:-30}

mkdir -p build/bench
g++ -O2 -std=c++17 bench/first_frame_probe.cpp -lX11 -o build/bench/first_frame_probe
probe=build/bench/first_frame_probe

export ZB_WINEPREFIX="${ZB_WINEPREFIX:-$PWD/build/wineprefix-bench}"
source tests/wine/prefix.sh
source tests/e2e/display.sh
zb_prefix_ready
zb_gui_session_start

peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# start_once TITLE EXE: one start; prints "<ms to the first frame> <peak KiB>".
start_once() {
  local out ms pid peak
  out=$("$probe" "$1" "$ZB_WINE" "$2")
  ms=$(echo "$out" | awk '{print $2}')
  pid=$(echo "$out" | awk '{print $4}')
  sleep 2
  peak=$(peak_kib "$pid")
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  echo "$ms $peak"
}

# The two programs start in turns, so that a machine whose load changes during the run slows both
# alike.
base_times=(); base_peaks=(); zb_times=(); zb_peaks=()
for i in $(seq 1 "$runs"); do
  read -r ms peak <<<"$(start_once "ImGui Baseline" build/windows/ImGuiBaseline.exe)"
  base_times+=("$ms"); base_peaks+=("$peak")
  read -r ms peak <<<"$(start_once "Zintra Boost v0.10.0" build/windows/ZintraBoost.exe)"
  zb_times+=("$ms"); zb_peaks+=("$peak")
done
base_ms=$(printf '%s\n' "${base_times[@]}" | median); base_kib=$(printf '%s\n' "${base_peaks[@]}" | median)
zb_ms=$(printf '%s\n' "${zb_times[@]}" | median); zb_kib=$(printf '%s\n' "${zb_peaks[@]}" | median)
echo "Start-up, $runs starts each, in turns:"
echo "  build/windows/ImGuiBaseline.exe: first frame ${base_times[*]} ms (median $base_ms), peak memory median $base_kib KiB"
echo "  build/windows/ZintraBoost.exe: first frame ${zb_times[*]} ms (median $zb_ms), peak memory median $zb_kib KiB"

echo "Idle window, $idle_seconds s:"
out=$("$probe" "Zintra Boost v0.10.0" "$ZB_WINE" build/windows/ZintraBoost.exe)
pid=$(echo "$out" | awk '{print $4}')
sleep 5
server=$(pgrep -n -x wineserver || true)
tick=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid"); server_before=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
sleep "$idle_seconds"
after=$(cpu_ticks "$pid"); server_after=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
kill "$pid"

awk -v zb="$zb_ms" -v base="$base_ms" -v zbk="$zb_kib" -v basek="$base_kib" \
    -v used=$((after - before)) -v server=$((server_after - server_before)) -v tick="$tick" -v secs="$idle_seconds" 'BEGIN {
  printf "first frame: ZintraBoost %d ms / baseline %d ms = %.2f (target <= 1.3)\n", zb, base, zb / base
  printf "peak memory: ZintraBoost %d KiB / baseline %d KiB = %.2f (target <= 1.2)\n", zbk, basek, zbk / basek
  printf "idle CPU: %.2f s in %d s = %.3f %% of one core (target < 1 %%); wineserver %.3f %%\n", used / tick, secs, 100 * used / tick / secs, 100 * server / tick / secs
}'

#!/usr/bin/env bash
# --check under Wine, as a deployment tool's detection rule runs it: the time from process start to
# exit of `ZintraBoost.exe --check FILE` on a prefix with the tool stand-ins, against the same
# program's bare start and exit (`--help`). Two files: three registry tweaks, and every tweak (the
# powercfg and PowerShell questions included). Also the same check with `--report`, which reads
# every tweak. Medians of ZB_BENCH_RUNS (5) runs, in turns.
# The registry holds the power plans as Windows keeps them once they were written (the powercfg
# stand-in's first run writes them), so the power questions are read there; the row
# "every_no_plans" checks every tweak with the plans taken out of the registry, where each power
# question goes to powercfg as on a PC whose plans still hold Windows' defaults.
# Run after `cmake --build --preset windows`. The machine's load shows in the figures: run it a
# few times on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${ZB_BENCH_RUNS:-5}
exe=build/windows/ZintraBoost.exe

export ZB_WINEPREFIX="${ZB_WINEPREFIX:-$PWD/build/wineprefix-check-bench}"
source tests/wine/prefix.sh
source tests/e2e/display.sh
zb_prefix_ready
zb_gui_session_start
bash tests/wine/install-standins.sh build/windows/powercfg_standin.exe build/windows/powershell_standin.exe \
  build/windows/dism_standin.exe >/dev/null

dir="$WINEPREFIX/drive_c/bench"
mkdir -p "$dir"
printf '{"format": "ZintraBoost settings", "version": 1, "tweaks_on": ["game_dvr_off", "transparency_off", "mouse_accel_off"]}' \
  >"$dir/registry.json"
"$ZB_WINE" "$exe" --check 'C:\bench\registry.json' --report 'C:\bench\all.json' >/dev/null 2>&1 || true
python3 - "$dir/all.json" "$dir/every.json" <<'PY'
import json, sys
ids = [t["id"] for t in json.load(open(sys.argv[1]))["tweaks"]]
json.dump({"format": "ZintraBoost settings", "version": 1, "tweaks_on": ids}, open(sys.argv[2], "w"))
PY

# ms for one run of the program with these arguments, start to exit.
time_once() {
  local start end
  start=$(date +%s%N)
  "$ZB_WINE" "$exe" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

plan_keys=('HKLM\SYSTEM\CurrentControlSet\Control\Power\User\PowerSchemes'
  'HKLM\SYSTEM\CurrentControlSet\Control\Power\PowerSettings')
# Takes the plans out of the registry (the stand-in then leaves them out: ZB_POWERCFG_REGISTRY=off,
# so that the row times powercfg's answers alone), or has the stand-in write them back.
plans_out_of_registry() {
  local key
  for key in "${plan_keys[@]}"; do "$ZB_WINE" reg delete "$key" /f </dev/null >/dev/null 2>&1 || true; done
}
plans_into_registry() {
  zb_wine_setup powercfg /list
}

names=(bare registry every every_report every_no_plans)
declare -A times
for i in $(seq 1 "$runs"); do
  times[bare]+=" $(time_once --help)"
  times[registry]+=" $(time_once --check 'C:\bench\registry.json')"
  times[every]+=" $(time_once --check 'C:\bench\every.json')"
  times[every_report]+=" $(time_once --check 'C:\bench\every.json' --report 'C:\bench\r.json')"
  plans_out_of_registry
  times[every_no_plans]+=" $(ZB_POWERCFG_REGISTRY=off time_once --check 'C:\bench\every.json')"
  plans_into_registry
done
bare=$(printf '%s\n' ${times[bare]} | median)
echo "--check under Wine, $runs runs each, in turns (ms, start to exit):"
for name in "${names[@]}"; do
  m=$(printf '%s\n' ${times[$name]} | median)
  awk -v n="$name" -v list="${times[$name]}" -v m="$m" -v b="$bare" \
    'BEGIN { printf "  %-13s%s  median %d = %.2f x bare (target <= 1.5 for the checks without a report)\n", n, list, m, m / b }'
done

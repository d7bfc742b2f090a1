#!/usr/bin/env bash
# End-to-end checks of the real ZintraBoost.exe under Wine on a virtual display.
# Usage: e2e.sh CASE EXE WINDOW_TOOL ARTIFACT_DIR
set -u
case_name=$1
exe=$2
window_tool=$3
artifacts=$4

source "$(dirname "$0")/../wine/prefix.sh"
source "$(dirname "$0")/display.sh"
zb_prefix_ready
zb_display_ready
mkdir -p "$artifacts"

TITLE='Zintra Boost v0.10.0'
REVERT_LABEL='Revert everything'
log="$artifacts/$case_name.log"
: >"$log"
started=()

cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  zb_display_stop
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- program output:"; cat "$log"
  exit 1
}

# Starts the program (or another exe) in the background; its pid is in $last_pid.
start_program() {
  "$ZB_WINE" "$@" >>"$log" 2>&1 &
  last_pid=$!
  started+=("$last_pid")
}

window_id() {
  xdotool search --name "^${TITLE}\$" 2>/dev/null | head -n 1
}

wait_for_window() {
  local i
  for i in $(seq 1 300); do
    [ -n "$(window_id)" ] && return 0
    sleep 0.1
  done
  return 1
}

tool() {
  "$ZB_WINE" "$window_tool" "$@" 2>/dev/null | tr -d '\r'
}

# Waits up to $2 seconds for pid $1 to end; sets $code to its exit code, or to "running".
wait_exit() {
  local pid=$1 limit=$2 i
  for i in $(seq 1 $((limit * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      return
    fi
    sleep 0.1
  done
  code=running
}

screenshot() {
  xwd -root -silent | convert xwd:- "$artifacts/$1.png"
}

# Pixels of the status green (0, 220, 90) inside the window, between window rows $1 and $2.
green_pixels_in_rows() {
  local wid top bottom
  wid=$(window_id)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  top=$((Y + $1))
  bottom=$((Y + $2))
  xwd -root -silent | convert xwd:- -crop "${WIDTH}x$((bottom - top))+${X}+${top}" +repage \
    -fuzz 12% -fill white -opaque 'rgb(0,220,90)' -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}

# A fresh PC of its own for one case: a new prefix named after $1, with the tool stand-ins.
use_fresh_pc() {
  local build
  build=$(dirname "$exe")
  export ZB_WINEPREFIX="$build/wineprefix-$1"
  rm -rf "$ZB_WINEPREFIX" "$ZB_WINEPREFIX.lock"
  source "$(dirname "$0")/../wine/prefix.sh"
  zb_prefix_ready
  bash "$(dirname "$0")/../wine/install-standins.sh" "$build/powercfg_standin.exe" "$build/powershell_standin.exe" \
    "$build/dism_standin.exe" >/dev/null
}

end_fresh_pc() {
  kill "$last_pid"
  wait "$last_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  rm -rf "$ZB_WINEPREFIX"
}

# The window exists (unmapped) before the start-up scan ends: waits until it is shown.
wait_until_shown() {
  local i
  for i in $(seq 1 300); do
    xdotool search --onlyvisible --name "^${TITLE}\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

case "$case_name" in
title)
  start_program "$exe"
  wait_for_window || fail "no window titled '$TITLE' appeared"
  sleep 1
  screenshot window
  [ "$(tool count "$TITLE")" = 1 ] || fail "expected exactly one window"
  read -r shown focus width height <<<"$(tool state "$TITLE")"
  [ "$width $height" = "900 720" ] || fail "inner size is ${width}x${height}, expected 900x720"
  kill -0 "$last_pid" || fail "the program ended"
  ;;
min_size)
  start_program "$exe"
  wait_for_window || fail "no window"
  xdotool windowsize "$(window_id)" 300 200
  sleep 1
  read -r shown focus width height <<<"$(tool state "$TITLE")"
  [ "$width" -ge 700 ] && [ "$height" -ge 500 ] || fail "window was shrunk to ${width}x${height}"
  xdotool windowsize "$(window_id)" 1000 800
  sleep 1
  read -r shown focus width height <<<"$(tool state "$TITLE")"
  [ "$width $height" = "1000 800" ] || fail "window did not grow to 1000x800 (${width}x${height})"
  ;;
second_start)
  start_program "$exe"
  first=$last_pid
  wait_for_window || fail "no window"
  tool minimize "$TITLE"
  sleep 0.5
  [ "$(tool state "$TITLE" | cut -d' ' -f1)" = minimized ] || fail "could not minimise the first window"
  start_program "$exe"
  wait_exit "$last_pid" 5
  [ "$code" = 0 ] || fail "second start: expected exit code 0 within 5 s, got $code"
  [ "$(tool count "$TITLE")" = 1 ] || fail "the second start opened a window"
  read -r shown focus width height <<<"$(tool state "$TITLE")"
  [ "$shown $focus" = "normal foreground" ] || fail "first window is '$shown $focus', expected restored and in front"
  kill -0 "$first" || fail "the first instance ended"
  ;;
after_update_waits)
  start_program "$exe"
  wait_for_window || fail "no window"
  tool minimize "$TITLE"
  t0=$(date +%s.%N)
  start_program "$exe" --after-update
  wait_exit "$last_pid" 8
  [ "$code" = running ] || fail "with --after-update the new instance gave up early (exit $code)"
  wait_exit "$last_pid" 8
  elapsed=$(echo "$(date +%s.%N) - $t0" | bc)
  [ "$code" = 0 ] || fail "after the retries: expected exit code 0, got $code"
  echo "the new instance waited ${elapsed} s"
  [ "$(echo "$elapsed >= 9.5" | bc)" = 1 ] || fail "waited only ${elapsed} s"
  [ "$(tool count "$TITLE")" = 1 ] || fail "a second window opened"
  [ "$(tool state "$TITLE" | cut -d' ' -f1-2)" = "normal foreground" ] || fail "first window not brought to the front"
  ;;
leftover)
  dir=$(mktemp -d)
  cp "$exe" "$dir/ZintraBoost.exe"
  printf 'MZ old' >"$dir/ZintraBoost.old.exe"
  start_program "$dir/ZintraBoost.exe"
  for i in $(seq 1 50); do
    [ -e "$dir/ZintraBoost.old.exe" ] || break
    sleep 0.1
  done
  [ -e "$dir/ZintraBoost.old.exe" ] && fail "ZintraBoost.old.exe is still there after 5 s"
  [ -e "$dir/ZintraBoost.exe" ] || fail "the program itself was deleted"
  wait_for_window || fail "no window"
  rm -rf "$dir"
  ;;
after_update_notice)
  start_program "$exe"
  wait_for_window || fail "no window"
  sleep 1
  plain=$(green_pixels_in_rows 75 130)
  kill "$last_pid"; wait "$last_pid" 2>/dev/null
  for i in $(seq 1 50); do [ -z "$(window_id)" ] && break; sleep 0.1; done
  start_program "$exe" --after-update
  wait_for_window || fail "no window after --after-update"
  sleep 1
  screenshot after-update
  notice=$(green_pixels_in_rows 75 130)
  echo "green pixels below the title row: $plain without the flag, $notice with it"
  [ "$plain" -lt 20 ] || fail "green text below the title without --after-update ($plain pixels)"
  [ "$notice" -gt 300 ] || fail "no green update row with --after-update ($notice pixels)"
  ;;
first_scan)
  # A fresh PC of its own: new prefix, the tool stand-ins, a registry scenario and a game folder.
  use_fresh_pc first-scan
  "$ZB_WINE" regedit /S "$(winepath -w "$(dirname "$0")/scenarios/first_scan.reg" 2>/dev/null)" >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/Games/THE FINALS"
  printf 'MZ' >"$WINEPREFIX/drive_c/Games/THE FINALS/Discovery.exe"
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  today=$(date +%Y-%m-%d)
  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  [ -f "$data/first_scan.json" ] || fail "no first_scan.json in $data"
  [ -e "$data/backup.json" ] && fail "a backup.json was written at start"
  expected=$(printf '{\n  "date": "%s",\n  "states": {\n' "$today"
    for pair in access_shortcuts_off:true animations_off:false core_parking_off:false cpu_boost_aggressive:false \
                cpu_epp_performance:false defender_exclusion:false delivery_opt_off:true finals_gpu:true \
                finals_priority:true game_dvr_off:true game_mode:false hags:true hibernate_off:false \
                mouse_accel_off:true pcie_aspm_off:false power_mode_best:false power_plan:false \
                power_throttling_off:false storage_sense:false transparency_off:false usb_suspend_off:false \
                windowed_opt:true; do
      sep=","; [ "${pair%%:*}" = windowed_opt ] && sep=""
      printf '    "%s": %s%s\n' "${pair%%:*}" "${pair#*:}" "$sep"
    done
    printf '  }\n}')
  if [ "$(cat "$data/first_scan.json")" != "$expected" ] || [ "$(tail -c 1 "$data/first_scan.json")" != "}" ]; then
    diff <(echo "$expected") <(cat "$data/first_scan.json"; echo)
    fail "first_scan.json differs from what the scenario implies"
  fi
  end_fresh_pc
  ;;
switch_tweaks)
  # Switches a registry tweak and a power tweak on and back off through the window, on a fresh PC
  # of its own, and checks Windows, the powercfg stand-in and backup.json after each click.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc switch
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  powercfg_state="$WINEPREFIX/drive_c/zb-standins/powercfg.state"
  read -r -d '' positions < <("$probe" 900 1150 boost Boost game_dvr_off cpu_boost_aggressive) || true
  read -r boost_x boost_y dvr_x dvr_y cpu_x cpu_y <<<"$(echo $positions)"

  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  xdotool windowsize "$wid" 900 1150
  sleep 1

  # backup.json as the program must write it: the empty record with the given reg and
  # power_settings members.
  expected_backup() {
    printf '{\n  "reg": %s,\n  "dx": {},\n  "gpu": null,\n  "gpu_multi": {},\n  "power_prev": null,\n' "$1"
    printf '  "power_ours": null,\n  "power_mode_prev": null,\n  "power_settings": %s,\n  "access": null,\n' "$2"
    printf '  "hibernate_was_on": null,\n  "defender_added": [],\n  "animations": null\n}'
  }
  click_and_wait() {  # x y expected-backup
    local before
    before=$(cat "$data/backup.json" 2>/dev/null)
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.3
    xdotool click 1
    for i in $(seq 1 100); do
      [ "$(cat "$data/backup.json" 2>/dev/null)" != "$before" ] && break
      sleep 0.1
    done
    sleep 0.5
    if [ "$(cat "$data/backup.json" 2>/dev/null)" != "$3" ] || [ "$(tail -c 1 "$data/backup.json")" != "}" ]; then
      screenshot switch-failure
      diff <(echo "$3") <(cat "$data/backup.json"; echo)
      fail "backup.json after the click at $1,$2 is not what it must be"
    fi
  }
  reg_value() {  # key value-name: prints the reg query line, or "absent"
    "$ZB_WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -i " $2 " || echo absent
  }
  ac_index() {
    grep '^value 381b4222-f694-41f0-9685-ff5bb260df2e 54533251-82be-4824-96c1-47b60b740d00 be337238' "$powercfg_state" | cut -d' ' -f5
  }

  xdotool mousemove --window "$wid" "$boost_x" "$boost_y"
  sleep 0.3
  xdotool click 1
  sleep 1
  dvr_reg='{\n    "game_dvr_off|HKCU|Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\GameDVR|AppCaptureEnabled": "Missing",\n    "game_dvr_off|HKCU|System\\\\GameConfigStore|GameDVR_Enabled": "Missing"\n  }'
  click_and_wait "$dvr_x" "$dvr_y" "$(expected_backup "$(printf "$dvr_reg")" '{}')"
  reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled | grep -q 'REG_DWORD *0x0' || fail "GameDVR_Enabled is not 0"
  reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\GameDVR' AppCaptureEnabled | grep -q 'REG_DWORD *0x0' \
    || fail "AppCaptureEnabled is not 0"
  click_and_wait "$dvr_x" "$dvr_y" "$(expected_backup '{}' '{}')"
  [ "$(reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled)" = absent ] || fail "GameDVR_Enabled was not deleted again"

  [ "$(ac_index)" = 1 ] || fail "the boost mode does not start at 1"
  cpu_settings='{\n    "cpu_boost_aggressive|be337238-0d82-4146-a960-4f3749d470c7": [\n      "381b4222-f694-41f0-9685-ff5bb260df2e",\n      1\n    ]\n  }'
  click_and_wait "$cpu_x" "$cpu_y" "$(expected_backup '{}' "$(printf "$cpu_settings")")"
  [ "$(ac_index)" = 2 ] || fail "the boost mode is not 2 after switching it on"
  click_and_wait "$cpu_x" "$cpu_y" "$(expected_backup '{}' '{}')"
  [ "$(ac_index)" = 1 ] || fail "the boost mode is not back to 1"
  screenshot switched
  end_fresh_pc
  ;;
power_values)
  # The report's PC: Balanced active with processor boost mode 4, High performance with values of
  # the user's own. The power plan on, the boost mode on, the plan off (which deletes the plan the
  # boost mode's old value was read from) and "Revert everything"; then "Apply all recommended"
  # and "Revert everything". Both must leave every plan as it was.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc power-values
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  powercfg_state="$WINEPREFIX/drive_c/zb-standins/powercfg.state"
  powercfg() { "$ZB_WINE" 'C:\windows\system32\powercfg.exe' "$@" >/dev/null 2>&1; }
  processor=54533251-82be-4824-96c1-47b60b740d00
  powercfg /setacvalueindex 381b4222-f694-41f0-9685-ff5bb260df2e $processor be337238-0d82-4146-a960-4f3749d470c7 4
  for setting in be337238-0d82-4146-a960-4f3749d470c7 36687f9e-e3a5-4dbf-b1dc-15eb381c6863 0cc5b647-c1df-4637-891a-dec35c318583; do
    powercfg /setacvalueindex 8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c $processor $setting 37
  done
  plans() { grep -v '^created ' "$powercfg_state"; }
  seeded=$(plans)
  grep -q "^value 381b4222-f694-41f0-9685-ff5bb260df2e $processor be337238-0d82-4146-a960-4f3749d470c7 4 " \
    <<<"$seeded" || fail "could not seed the boost mode"

  read -r -d '' positions < <("$probe" 900 1150 boost Boost power_plan cpu_boost_aggressive "$REVERT_LABEL" \
    'rect:Apply all recommended*' 'click:Apply all recommended*' "$REVERT_LABEL") || true
  read -r boost_x boost_y plan_x plan_y cpu_x cpu_y revert_x revert_y apply_left apply_top apply_right apply_bottom \
    applied_revert_x applied_revert_y <<<"$(echo $positions)"
  [ -n "$applied_revert_y" ] || fail "the layout probe did not find every item: $positions"

  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  xdotool windowsize "$wid" 900 1150
  sleep 1
  click() {  # x y, then waits until backup.json has not changed for 2 seconds
    local last now stable=0
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.3
    xdotool click 1
    last=$(cat "$data/backup.json" 2>/dev/null)
    for i in $(seq 1 150); do
      sleep 0.2
      now=$(cat "$data/backup.json" 2>/dev/null)
      if [ "$now" = "$last" ]; then stable=$((stable + 1)); else stable=0; last=$now; fi
      [ "$stable" -ge 10 ] && return 0
    done
  }
  # What a revert must leave of the power entries (Wine refuses some other changes, whose old
  # values then rightly stay recorded).
  no_power_entries() {
    grep -q '^  "power_prev": null,$' "$data/backup.json" && grep -q '^  "power_ours": null,$' "$data/backup.json" &&
      grep -q '^  "power_settings": {},$' "$data/backup.json"
  }
  compare_plans() {  # what
    if [ "$(plans)" != "$seeded" ]; then
      screenshot power-values-failure
      diff <(echo "$seeded") <(plans)
      fail "$1 changed the power plans"
    fi
  }

  xdotool mousemove --window "$wid" "$boost_x" "$boost_y"
  sleep 0.3
  xdotool click 1
  sleep 1
  click "$plan_x" "$plan_y"
  grep -q '"power_ours": "' "$data/backup.json" || fail "the power plan was not switched on"
  click "$cpu_x" "$cpu_y"
  grep -q '"cpu_boost_aggressive|' "$data/backup.json" || fail "the boost mode was not switched on"
  click "$plan_x" "$plan_y"
  # The boost mode now shows the Balanced plan's 4: its switch is off, and only "Revert everything"
  # still knows of the entry, whose plan is gone.
  click "$revert_x" "$revert_y"
  no_power_entries || fail "switches and Revert everything left power entries: $(cat "$data/backup.json")"
  compare_plans "the plan on, the boost mode on, the plan off and Revert everything"

  click $((apply_left + 20)) $(((apply_top + apply_bottom) / 2))
  grep -q '"power_ours": "' "$data/backup.json" || fail "Apply all recommended did not switch the power plan on"
  grep -q '"cpu_boost_aggressive|' "$data/backup.json" || fail "Apply all recommended did not switch the boost mode on"
  screenshot power-values-applied
  click "$applied_revert_x" "$applied_revert_y"
  no_power_entries || fail "Revert everything left power entries: $(cat "$data/backup.json")"
  compare_plans "Apply all recommended, then Revert everything"
  end_fresh_pc
  ;;
no_display)
  # Without a display the window cannot be created: "Error: " and the reason on standard error,
  # exit code 1, and nothing else.
  DISPLAY=:999 "$ZB_WINE" "$exe" >"$artifacts/no_display.out" 2>"$artifacts/no_display.err"
  code=$?
  [ "$code" = 1 ] || fail "expected exit code 1 without a display, got $code"
  grep -q '^Error: window system: ' "$artifacts/no_display.err" || fail "no error line: $(cat "$artifacts/no_display.err")"
  [ ! -s "$artifacts/no_display.out" ] || fail "unexpected standard output"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"

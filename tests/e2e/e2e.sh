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
source "$(dirname "$0")/process.sh"
zb_prefix_ready
# A Wine server left from an earlier run (its desktop process on a display that is gone) would make
# this case's windows fail: each case starts its own session on its own display. The case's server
# is kept running until the case ends, so that no program start meets a server that is just ending.
zb_display_ready
zb_keep_wine_server || exit 1
mkdir -p "$artifacts"

TITLE='Zintra Boost v0.10.0'
REVERT_LABEL='Revert everything'
log="$artifacts/$case_name.log"
: >"$log"
started=()

cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  wineserver -k 2>/dev/null  # the session ends before its display
  zb_display_stop
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- program output:"; cat "$log"
  exit 1
}

# Starts the program (or another exe) in the background; its pid is in $last_pid. The stand-ins'
# delay and Wine's debug channels are kept with the command, so that it can be started again alike.
start_program() {
  last_start=(env "ZB_STANDIN_DELAY_MS=${ZB_STANDIN_DELAY_MS:-0}" "WINEDEBUG=$WINEDEBUG" "$ZB_WINE" "$@")
  start_line=$(($(wc -l <"$log") + 1))  # where this start's output begins
  "${last_start[@]}" >>"$log" 2>&1 &
  last_pid=$!
  started+=("$last_pid")
}

# Whether a program this case started, other than the last one, still runs.
others_running() {
  local pid
  for pid in "${started[@]}"; do
    [ "$pid" != "$last_pid" ] && kill -0 "$pid" 2>/dev/null && return 0
  done
  return 1
}

# Whether the program last started has ended. When Wine could not start it (Wine now and then fails
# to load a process, or to give it its desktop, on a loaded machine), it is started again instead,
# up to twice in a case. A Wine session whose desktop process failed stays without a desktop, so
# when nothing else of the case runs, the session is started anew first, as at the case's start.
program_ended() {
  kill -0 "$last_pid" 2>/dev/null && return 1
  if [ "${wine_start_retries:-0}" -lt 2 ] && zb_wine_start_failed <(tail -n "+$start_line" "$log"); then
    wine_start_retries=$((${wine_start_retries:-0} + 1))
    others_running || zb_keep_wine_server >>"$log" 2>&1
    start_line=$(($(wc -l <"$log") + 1))
    "${last_start[@]}" >>"$log" 2>&1 &
    last_pid=$!
    started+=("$last_pid")
    return 1
  fi
  return 0
}

window_id() {
  xdotool search --name "^${TITLE}\$" 2>/dev/null | head -n 1
}

wait_for_window() {
  local i
  for i in $(seq 1 300); do
    [ -n "$(window_id)" ] && return 0
    program_ended && return 1
    sleep 0.1
  done
  return 1
}

tool() {
  "$ZB_WINE" "$window_tool" "$@" 2>/dev/null | tr -d '\r'
}

screenshot() {
  xwd -root -silent | convert xwd:- "$artifacts/$1.png"
}

# Pixels of the status green (0, 220, 90) inside the window, between window rows $1 and $2.
# Green pixels between two rows of the window, counted from column $3 (default 0) to the right edge.
green_pixels_in_rows() {
  local wid top bottom left
  wid=$(window_id)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  top=$((Y + $1))
  bottom=$((Y + $2))
  left=${3:-0}
  xwd -root -silent | convert xwd:- -crop "$((WIDTH - left))x$((bottom - top))+$((X + left))+${top}" +repage \
    -fuzz 12% -fill white -opaque 'rgb(0,220,90)' -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}

# A fresh PC of its own for one case: a new prefix named after $1, with the tool stand-ins.
use_fresh_pc() {
  local build
  build=$(dirname "$exe")
  wineserver -k 2>/dev/null
  zb_fresh_prefix "$build/wineprefix-$1" || fail "no working Wine prefix"
  zb_keep_wine_server || fail "no Wine server"
  bash "$(dirname "$0")/../wine/install-standins.sh" "$build/powercfg_standin.exe" "$build/powershell_standin.exe" \
    "$build/dism_standin.exe" >/dev/null || fail "could not install the tool stand-ins"
}

# A fresh PC whose Windows runs at $2 DPI (96 is 100 %, 144 is 150 %, 192 is 200 %).
use_fresh_pc_at_dpi() {  # name dpi
  use_fresh_pc "$1"
  zb_wine_setup reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f \
    || fail "could not set $2 DPI"
}

end_fresh_pc() {
  kill "$last_pid"
  wait "$last_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  rm -rf "$ZB_WINEPREFIX"
}

# Waits until the program just started shows its window; stops waiting if the program ends.
wait_until_shown() {
  local i
  for i in $(seq 1 300); do
    xdotool search --onlyvisible --name "^${TITLE}\$" >/dev/null 2>&1 && return 0
    program_ended && return 1
    sleep 0.1
  done
  return 1
}

# Resizes the window $wid and waits until the display reports the new size. A size taller than the
# window's first one starts at the screen's top, so that the window, which opens centred, stays on it.
resize_window() {  # width height
  local i
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$2" -gt "$HEIGHT" ] && xdotool windowmove "$wid" "$X" 0
  for i in $(seq 1 100); do
    xdotool windowsize "$wid" "$1" "$2"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the window did not take the size $1 x $2"
}

# Waits until the first scan after the start has written first_scan.json: the tweaks' rows and the
# Overview's tiles come with it. A program started again in the same prefix finds it there.
wait_for_first_scan() {
  local record i
  record="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost/first_scan.json"
  for i in $(seq 1 600); do
    [ -f "$record" ] && return 0
    program_ended && fail "the program ended before its first scan"
    sleep 0.1
  done
  fail "no first_scan.json after 60 seconds"
}

# Waits until something is drawn at window position x y of $wid, such as a switch that the first
# scan makes: the 12 x 12 pixels around it then hold more than the background's one colour.
wait_until_drawn() {  # x y what
  local i colours
  for i in $(seq 1 300); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    colours=$(xwd -root -silent | convert xwd:- -crop "12x12+$((X + $1 - 6))+$((Y + $2 - 6))" +repage -format '%k' info:)
    [ "${colours:-1}" -gt 1 ] && return 0
    program_ended && fail "the program ended while waiting for $3"
    sleep 0.1
  done
  screenshot "wait-$case_name"
  fail "$3 was not drawn at $1,$2"
}

# How many status lines the program has written to the debug output so far. A program started
# with WINEDEBUG=-all,warn+seh writes each one to its log; a switch or a bulk action that has ended
# writes one.
status_count() {
  grep -ac 'OutputDebugStringA "ZintraBoost status: ' "$log"
}

# Clicks at window position x y of $wid and waits until the action it started has ended: a new
# status line. The program must have been started with WINEDEBUG=-all,warn+seh.
click_until_status() {  # x y
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  until_status "the click at $1,$2" xdotool click 1
}

# Runs the command after the first argument (an input to the window) and waits until the action it
# started has ended: a new status line. The first argument says what the input was.
until_status() {  # what command...
  local before i what=$1
  shift
  before=$(status_count)
  "$@"
  for i in $(seq 1 900); do
    [ "$(status_count)" -gt "$before" ] && return 0
    program_ended && fail "the program ended after $what"
    sleep 0.2
  done
  screenshot "no-status-$case_name"
  fail "no status line within 180 seconds of $what"
}

# A click at window position x y of the window $wid; the mouse stays there.
click_in_window() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  xdotool click 1
}

# Pixels in the selected tab's colour (0, 120, 50) in the 60 x 16 box around position x y of $wid.
selected_pixels() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xwd -root -silent | convert xwd:- -crop "60x16+$((X + $1 - 30))+$((Y + $2 - 8))" +repage \
    -fuzz 8% -fill white -opaque 'rgb(0,120,50)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# Runs the command after the first two arguments every tenth of a second until it succeeds, for at
# most $1 seconds; then fails, saying what was waited for.
wait_for() {  # seconds what command...
  local until=$((SECONDS + $1)) what=$2
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || { screenshot "wait-$case_name"; fail "$what within the time allowed"; }
    program_ended && fail "the program ended while waiting: $what"
    sleep 0.1
  done
}

# Whether the window $TITLE has the keyboard focus.
has_focus() {
  [ "$(tool state "$TITLE" | cut -d' ' -f2)" = foreground ]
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
  # A resize sent before Wine maps the window is lost: wait until it is shown, and send
  # each resize again while a loaded machine has not passed it on yet.
  wait_until_shown || fail "the window was not shown"
  resize_until() {  # WIDTH HEIGHT: sends the size until the window reports a change or 5 s pass
    local i
    for i in $(seq 1 50); do
      [ $((i % 10)) = 1 ] && xdotool windowsize "$(window_id)" "$1" "$2"
      read -r shown focus width height <<<"$(tool state "$TITLE")"
      [ "$width $height" != "$3" ] && return 0
      sleep 0.1
    done
  }
  resize_until 300 200 "900 720"
  sleep 0.5
  read -r shown focus width height <<<"$(tool state "$TITLE")"
  [ "$width $height" != "900 720" ] || fail "the window never answered a resize"
  [ "$width" -ge 700 ] && [ "$height" -ge 500 ] || fail "window was shrunk to ${width}x${height}"
  before="$width $height"
  for i in $(seq 1 50); do
    [ $((i % 10)) = 1 ] && xdotool windowsize "$(window_id)" 1000 800
    read -r shown focus width height <<<"$(tool state "$TITLE")"
    [ "$width $height" = "1000 800" ] && break
    sleep 0.1
  done
  [ "$width $height" = "1000 800" ] || fail "window did not grow to 1000x800 (${width}x${height}, was $before)"
  ;;
second_start)
  start_program "$exe"
  wait_for_window || fail "no window"
  first=$last_pid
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
  # From column 200: the Overview's green "System check" heading takes the notice's rows when there
  # is no notice, but it is short; the notice's line is long.
  plain=$(green_pixels_in_rows 75 130 200)
  kill "$last_pid"; wait "$last_pid" 2>/dev/null
  for i in $(seq 1 50); do [ -z "$(window_id)" ] && break; sleep 0.1; done
  start_program "$exe" --after-update
  wait_for_window || fail "no window after --after-update"
  for i in $(seq 1 20); do  # the first frame may come late on a loaded machine
    sleep 0.5
    notice=$(green_pixels_in_rows 75 130 200)
    [ "$notice" -gt 300 ] && break
  done
  screenshot after-update
  echo "green pixels below the title row: $plain without the flag, $notice with it"
  [ "$plain" -lt 20 ] || fail "green text below the title without --after-update ($plain pixels)"
  [ "$notice" -gt 300 ] || fail "no green update row with --after-update ($notice pixels)"
  ;;
first_scan)
  # A fresh PC of its own: new prefix, the tool stand-ins, a registry scenario and a game folder.
  use_fresh_pc first-scan
  zb_wine_setup regedit /S "$(winepath -w "$(dirname "$0")/scenarios/first_scan.reg" 2>/dev/null)" || fail "could not seed the registry"
  mkdir -p "$WINEPREFIX/drive_c/Games/THE FINALS"
  printf 'MZ' >"$WINEPREFIX/drive_c/Games/THE FINALS/Discovery.exe"
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  today=$(date +%Y-%m-%d)
  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  # The first scan runs once the window is shown and writes the record when it ends.
  for i in $(seq 1 100); do
    [ -f "$data/first_scan.json" ] && break
    sleep 0.2
  done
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

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan

  # backup.json as the program must write it: the empty record with the given reg and
  # power_settings members.
  expected_backup() {
    printf '{\n  "reg": %s,\n  "dx": {},\n  "gpu": null,\n  "gpu_multi": {},\n  "power_prev": null,\n' "$1"
    printf '  "power_ours": null,\n  "power_mode_prev": null,\n  "power_settings": %s,\n  "access": null,\n' "$2"
    printf '  "hibernate_was_on": null,\n  "defender_added": [],\n  "animations": null\n}'
  }
  click_and_wait() {  # x y expected-backup
    click_until_status "$1" "$2"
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
  wait_until_drawn "$dvr_x" "$dvr_y" "the Game DVR switch"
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
clean_run)
  # Cleans a prepared PC through the window with the DISM and PowerShell stand-ins: exactly the
  # qualifying files go, nothing outside the category folders changes, screenshots during and after.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc clean
  c="$WINEPREFIX/drive_c"
  user_temp="$c/users/$(whoami)/Temp"  # where Wine's GetTempPath points
  local_app="$c/users/$(whoami)/AppData/Local"
  old() { mkdir -p "$(dirname "$1")"; head -c "$2" /dev/zero >"$1"; touch -d '3 days ago' "$1"; }
  new() { mkdir -p "$(dirname "$1")"; head -c "$2" /dev/zero >"$1"; }
  ancient() { old "$1" "$2"; touch -d '30 days ago' "$1"; }
  gone=("$user_temp/setup-old.tmp" "$user_temp/installer/part1.bin" "$c/windows/temp/old-windows.tmp"
        "$c/ProgramData/Microsoft/Windows/WER/ReportQueue/report1/Report.wer"
        "$local_app/Microsoft/Windows/WER/ReportArchive/r2.wer" "$c/windows/Logs/CBS/CbsPersist_1.CAB"
        "$local_app/Microsoft/Windows/Explorer/thumbcache_256.db")
  for f in "${gone[@]}"; do old "$f" 4096; done
  ancient "$c/windows/Logs/CBS/CbsPersist_1.CAB" 4096
  new "$user_temp/fresh.tmp" 100
  ancient "$c/windows/Logs/CBS/notes.txt" 100
  new "$c/windows/Logs/CBS/CBS.log" 100
  ancient "$c/windows/Logs/CBS/sub/old.log" 100
  old "$local_app/Microsoft/Windows/Explorer/iconcache_16.db" 100
  old "$c/windows/Minidump/crash.dmp" 100           # crash dumps are not selected by default
  old "$c/keep/outside.tmp" 100                     # in no category folder
  snapshot() {  # every file of drive C: with size and time, but what the cleaning may change
    (cd "$c" && find . -type f -printf '%p %s %T@\n' | grep -v -e '^./users/[^/]*/AppData/Roaming/ZintraBoost/' \
      -e '^./zb-standins/' | sort)
  }
  expected_after=$(snapshot | grep -v -F -f <(for f in "${gone[@]}"; do echo "./${f#$c/} "; done))

  read -r -d '' positions < <("$probe" 900 1150 cleanup 'Clean up' 'Clean selected (0 KB + Windows Update)';
                               "$probe" 900 1150 cleanup-confirm 'Yes, clean') || true
  read -r tab_x tab_y clean_x clean_y yes_x yes_y <<<"$(echo $positions)"
  [ -n "$yes_y" ] || fail "the layout probe found no clean buttons"
  export ZB_DISM_SECONDS=5
  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  click_at() { click_in_window "$1" "$2"; sleep 0.7; }
  click_at "$tab_x" "$tab_y"
  sleep 2  # the measurement
  screenshot clean-measured
  click_at "$clean_x" "$clean_y"
  click_at "$yes_x" "$yes_y"
  # The DISM step runs last, for about 5 seconds: the picture shows its progress.
  for i in $(seq 1 100); do pgrep -f 'dism.exe' >/dev/null && break; sleep 0.1; done
  pgrep -f 'dism.exe' >/dev/null || fail "DISM was not started"
  sleep 2
  screenshot clean-running
  for i in $(seq 1 300); do pgrep -f 'dism.exe' >/dev/null || break; sleep 0.1; done
  sleep 1
  screenshot clean-done
  for f in "${gone[@]}"; do [ -e "$f" ] && fail "not deleted: ${f#$c/}"; done
  [ -d "$user_temp/installer" ] && fail "the emptied folder in Temp was not removed"
  [ -d "$user_temp" ] || fail "the Temp folder itself was removed"
  after=$(snapshot)
  if [ "$after" != "$expected_after" ]; then
    diff <(echo "$expected_after") <(echo "$after")
    fail "files outside what qualifies changed"
  fi
  end_fresh_pc
  ;;
startup_apps)
  # Startup items seeded in the three Run keys and the Startup folder (two of them switched off by
  # their StartupApproved flags) are listed in name order with their hints; switching one off and
  # on again through the window writes the flag as Task Manager does.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  scenario="$(dirname "$0")/scenarios/startup_apps.txt"
  use_fresh_pc startup
  run_key='Software\Microsoft\Windows\CurrentVersion\Run'
  approved='Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved'
  folder="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Startup"
  mkdir -p "$folder"
  reg_file="$artifacts/startup_apps.reg"
  printf 'REGEDIT4\n\n' >"$reg_file"
  while IFS='|' read -r where name command flag; do
    case "$where" in '#'*|'') continue ;; esac
    case "$where" in
      run-hkcu) key="HKEY_CURRENT_USER\\$run_key"; flag_key="HKEY_CURRENT_USER\\$approved\\Run" ;;
      run-hklm) key="HKEY_LOCAL_MACHINE\\$run_key"; flag_key="HKEY_LOCAL_MACHINE\\$approved\\Run" ;;
      run-hklm32) key="HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run"
                  flag_key="HKEY_LOCAL_MACHINE\\$approved\\Run32" ;;
      folder) key=""; flag_key="HKEY_CURRENT_USER\\$approved\\StartupFolder"; printf 'x' >"$folder/$name" ;;
    esac
    if [ -n "$key" ]; then
      printf '[%s]\n"%s"="%s"\n\n' "$key" "$name" "$(printf '%s' "$command" | sed 's/\\/\\\\/g; s/"/\\"/g')" >>"$reg_file"
    fi
    if [ -n "$flag" ]; then
      printf '[%s]\n"%s"=hex:%s,00,00,00,00,00,00,00,00,00,00,00\n\n' "$flag_key" "$name" "$flag" >>"$reg_file"
    fi
  done <"$scenario"
  zb_wine_setup regedit /S "$(winepath -w "$reg_file" 2>/dev/null)" || fail "could not seed the registry"

  discord_hint="Discord: safe to switch off, open it when you need it"
  onedrive_hint="OneDrive: syncs files in the background. Switch off if you don't use it"
  realtek_hint="Realtek audio: keep on"
  read -r -d '' positions < <("$probe" 900 720 "startup:$scenario" "Startup apps" "Acrobat Tray" Discord \
    OneDrive.lnk RtkAudUService "$discord_hint" "$onedrive_hint" "$realtek_hint") || true
  read -r tab_x tab_y acro_x acro_y disc_x disc_y one_x one_y rtk_x rtk_y disc_hint_y one_hint_y rtk_hint_y \
    <<<"$(echo "$positions" | awk 'NR <= 5 { printf "%s %s ", $1, $2 } NR > 5 { printf "%s ", $2 }')"
  [ -n "$rtk_hint_y" ] || fail "the layout probe did not place every item: $positions"

  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  xdotool mousemove --window "$wid" "$tab_x" "$tab_y"
  sleep 0.3
  xdotool click 1
  sleep 1
  xdotool mousemove --window "$wid" 5 5
  sleep 0.5
  screenshot startup-apps
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  shot="$artifacts/startup-apps.png"
  # The switch track's colour just below the knob: on (0, 160, 70) or off (70, 70, 70).
  track() {
    convert "$shot" -format '%[pixel:p{'"$((X + $1)),$((Y + $2 + 9))"'}]' info: | tr -d ' '
  }
  # Pixels of one colour in the 11 window rows around row $1.
  colour_pixels() {
    convert "$shot" -crop "${WIDTH}x11+${X}+$((Y + $1 - 5))" +repage -fuzz 12% -fill white -opaque "$2" \
      -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
  }
  check_row() {  # name x y expected-track
    local got
    got=$(track "$2" "$3")
    [ "$got" = "$4" ] || fail "the switch of $1 shows $got, expected $4 (see startup-apps.png)"
  }
  on='srgb(0,160,70)'
  off='srgb(70,70,70)'
  check_row "Acrobat Tray" "$acro_x" "$acro_y" "$on"
  check_row Discord "$disc_x" "$disc_y" "$on"
  check_row OneDrive.lnk "$one_x" "$one_y" "$off"
  check_row RtkAudUService "$rtk_x" "$rtk_y" "$off"
  blue='rgb(120,200,255)'
  green='rgb(0,220,90)'
  for row in "Discord $disc_hint_y $blue" "OneDrive $one_hint_y $blue" "Realtek $rtk_hint_y $green"; do
    read -r what y colour <<<"$row"
    n=$(colour_pixels "$y" "$colour")
    echo "$what hint: $n pixels of $colour"
    [ "$n" -gt 20 ] || fail "no $colour hint in the $what row (see startup-apps.png)"
  done
  other=$( [ "$(colour_pixels "$rtk_hint_y" "$blue")" -lt 5 ] && [ "$(colour_pixels "$disc_hint_y" "$green")" -lt 5 ] \
    && echo fine)
  [ "$other" = fine ] || fail "a hint shows in the wrong colour"

  flag_of() {  # the Discord flag's bytes as hex, or "absent"
    "$ZB_WINE" reg query "HKCU\\$approved\\Run" /v Discord 2>/dev/null | tr -d '\r' \
      | awk '$1 == "Discord" && $2 == "REG_BINARY" { print tolower($3); found = 1 } END { if (!found) print "absent" }'
  }
  click_discord() {  # waits until the flag changes from $1 (the switch waits for the first scan)
    xdotool mousemove --window "$wid" "$disc_x" "$disc_y"
    sleep 0.3
    xdotool click 1
    for i in $(seq 1 300); do
      [ "$(flag_of)" != "$1" ] && break
      sleep 0.1
    done
  }
  [ "$(flag_of)" = absent ] || fail "Discord has a flag before the test switched it"
  click_discord absent
  now=$(date +%s)
  flag=$(flag_of)
  echo "Discord switched off: $flag"
  [ "${#flag}" = 24 ] && [ "${flag:0:8}" = 03000000 ] || fail "switching off wrote $flag"
  filetime=0
  for i in 7 6 5 4 3 2 1 0; do filetime=$(( (filetime << 8) | 0x${flag:$((8 + 2 * i)):2} )); done
  stamped=$(( filetime / 10000000 - 11644473600 ))
  echo "switching time: $(date -u -d "@$stamped" '+%F %T') UTC, now $(date -u -d "@$now" '+%F %T') UTC"
  [ $(( now - stamped )) -le 60 ] && [ $(( stamped - now )) -le 60 ] || fail "the switching time is not within a minute of now"
  click_discord "$flag"
  [ "$(flag_of)" = 020000000000000000000000 ] || fail "switching on wrote $(flag_of)"
  screenshot startup-apps-switched
  end_fresh_pc
  ;;
bulk_answers)
  # "Apply all recommended" with stand-ins that take 300 ms per start runs for many seconds; all
  # the while the window answers: a click on another tab is drawn within one second.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc bulk
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  read -r -d '' positions < <("$probe" 900 720 boost Boost 'Apply all recommended (*' 'Clean up') || true
  read -r boost_x boost_y apply_x apply_y clean_x clean_y <<<"$(echo $positions)"
  [ -n "$clean_y" ] || fail "the layout probe found no apply button"
  ZB_STANDIN_DELAY_MS=300 start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  # Seconds from a click on the Clean up tab until a picture shows the Boost tab no longer selected
  # (at most about 15 s). The mouse stays on the tab: moving it off before the release is drawn
  # would cancel the click.
  tab_click_drawn_after() {
    local t0 shot i count
    xdotool mousemove --window "$wid" "$clean_x" "$clean_y"
    sleep 0.3
    t0=$(date +%s.%N)
    xdotool click 1
    for i in $(seq 1 100); do
      shot=$(date +%s.%N)  # the time of the picture, not of the comparison after it
      count=$(selected_pixels "$boost_x" "$boost_y")
      if [ "$count" -lt 50 ]; then echo "$shot - $t0" | bc; return 0; fi
      sleep 0.05
    done
    echo never
  }
  # The same click on an idle window first: how fast this machine draws at all.
  click_in_window "$boost_x" "$boost_y"
  sleep 0.5
  xdotool mousemove --window "$wid" 450 700  # off the tab: its selected look, not the hover
  sleep 1
  [ "$(selected_pixels "$boost_x" "$boost_y")" -gt 200 ] || fail "the Boost tab does not look selected"
  idle=$(tab_click_drawn_after)
  [ "$idle" = never ] && fail "a tab click on the idle window was never drawn"
  click_in_window "$boost_x" "$boost_y"
  sleep 1
  click_in_window "$apply_x" "$apply_y"
  sleep 1
  xdotool mousemove --window "$wid" 450 700
  sleep 0.3
  [ -e "$data/backup.json" ] || fail "the bulk action did not start"
  screenshot bulk-progress
  busy=$(tab_click_drawn_after)
  screenshot bulk-answers
  [ "$busy" = never ] && fail "the click on Clean up during the bulk action was never drawn"
  echo "a tab click was drawn after ${idle} s on the idle window and after ${busy} s while the bulk action ran"
  # Within a second, or (on a machine busy with other work) no slower than twice the idle window.
  [ "$(echo "$busy < 1.0 || $busy < 2 * $idle" | bc)" = 1 ] || fail "the tab click took ${busy} s to show"
  # It finishes: the plan it made is recorded, then the status line says so.
  for i in $(seq 1 600); do
    grep -q '"power_ours": "' "$data/backup.json" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '"power_ours": "' "$data/backup.json" || fail "the bulk action never reached the power plan"
  end_fresh_pc
  ;;
switch_answers)
  # The Defender switch starts PowerShell twice, with stand-ins that take a second per start: the
  # window keeps answering (a click on another tab is drawn within one second) and the switch then
  # ends on, with the game folder excluded.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc defender
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  mkdir -p "$WINEPREFIX/drive_c/Games/THE FINALS"
  printf 'MZ' >"$WINEPREFIX/drive_c/Games/THE FINALS/Discovery.exe"
  zb_wine_setup reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 2073850' \
    /v InstallLocation /t REG_SZ /d 'C:\Games\THE FINALS' /f || fail "could not seed the registry"
  read -r -d '' positions < <("$probe" 900 1150 boost Boost defender_exclusion 'Clean up') || true
  read -r boost_x boost_y switch_x switch_y clean_x clean_y <<<"$(echo $positions)"
  [ -n "$clean_y" ] || fail "the layout probe found no Defender switch"
  ZB_STANDIN_DELAY_MS=1000 start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  # The switch track's colour just below the knob: on (0, 160, 70) or off (70, 70, 70).
  track() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -format '%[pixel:p{'"$((X + switch_x)),$((Y + switch_y + 9))"'}]' info: | tr -d ' '
  }
  click_in_window "$boost_x" "$boost_y"
  sleep 1
  # The rows come when the first scan is in; with tools this slow that takes a few seconds.
  for i in $(seq 1 60); do
    [ "$(track)" = 'srgb(70,70,70)' ] && break
    sleep 0.5
  done
  [ "$(track)" = 'srgb(70,70,70)' ] || fail "the Defender switch does not start off: $(track)"
  click_in_window "$switch_x" "$switch_y"
  sleep 0.2
  xdotool mousemove --window "$wid" "$clean_x" "$clean_y"
  sleep 0.3
  t0=$(date +%s.%N)
  xdotool click 1
  shown=never
  for i in $(seq 1 100); do
    shot=$(date +%s.%N)  # the time of the picture, not of the comparison after it
    if [ "$(selected_pixels "$boost_x" "$boost_y")" -lt 50 ]; then shown=$(echo "$shot - $t0" | bc); break; fi
    sleep 0.05
  done
  screenshot switch-answers
  [ "$shown" = never ] && fail "the click on Clean up while the switch worked was never drawn"
  echo "a tab click was drawn after ${shown} s while the Defender switch worked"
  [ "$(echo "$shown < 1.0" | bc)" = 1 ] || fail "the tab click took ${shown} s to show"
  for i in $(seq 1 100); do
    grep -q '"defender_added": \[$' "$data/backup.json" 2>/dev/null && break
    sleep 0.1
  done
  sleep 1.5  # the detection after the change and the frame that collects it
  grep -A1 '"defender_added": \[$' "$data/backup.json" | grep -qF '"C:\\Games\\THE FINALS"' \
    || fail "backup.json does not record the exclusion: $(cat "$data/backup.json")"
  "$ZB_WINE" reg query 'HKLM\SOFTWARE\Microsoft\Windows Defender\Exclusions\Paths' 2>/dev/null | tr -d '\r' \
    | grep -qF 'C:\Games\THE FINALS' || fail "Defender does not list the game folder"
  click_in_window "$boost_x" "$boost_y"
  sleep 1
  xdotool mousemove --window "$wid" 5 5
  sleep 0.5
  screenshot switch-answers-done
  [ "$(track)" = 'srgb(0,160,70)' ] || fail "the Defender switch does not end on: $(track)"
  end_fresh_pc
  ;;
finals_tab)
  # THE FINALS tab on a seeded PC of its own: adapters, CPU name, Secure Boot off, Memory Integrity
  # switched on in the registry, and the game on a second drive letter (D:). The state words of the
  # requirement rows must sit where the views put them for that PC, in their colours; the probe
  # must have been asked about both drives.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc finals
  zb_wine_setup regedit /S "$(winepath -w "$(dirname "$0")/scenarios/finals_tab.reg" 2>/dev/null)" || fail "could not seed the registry"
  drive_d="$ZB_WINEPREFIX-drive-d"
  rm -rf "$drive_d"
  mkdir -p "$drive_d/Games/THE FINALS"
  printf 'MZ' >"$drive_d/Games/THE FINALS/Discovery.exe"
  rm -f "$WINEPREFIX/dosdevices/d:"
  ln -s "$drive_d" "$WINEPREFIX/dosdevices/d:"
  positions=$("$probe" 900 1150 finals "THE FINALS" "Memory Integrity (Core isolation)" \
    "Driver signature enforcement" "Kernel debugging off" "Secure Boot" \
    "Secure Boot can only be switched on in your BIOS/UEFI. Zintra Boost never touches the BIOS." \
    'Restart your PC to finish some changes (see "Waiting for restart" on the Overview).' rect:Paste \
    2>"$artifacts/finals-probe.err") || fail "the layout probe misses a row: $(cat "$artifacts/finals-probe.err")"
  read -r tab_x tab_y _ mi_y _ dse_y _ kd_y _ sb_y note_x note_y restart_x restart_y paste_l paste_t _ paste_b \
    <<<"$(echo $positions)"

  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  xdotool mousemove --window "$wid" "$tab_x" "$tab_y"
  sleep 0.3
  xdotool click 1
  sleep 1.5
  screenshot finals-tab
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # Pixels of one colour in a strip of the window: columns $2..$3, rows $4..$5.
  colour_pixels() {
    xwd -root -silent | convert xwd:- -crop "$(($3 - $2))x$(($5 - $4))+$((X + $2))+$((Y + $4))" +repage \
      -fuzz 12% -fill white -opaque "$1" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
  }
  red='rgb(230,80,70)' green='rgb(0,220,90)' amber='rgb(235,180,60)'
  state_word() {  # row-y colour name
    local n
    n=$(colour_pixels "$2" 0 60 $(($1 - 5)) $(($1 + 5)))
    echo "$3 row: $n pixels of $2"
    [ "$n" -gt 15 ] || fail "the $3 row does not show its state word in $2"
  }
  state_word "$mi_y" "$red" "Memory Integrity"   # switched on, but the kernel says it is not running
  state_word "$dse_y" "$green" "driver signature enforcement"
  state_word "$kd_y" "$green" "kernel debugging"
  state_word "$sb_y" "$red" "Secure Boot"
  n=$(colour_pixels "$amber" 0 "$((note_x * 2))" $((note_y - 5)) $((note_y + 5)))
  echo "BIOS note: $n amber pixels"
  [ "$n" -gt 100 ] || fail "no amber BIOS note under the buttons"
  n=$(colour_pixels "$amber" 0 "$((restart_x * 2))" $((restart_y - 5)) $((restart_y + 5)))
  echo "restart notice: $n amber pixels"
  [ "$n" -gt 100 ] || fail "no amber restart notice in the top bar"
  # The game-folder field, left of "Paste" and past the folder's text: the text-field background.
  n=$(xwd -root -silent | convert xwd:- -crop "130x$((paste_b - paste_t - 8))+$((X + paste_l - 150))+$((Y + paste_t + 4))" \
    +repage -fuzz 2% -fill white -opaque 'rgb(10,10,10)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
  echo "game-folder field: $n pixels of gray 10"
  [ "$n" -gt 1000 ] || fail "the game-folder field does not have the text-field background"
  for letter in C D; do
    grep -q "Get-Partition -DriveLetter $letter " "$WINEPREFIX/drive_c/zb-standins/powershell.log" \
      || fail "the probe was not asked about drive $letter:"
  done
  end_fresh_pc
  rm -rf "$drive_d"
  ;;
overview)
  # The Overview on a seeded PC of its own (the first-scan scenario and a game folder). The page is
  # read back from screenshots by OCR: 8 tweaks found on, 14 open of which 10 recommended, no
  # tweak unavailable. "Optimize the rest" through the window ends with the bulk action's summary
  # on the status line (also written to the debug output); then the counts have moved.
  use_fresh_pc overview
  zb_wine_setup regedit /S "$(winepath -w "$(dirname "$0")/scenarios/first_scan.reg" 2>/dev/null)" || fail "could not seed the registry"
  mkdir -p "$WINEPREFIX/drive_c/Games/THE FINALS"
  printf 'MZ' >"$WINEPREFIX/drive_c/Games/THE FINALS/Discovery.exe"
  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 1000 1150
  wait_for_first_scan
  # The window's texts by OCR: the whole window (its words with their places kept in $1.tsv), and
  # with "counts" the tile row once more for the large coloured counts.
  page_text() {
    local shot="$artifacts/$1.png"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
    convert "$shot" -colorspace Gray -level 12%,50% -negate -resize 300% png:- | tesseract - - --psm 11 tsv 2>/dev/null \
      >"$artifacts/$1.tsv"
    awk -F'\t' 'NR > 1 && $12 != "" { print $12 }' "$artifacts/$1.tsv" | tr -s ' \n' ' ' >"$artifacts/$1.txt"
    [ "${2:-}" = counts ] || return 0
    # The tiles' counts: the words that are whole numbers in the band of the tiles (from the large
    # counts down to the first label, "already optimized"), in reading order.
    local label_y
    label_y=$(awk -F'\t' '$12 == "already" { print int($8 / 3); exit }' "$artifacts/$1.tsv")
    [ -n "$label_y" ] || fail "OCR found no tile on $1.png"
    convert "$shot" -crop "${WIDTH}x60+0+$((label_y - 50))" +repage -resize 300% -negate png:- | tesseract - - 2>/dev/null |
      tr -s ' \n' '\n\n' | grep -xE '[0-9]+' | tr '\n' ' ' | sed 's/ $//' >"$artifacts/$1.counts"
  }
  expect_counts() {  # page counts
    [ "$(cat "$artifacts/$1.counts")" = "$2" ] || fail "the tiles show '$(cat "$artifacts/$1.counts")', expected '$2' (see $1.png)"
  }
  expect_text() {  # page phrase...
    local page=$1 phrase
    shift
    for phrase in "$@"; do
      grep -qF -- "$phrase" "$artifacts/$page.txt" || fail "'$phrase' is not on the page (see $page.png, $page.txt)"
    done
  }
  # The window position of the first OCR word $2 followed by $3 on page $1 (scaled back).
  word_at() {
    awk -F'\t' -v a="$2" -v b="$3" '$12 == b && prev == a { print int(px / 3), int((py + ph / 2) / 3); exit }
      { prev = $12; px = $7; py = $8; ph = $10 }' "$artifacts/$1.tsv"
  }
  status_lines() {
    grep -a 'OutputDebugStringA "ZintraBoost status: ' "$log" | tr -d '\r' |
      sed -e 's/.*OutputDebugStringA "ZintraBoost status: //' -e 's/\\n"$//' -e 's/\\"/"/g' -e 's/\\\\/\\/g'
  }
  page_text overview counts
  expect_counts overview "8 0 14"
  expect_text overview "System check" "already optimized" "optimized by Zintra Boost" "can be optimized" \
    "Optimize the rest (10)" "Scan again" "Can be optimized (14)" "Ultimate Performance power plan Optimize"
  read -r rest_x rest_y <<<"$(word_at overview the rest)"  # the button comes before the note
  [ -n "$rest_y" ] || fail "OCR found no 'Optimize the rest' button"
  xdotool mousemove --window "$wid" "$rest_x" "$rest_y"
  sleep 0.3
  xdotool click 1
  for i in $(seq 1 600); do
    [ -n "$(status_lines)" ] && break
    sleep 0.1
  done
  summary=$(status_lines | tail -n 1)
  echo "status line after Optimize the rest: $summary"
  [ "$summary" = "All recommended tweaks are on. Your old settings are backed up." ] \
    || fail "Optimize the rest ended with '$summary'"
  xdotool mousemove --window "$wid" 5 5
  sleep 1
  page_text overview-optimized counts
  # Nine of the ten are switched on by us, power throttling among them, which waits for the
  # restart. The power mode has no switch under Wine; it came with the Ultimate Performance plan,
  # which runs the CPU at full speed, so it counts as ours.
  expect_counts overview-optimized "8 9 1 4"
  expect_text overview-optimized "Optimize the rest (0)" "Can be optimized (4)" "Waiting for restart (1)" \
    "Already optimized before Zintra Boost (8)"
  # The changes of ours below them, and the checks further down: the page scrolls with the wheel.
  xdotool mousemove --window "$wid" 500 700
  for i in $(seq 1 6); do xdotool click 5; done
  ours_shown() { page_text overview-ours && grep -qF "Optimized by Zintra Boost (9)" "$artifacts/overview-ours.txt"; }
  wait_for 30 "the page did not scroll to the changes of ours" ours_shown
  expect_text overview-ours "Optimized by Zintra Boost (9)" "it came with its Ultimate Performance power plan"
  for i in $(seq 1 40); do xdotool click 5; done
  sleep 1
  page_text overview-checks
  # The game is on C:, so C: is both drives; Wine answers the kernel query (no test signing, no
  # debugger) but has no Secure Boot value.
  expect_text overview-checks "PC checks" "Read only: these are checked, never changed." \
    "Windows + THE FINALS drive C:" "GB RAM" "Page file is on" "THE FINALS ready?" "Memory Integrity is off" \
    "Driver signature enforcement on" "Kernel debugging off" "Secure Boot on (required if your PC supports it)" \
    "Game found: C:\\Games\\THE FINALS" "0 apps start with Windows" "Manage startup apps"
  end_fresh_pc
  ;;
power_values)
  # The report's PC: Balanced active with processor boost mode 4, High performance with values of
  # the user's own. The power plan on, the boost mode on, the plan off (which deletes the plan the
  # boost mode's old value was read from) and "Revert everything"; then "Apply all recommended"
  # and "Revert everything", once more with the boost mode already set by the user. All must leave
  # every plan as it was.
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
  # The plans and their values; not whether a write waits for the next /setactive.
  plans() { grep -v -e '^created ' -e '^unapplied ' "$powercfg_state"; }
  seeded=$(plans)
  grep -q "^value 381b4222-f694-41f0-9685-ff5bb260df2e $processor be337238-0d82-4146-a960-4f3749d470c7 4 " \
    <<<"$seeded" || fail "could not seed the boost mode"

  read -r -d '' positions < <("$probe" 900 1150 boost Boost power_plan cpu_boost_aggressive "$REVERT_LABEL" \
    'rect:Apply all recommended*' 'click:Apply all recommended*' "$REVERT_LABEL") || true
  read -r boost_x boost_y plan_x plan_y cpu_x cpu_y revert_x revert_y apply_left apply_top apply_right apply_bottom \
    applied_revert_x applied_revert_y <<<"$(echo $positions)"
  [ -n "$applied_revert_y" ] || fail "the layout probe did not find every item: $positions"

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  click() {  # x y, then waits until the switch or bulk action has ended
    click_until_status "$1" "$2"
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
  wait_until_drawn "$plan_x" "$plan_y" "the power plan switch"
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

  # The user had set the boost mode to Aggressive themselves before the program started: "Apply
  # all recommended" switches to the program's plan and sets it there too, so it stays optimized;
  # "Revert everything" still leaves every plan as it was.
  kill "$last_pid"
  wait "$last_pid" 2>/dev/null
  powercfg /setacvalueindex 381b4222-f694-41f0-9685-ff5bb260df2e $processor be337238-0d82-4146-a960-4f3749d470c7 2
  seeded=$(plans)
  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown the second time"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  xdotool mousemove --window "$wid" "$boost_x" "$boost_y"
  sleep 0.3
  xdotool click 1
  wait_until_drawn "$cpu_x" "$cpu_y" "the boost mode switch"
  click $((apply_left + 20)) $(((apply_top + apply_bottom) / 2))
  ours=$(sed -n 's/^  "power_ours": "\(.*\)",$/\1/p' "$data/backup.json")
  [ -n "$ours" ] || fail "Apply all recommended did not switch the power plan on"
  grep -q "^value $ours $processor be337238-0d82-4146-a960-4f3749d470c7 2 " "$powercfg_state" \
    || fail "the boost mode the user had set is not kept in the new plan"
  xdotool mousemove --window "$wid" 5 5
  sleep 1
  screenshot power-values-kept
  click "$applied_revert_x" "$applied_revert_y"
  no_power_entries || fail "Revert everything left power entries: $(cat "$data/backup.json")"
  compare_plans "Apply all recommended with the boost mode already set, then Revert everything"
  end_fresh_pc
  ;;
switched_back)
  # The returning user's first question: Game Mode and Game DVR switched on through the window,
  # their registry values put back from outside (as a Windows update does), "Scan again" shows the
  # amber line and its button on the Overview and on the Boost tab; the button switches both on
  # again, keeping their old values, and "Revert everything" leaves the registry exactly as it
  # started.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc switched-back
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  reg() { "$ZB_WINE" reg "$@" >/dev/null 2>&1; }
  game_bar='HKCU\Software\Microsoft\GameBar'
  game_config='HKCU\System\GameConfigStore'
  reg add "$game_bar" /v AutoGameModeEnabled /t REG_DWORD /d 0 /f  # the user had Game Mode off
  # Every value of the registry as text, both machine and user hives, each under its key (a key
  # that holds no value is left out: a revert deletes values, never keys).
  registry() {
    local hive
    for hive in HKLM HKCU; do
      "$ZB_WINE" reg export "$hive" 'C:\zb-registry.reg' /y >/dev/null 2>&1
      iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/zb-registry.reg" | tr -d '\r' |
        awk '/^\[/ { key = $0; next } /^$/ { next } { if (key != "") { print key; key = "" } print }'
    done
  }
  value_of() {  # key value-name: the data as reg query prints it, or "absent"
    "$ZB_WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { print $3; f = 1 } END { if (!f) print "absent" }'
  }
  read -r -d '' positions < <("$probe" 900 1150 boost Boost game_mode game_dvr_off "$REVERT_LABEL" Overview;
                               "$probe" 900 1150 switched-back "Scan again" "Switch them on again") || true
  read -r boost_x boost_y mode_x mode_y dvr_x dvr_y revert_x revert_y overview_x overview_y scan_x scan_y \
    again_x again_y <<<"$(echo $positions)"
  [ -n "$again_y" ] || fail "the layout probe did not place every item: $positions"

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  started_registry=$(registry)
  grep -qxF '"AutoGameModeEnabled"=dword:00000000' <<<"$started_registry" || fail "could not export the registry"
  click_at() { click_in_window "$1" "$2"; sleep 1; }
  click_at "$boost_x" "$boost_y"
  wait_until_drawn "$mode_x" "$mode_y" "the Game Mode switch"
  click_until_status "$mode_x" "$mode_y"
  click_until_status "$dvr_x" "$dvr_y"
  [ "$(value_of "$game_bar" AutoGameModeEnabled)" = 0x1 ] || fail "Game Mode was not switched on"
  [ "$(value_of "$game_config" GameDVR_Enabled)" = 0x0 ] || fail "Game DVR was not switched off"
  switched_backup=$(cat "$data/backup.json")
  grep -q '"game_mode|' <<<"$switched_backup" && grep -q '"game_dvr_off|' <<<"$switched_backup" \
    || fail "the two switches were not backed up: $switched_backup"

  # From outside, as a Windows update does: both back to what they were.
  reg add "$game_bar" /v AutoGameModeEnabled /t REG_DWORD /d 0 /f
  reg add "$game_config" /v GameDVR_Enabled /t REG_DWORD /d 1 /f
  click_at "$overview_x" "$overview_y"
  click_until_status "$scan_x" "$scan_y"
  xdotool mousemove --window "$wid" 5 5
  sleep 1
  screenshot switched-back-overview
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  amber_pixels() {  # rows around window row $1, left of the button
    xwd -root -silent | convert xwd:- -crop "$((again_x - 120))x24+${X}+$((Y + $1 - 12))" +repage \
      -fuzz 12% -fill white -opaque 'rgb(235,180,60)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
  }
  n=$(amber_pixels "$again_y")
  echo "the line on the Overview: $n amber pixels"
  [ "$n" -gt 100 ] || fail "no amber line beside \"Switch them on again\" (see switched-back-overview.png)"
  click_at "$boost_x" "$boost_y"
  xdotool mousemove --window "$wid" 5 5
  sleep 1
  screenshot switched-back-boost
  click_at "$overview_x" "$overview_y"

  click_until_status "$again_x" "$again_y"
  xdotool mousemove --window "$wid" 5 5
  sleep 1
  screenshot switched-back-on-again
  [ "$(value_of "$game_bar" AutoGameModeEnabled)" = 0x1 ] || fail "Game Mode was not switched on again"
  [ "$(value_of "$game_config" GameDVR_Enabled)" = 0x0 ] || fail "Game DVR was not switched off again"
  [ "$(cat "$data/backup.json")" = "$switched_backup" ] || fail "switching on again changed the backed-up old values"

  click_at "$boost_x" "$boost_y"
  click_until_status "$revert_x" "$revert_y"
  screenshot switched-back-reverted
  ended_registry=$(registry)
  if [ "$ended_registry" != "$started_registry" ]; then
    diff <(echo "$started_registry") <(echo "$ended_registry") | head -40
    fail "the registry after Revert everything is not as it started"
  fi
  end_fresh_pc
  ;;
fits_screen)
  # A laptop screen of 1366 x 768 at 100 %, 125 %, 150 % and 200 % (Wine takes the DPI from the
  # registry): the whole window, its footer included, lies in the work area, also at its minimum size.
  wineserver -k 2>/dev/null
  zb_display_own 1366x768 || fail "no 1366 x 768 display"
  inside_work() {  # what: the window's place must lie in the work area of its monitor
    read -r l t r b wl wt wr wb window_dpi maximized <<<"$(tool place "$TITLE")"
    echo "$dpi DPI, $1: window $l,$t to $r,$b; work area $wl,$wt to $wr,$wb"
    [ "$window_dpi" = "$dpi" ] || fail "Wine runs at '$window_dpi' DPI, not $dpi"
    [ "$l" -ge "$wl" ] && [ "$t" -ge "$wt" ] && [ "$r" -le "$wr" ] && [ "$b" -le "$wb" ] \
      || fail "$1 at $dpi DPI: the window $l,$t to $r,$b leaves the work area $wl,$wt to $wr,$wb"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] \
      || fail "$1 at $dpi DPI: the inner area ${WIDTH}x$HEIGHT at $X,$Y runs off the screen"
    footer_drawn || { screenshot "fits-screen-$dpi-$1"; fail "$1 at $dpi DPI: no footer in the window's last rows"; }
  }
  footer_drawn() {  # the footer's line is drawn in the window's last rows
    local rows=$((20 * dpi / 96)) colours
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    colours=$(xwd -root -silent | convert xwd:- -crop "${WIDTH}x$rows+$X+$((Y + HEIGHT - rows))" +repage -format '%k' info:)
    [ "${colours:-0}" -gt 2 ]
  }
  for dpi in 96 120 144 192; do
    use_fresh_pc_at_dpi "fits-$dpi" "$dpi"
    start_program "$exe"
    wait_until_shown || fail "the window was not shown at $dpi DPI"
    wid=$(window_id)
    wait_for_first_scan
    wait_for 30 "no footer drawn at $dpi DPI" footer_drawn
    inside_work "first size"
    # The first size is the program's 900 points at this DPI wherever the screen has room for it.
    want=$((900 * dpi / 96))
    room=$((wr - wl - (r - l - WIDTH)))
    [ "$want" -gt "$room" ] && want=$room
    [ "$WIDTH" -ge "$want" ] || fail "first size at $dpi DPI: the inner width is $WIDTH, not $want"
    [ "$dpi" = 144 ] && screenshot "fits-screen-overview-144"
    first="$l $t $r $b"
    for i in $(seq 1 50); do  # as small as it lets itself be made
      [ $((i % 10)) = 1 ] && xdotool windowsize "$wid" 100 100
      read -r l t r b _ <<<"$(tool place "$TITLE")"
      [ "$l $t $r $b" != "$first" ] && break
      sleep 0.1
    done
    wait_for 30 "no footer drawn at the minimum size at $dpi DPI" footer_drawn
    inside_work "minimum size"
    end_fresh_pc
  done
  ;;
remembers_place)
  # Place, size and text size come back at the next start; a place on a monitor that is gone is
  # not used.
  use_fresh_pc remembers
  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  read -r first_l first_t first_r first_b _ <<<"$(tool place "$TITLE")"
  xdotool windowmove "$wid" 130 90
  resize_window 820 640
  for i in $(seq 1 50); do
    read -r l t r b _ <<<"$(tool place "$TITLE")"
    [ "$l $t" != "$first_l $first_t" ] && break
    sleep 0.1
  done
  moved="$l $t $r $b"
  [ "$l $t" != "$first_l $first_t" ] || fail "the window did not move from its first place"
  xdotool windowfocus "$wid"
  wait_for 10 "the window did not take the keyboard focus" has_focus
  key='HKCU\Software\ZintraBoost'
  text_size_is() {  # hex: the text size is remembered as soon as it changes
    "$ZB_WINE" reg query "$key" /v TextSize 2>/dev/null | tr -d '\r' | grep -qi " TextSize *REG_DWORD *$1\$"
  }
  xdotool key ctrl+equal
  wait_for 20 "Ctrl+plus did not make the text 110 %" text_size_is 0x6e
  xdotool key ctrl+equal
  wait_for 20 "Ctrl+plus did not make the text 125 %" text_size_is 0x7d
  tool close "$TITLE"
  wait_exit "$last_pid" 10
  [ "$code" = 0 ] || fail "the window did not close (exit '$code')"
  "$ZB_WINE" reg query "$key" >"$artifacts/remembered.txt" 2>/dev/null
  expect_value() {  # name hex
    tr -d '\r' <"$artifacts/remembered.txt" | grep -qi " $1 *REG_DWORD *$2\$" \
      || fail "$key $1 is not $2: $(tr -d '\r' <"$artifacts/remembered.txt")"
  }
  read -r l t r b <<<"$moved"
  expect_value WindowLeft "$(printf '0x%x' "$l")"
  expect_value WindowTop "$(printf '0x%x' "$t")"
  expect_value WindowWidth "$(printf '0x%x' $((r - l)))"
  expect_value WindowHeight "$(printf '0x%x' $((b - t)))"
  expect_value WindowMaximized 0x0
  expect_value TextSize 0x7d  # two steps up from 100 %: 110 %, then 125 %

  start_program "$exe"
  wait_until_shown || fail "the window was not shown at the second start"
  placed_at() { [ "$(tool place "$TITLE" | cut -d' ' -f1-4)" = "$1" ]; }
  wait_for 10 "the second start is not at $moved" placed_at "$moved"
  kill "$last_pid"; wait "$last_pid" 2>/dev/null
  for i in $(seq 1 50); do [ -z "$(window_id)" ] && break; sleep 0.1; done

  # The monitor it was on is unplugged: the place lies right of the only screen.
  zb_wine_setup reg add "$key" /v WindowLeft /t REG_DWORD /d 5000 /f || fail "could not move the remembered place"
  start_program "$exe"
  wait_until_shown || fail "the window was not shown at the third start"
  wait_for 10 "with its monitor gone the window is not at its first place ($first_l $first_t $first_r $first_b)" \
    placed_at "$first_l $first_t $first_r $first_b"
  end_fresh_pc
  ;;
keyboard_only)
  # Keys alone: Ctrl+Tab to the Boost tab, Tab and the arrows to "Apply all recommended", Space; then
  # to the Game DVR switch and Enter flips it back. The pictures tell where the focus frame is, as a
  # person sees it; the mouse is never moved.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc keyboard
  read -r -d '' positions < <("$probe" 900 1150 boost 'rect:Apply all recommended (*' \
    'click:Apply all recommended (*' 'rect:game_dvr_off' Boost) || true
  read -r apply_l apply_t apply_r apply_b dvr_l dvr_t dvr_r dvr_b boost_x boost_y <<<"$(echo $positions)"
  [ -n "$boost_y" ] || fail "the layout probe did not place the apply button, the switch and the tab: $positions"
  reg_value() {  # key value-name: prints the reg query line, or "absent"
    "$ZB_WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -i " $2 " || echo absent
  }
  [ "$(reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled)" = absent ] || fail "GameDVR_Enabled is set already"

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  xdotool windowfocus "$wid"
  wait_for 10 "the window did not take the keyboard focus" has_focus
  # The focus frame: the box of the pixels in its colour, "left top right bottom" in the window.
  focus_frame() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
      -fill black +opaque 'rgb(192,222,255)' -fill white -opaque 'rgb(192,222,255)' -trim \
      -format '%[fx:page.x] %[fx:page.y] %[fx:page.x+w] %[fx:page.y+h] %[fx:mean]' info: 2>/dev/null
  }
  # Moves the focus with Tab, Shift+Tab and the arrows until its frame holds the box l t r b.
  focus_on() {  # left top right bottom what
    local i fl ft fr fb lit
    for i in $(seq 1 60); do
      read -r fl ft fr fb lit <<<"$(focus_frame)"
      if [ -z "$lit" ] || [ "$lit" = 0 ]; then
        xdotool key Tab  # the first key shows the frame
      elif [ "$fl" -le "$1" ] && [ "$ft" -le "$2" ] && [ "$fr" -ge "$3" ] && [ "$fb" -ge "$4" ]; then
        return 0
      elif [ "$fb" -le "$2" ]; then xdotool key Tab
      elif [ "$ft" -ge "$4" ]; then xdotool key shift+Tab
      elif [ "$fr" -le "$1" ]; then xdotool key Right
      else xdotool key Left
      fi
      sleep 0.3
    done
    screenshot "keyboard-focus"
    fail "the keys did not bring the focus to $5 (the frame is at $fl,$ft to $fr,$fb)"
  }
  xdotool key ctrl+Tab
  boost_selected() { [ "$(selected_pixels "$boost_x" "$boost_y")" -gt 200 ]; }
  wait_for 20 "Ctrl+Tab did not select the Boost tab" boost_selected
  focus_on "$apply_l" "$apply_t" "$apply_r" "$apply_b" '"Apply all recommended"'
  until_status 'Space on "Apply all recommended"' xdotool key space
  reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled | grep -q 'REG_DWORD *0x0' \
    || fail "after Apply all recommended GameDVR_Enabled is not 0"
  focus_on "$dvr_l" "$dvr_t" "$dvr_r" "$dvr_b" "the Game DVR switch"
  until_status "Enter on the Game DVR switch" xdotool key Return
  [ "$(reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled)" = absent ] \
    || fail "the Game DVR switch did not put GameDVR_Enabled back: $(reg_value 'HKCU\System\GameConfigStore' GameDVR_Enabled)"
  screenshot keyboard-only
  end_fresh_pc
  ;;
style_colours)
  # The style's colours where the screen shows them, on the Boost tab of a fresh PC at 900 x 1150.
  # Fills and outlines are counted pixel by pixel. Text is antialiased, so for a gray text the
  # brightest pixel of its box is its colour, and a coloured text has pixels near its colour.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc style
  rects=$("$probe" 900 1150 boost 'rect:Boost' 'rect:Create restore point' 'rect:Only Windows settings are changed*' \
    'rect:Windows gives the game priority*' 'rect:ZINTRA BOOST' 'rect:Gaming and graphics' 'rect:Medium impact' \
    'rect:Recommended' "rect:$REVERT_LABEL" game_dvr_off 2>"$artifacts/style-probe.err") \
    || fail "the layout probe misses an item: $(cat "$artifacts/style-probe.err")"
  read -r -a r <<<"$(echo $rects)"
  [ "${#r[@]}" = 38 ] || fail "the layout probe did not place every item: $rects"
  tab="${r[*]:0:4}" button="${r[*]:4:4}" footer="${r[*]:8:4}" description="${r[*]:12:4}" title="${r[*]:16:4}"
  heading="${r[*]:20:4}" badge="${r[*]:24:4}" recommended="${r[*]:28:4}" revert="${r[*]:32:4}"
  dvr_x=${r[36]} dvr_y=${r[37]}
  read -r button_l button_t button_r button_b <<<"$button"
  read -r _ footer_t _ footer_b <<<"$footer"
  button_top_edge="$((button_l + 8)) $button_t $((button_r - 8)) $((button_t + 2))"  # the outline's row, no corners
  state_line="$((dvr_x - 20)) $((dvr_y + 13)) $((dvr_x + 400)) $((dvr_y + 32))"   # below Game DVR's switch

  start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  shot="$artifacts/style-colours.png"
  take() {  # moves the mouse to window position x y, waits and takes the picture
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 1
    xwd -root -silent | convert xwd:- "$shot"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
  }
  crop() {  # left top right bottom (window pixels): the picture's part as convert options
    echo "-crop $(($3 - $1))x$(($4 - $2))+$((X + $1))+$((Y + $2)) +repage"
  }
  count() {  # colour fuzz left top right bottom: pixels of that colour
    convert "$shot" $(crop "$3" "$4" "$5" "$6") -fuzz "$2" -fill white -opaque "$1" -fill black +opaque white \
      -format '%[fx:round(mean*w*h)]' info:
  }
  at_least() {  # what minimum colour fuzz left top right bottom
    local n
    n=$(count "$3" "$4" "$5" "$6" "$7" "$8")
    echo "$1: $n pixels of $3"
    [ "$n" -ge "$2" ] || fail "$1: only $n pixels of $3 (see $(basename "$shot"))"
  }
  brightest_gray() {  # what level left top right bottom: the brightest pixel is gray `level` (give or take 2)
    local got
    got=$(convert "$shot" $(crop "$3" "$4" "$5" "$6") \
      -format '%[fx:round(maxima.r*255)] %[fx:round(maxima.g*255)] %[fx:round(maxima.b*255)]' info:)
    echo "$1: brightest pixel ($got), expected gray $2"
    for v in $got; do
      [ "$v" -ge $(($2 - 2)) ] && [ "$v" -le $(($2 + 2)) ] || fail "$1: the brightest pixel is ($got), not gray $2"
    done
  }
  # Small coloured text never reaches full cover: its brightest pixel is its colour at 88 % or more.
  brightest_colour() {  # what r g b left top right bottom
    local got what=$1 want=("$2" "$3" "$4")
    shift 4
    got=($(convert "$shot" $(crop "$@") \
      -format '%[fx:round(maxima.r*255)] %[fx:round(maxima.g*255)] %[fx:round(maxima.b*255)]' info:))
    echo "$what: brightest pixel (${got[*]}), expected (${want[*]}) or a little darker"
    for i in 0 1 2; do
      [ $((got[i] * 100)) -ge $((want[i] * 88 - 200)) ] && [ "${got[i]}" -le $((want[i] + 2)) ] \
        || fail "$what: the brightest pixel is (${got[*]}), not (${want[*]})"
    done
  }
  gray() { echo "rgb($1,$1,$1)"; }

  read -r tab_l tab_t tab_r tab_b <<<"$tab"
  xdotool mousemove --window "$wid" $(((tab_l + tab_r) / 2)) $(((tab_t + tab_b) / 2))
  sleep 0.3
  xdotool click 1
  take 450 1145  # the mouse on nothing that reacts
  at_least "window background" 400 "$(gray 27)" 0 840 6 880 16
  at_least "group frame outlines" 200 "$(gray 60)" 0 4 "${heading##* }" 14 1100
  at_least "the deepest background (the scroll bar's track)" 200 "$(gray 10)" 0 870 "${heading##* }" 900 1100
  at_least "the selected tab" 200 'rgb(0,120,50)' 8% $tab
  at_least "button fill at rest" 300 "$(gray 50)" 0 $button
  brightest_gray "button text at rest" 215 $button
  count_outline=$(count "$(gray 150)" 1% $button_top_edge)
  [ "$count_outline" = 0 ] || fail "a button at rest has an outline ($count_outline pixels of gray 150)"
  # Disabled ("Revert everything" with nothing to revert): drawn at half opacity, the fill gray 38
  # or 39 over the background, the text halfway between that and gray 215.
  at_least "disabled button fill" 300 "$(gray 38)" 1% $revert
  brightest_gray "disabled button text" 127 $revert
  brightest_gray "plain text" 140 $description
  brightest_gray "weak text (the footer note)" 95 $footer
  at_least "the title in green" 50 'rgb(0,220,90)' 8% $title
  at_least "a group heading in green" 50 'rgb(0,220,90)' 8% $heading
  brightest_colour "a medium impact badge in blue" 120 200 255 $badge
  brightest_colour "an off state line in amber" 235 180 60 $state_line
  # Small weak text is antialiased too: never brighter than weak text.
  got=$(convert "$shot" $(crop $recommended) -format '%[fx:round(maxima.r*255)]' info:)
  echo "Recommended: brightest gray $got"
  [ "$got" -le 97 ] && [ "$got" -ge 60 ] || fail "\"Recommended\" is not weak text (brightest gray $got)"

  take $(((button_l + button_r) / 2)) $(((button_t + button_b) / 2))
  at_least "hovered button fill" 200 "$(gray 64)" 0 $button
  at_least "hovered button outline" $((button_r - button_l - 16)) "$(gray 150)" 1% $button_top_edge
  brightest_gray "hovered button text" 245 $button
  # Pressed: held down, then moved off before the release, which is no click.
  xdotool mousedown 1
  take $(((button_l + button_r) / 2)) $(((button_t + button_b) / 2))
  at_least "pressed button fill" 200 "$(gray 40)" 0 $button
  at_least "pressed button outline along the top edge" $((button_r - button_l - 16)) "$(gray 255)" 1% $button_top_edge
  brightest_gray "pressed button text" 255 $button
  xdotool mousemove --window "$wid" 450 1145
  sleep 0.3
  xdotool mouseup 1

  xdotool mousemove --window "$wid" "$dvr_x" "$dvr_y"
  sleep 0.3
  xdotool click 1
  take 450 1145
  at_least "the status line after a switch, in green" 50 'rgb(0,220,90)' 8% 0 "$footer_t" 900 "$footer_b"
  brightest_colour "the state line of a tweak this program switched on, in blue" 120 200 255 $state_line
  end_fresh_pc
  ;;
cli_apply_revert)
  # The command line on a fresh PC: --apply changes exactly the file's tweaks and writes the report,
  # with no window at any moment; --revert-all gives back the registry and the power plans exactly.
  use_fresh_pc cli
  deploy="$WINEPREFIX/drive_c/deploy"
  powercfg_state="$WINEPREFIX/drive_c/zb-standins/powercfg.state"
  mkdir -p "$deploy"
  printf '{"format": "ZintraBoost settings", "version": 1, "tweaks_on": ["game_dvr_off", "cpu_boost_aggressive"]}' \
    >"$deploy/settings.json"
  export_registry() {  # file: HKCU and HKLM\SYSTEM as reg export writes them
    "$ZB_WINE" reg export HKCU "$1.hkcu" /y >/dev/null 2>&1 || fail "reg export HKCU failed"
    "$ZB_WINE" reg export 'HKLM\SYSTEM\CurrentControlSet\Control' "$1.hklm" /y >/dev/null 2>&1 || fail "reg export HKLM failed"
  }
  # What changed between two exports, without the keys that Wine and the program touch at every start,
  # and without the power plans' values as Windows keeps them in the registry: those are compared
  # through the stand-in's state below.
  registry_changes() {
    diff <(cat "$1.hkcu" "$1.hklm" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r') \
         <(cat "$2.hkcu" "$2.hklm" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r') \
      | grep '^[<>] ' | grep -v '^[<>] "\(MRU\|WINE\|LastKnown\|UserAssist\|SessionId\)' \
      | grep -v '^[<>] "\(ACSettingIndex\|DCSettingIndex\)"' \
      | grep -iv 'ZintraBoost\|Explorer\\\\\|SessionInfo\|\[Software\\\\Wine' || true
  }
  # A first run leaves the stand-in's state, and the plans in the registry as on any Windows.
  "$ZB_WINE" 'C:\windows\system32\powercfg.exe' /l >/dev/null 2>&1
  export_registry "$artifacts/cli-before"
  cp "$powercfg_state" "$artifacts/cli-powercfg-before" || fail "the powercfg stand-in left no state"
  ZB_STANDIN_DELAY_MS=100 start_program "$exe" --apply 'C:\deploy\settings.json' --report 'C:\deploy\reports\apply.json'
  windows=0
  while ! program_ended; do
    [ -n "$(xdotool search --name 'Zintra Boost' 2>/dev/null)" ] && windows=1
    sleep 0.1
  done
  wait "$last_pid"; code=$?
  [ "$windows" = 0 ] || fail "a window appeared during the command-line run"
  [ "$code" = 0 ] || fail "--apply exited with $code, expected 0"
  grep -q 'Game Bar recording off (Game DVR): on' "$log" || fail "the console lines do not name the change"
  grep -q '2 changed, 0 failed' "$log" || fail "no total line"
  report="$deploy/reports/apply.json"
  [ -f "$report" ] || fail "no report at C:\\deploy\\reports\\apply.json"
  python3 - "$report" <<'PY' || fail "the report is not what it must be"
import json, sys
r = json.load(open(sys.argv[1], encoding="utf-8"))
assert r["action"] == "apply" and r["exit_code"] == 0, r
assert sorted(c["what"] for c in r["changes"]) == ["cpu_boost_aggressive", "game_dvr_off"], r["changes"]
assert all(c["outcome"] == "done" for c in r["changes"]), r["changes"]
assert len(r["tweaks"]) == 22 and r["pc"], r
PY
  export_registry "$artifacts/cli-applied"
  changed=$(registry_changes "$artifacts/cli-before" "$artifacts/cli-applied")
  echo "registry after --apply:"; echo "$changed"
  unexpected=$(echo "$changed" | grep -v '^[<>] *$' | grep -v '^[<>] \[' | grep -iv 'GameDVR\|AppCaptureEnabled' || true)
  [ -z "$unexpected" ] || fail "--apply changed more than the file's tweaks: $unexpected"
  echo "$changed" | grep -q 'GameDVR_Enabled' || fail "--apply did not write GameDVR_Enabled"
  diff "$artifacts/cli-powercfg-before" "$powercfg_state" | grep '^>' | grep -v 'be337238' \
    && fail "--apply changed power settings beside the boost mode"

  start_program "$exe" --revert-all
  wait_exit "$last_pid" 120
  [ "$code" = 0 ] || fail "--revert-all exited with $code, expected 0"
  export_registry "$artifacts/cli-reverted"
  left=$(registry_changes "$artifacts/cli-before" "$artifacts/cli-reverted")
  # Every value is back as it was; a key the apply created for a value that did not exist stays,
  # empty, as after "Revert everything" in the window.
  [ -z "$(echo "$left" | grep -v '^[<>] *$' | grep -v '^> \[')" ] || fail "--revert-all left the registry changed: $left"
  cmp -s "$artifacts/cli-powercfg-before" "$powercfg_state" || fail "--revert-all left the power plans changed"
  ;;
cli_check)
  # --check after a value was put back from outside exits 10 and names it, through the console twin
  # that a console waits for; a malformed file exits 2 and a run beside the window exits 5, both
  # with nothing changed.
  use_fresh_pc check
  deploy="$WINEPREFIX/drive_c/deploy"
  mkdir -p "$deploy"
  printf '{"format": "ZintraBoost settings", "version": 1, "tweaks_on": ["game_dvr_off"]}' >"$deploy/settings.json"
  twin="$(dirname "$exe")/ZintraBoost.com"
  [ -x "$twin" ] || fail "no console twin at $twin"
  start_program "$exe" --apply 'C:\deploy\settings.json'
  wait_exit "$last_pid" 120
  [ "$code" = 0 ] || fail "--apply exited with $code"
  "$ZB_WINE" "$twin" --check 'C:\deploy\settings.json' >"$artifacts/check-same.txt" 2>&1
  code=$?
  [ "$code" = 0 ] || fail "--check of the PC it just set exited with $code: $(cat "$artifacts/check-same.txt")"
  "$ZB_WINE" reg add 'HKCU\System\GameConfigStore' /v GameDVR_Enabled /t REG_DWORD /d 1 /f >/dev/null 2>&1
  "$ZB_WINE" "$twin" --check 'C:\deploy\settings.json' --report 'C:\deploy\check.json' >"$artifacts/check-differs.txt" 2>&1
  code=$?
  cat "$artifacts/check-differs.txt"
  [ "$code" = 10 ] || fail "--check after the value was put back exited with $code, expected 10"
  grep -q 'Differs: Game Bar recording off (Game DVR) (game_dvr_off) is off' "$artifacts/check-differs.txt" \
    || fail "the console twin did not print the difference"
  grep -q 'game_dvr_off' "$deploy/check.json" || fail "the report does not name the difference"
  # Its one event, as the program hands it to ReportEventW (Wine keeps no log, but traces the call):
  # event 104, a warning, the account's SID, one insertion string with Windows' line breaks; and the
  # source registered with the program as its message file.
  WINEDEBUG=-all,fixme+advapi,warn+eventlog "$ZB_WINE" "$exe" --check 'C:\deploy\settings.json' \
    >"$artifacts/check-event.txt" 2>"$artifacts/check-event-trace.txt"
  grep -Eq 'ReportEventW \([0-9A-F]+,0x0002,0x0000,0x00000068,0*[1-9A-F][0-9A-F]*,0x0001,0x00000000,' \
    "$artifacts/check-event-trace.txt" || fail "no warning event 104 with the account and one text was written"
  grep -Fq 'L"Command line --check: 1 difference(s) from C:\\deploy\\settings.json. (exit code 10)\r\nSettings file: C:\\deploy\\settings.json"' \
    "$artifacts/check-event-trace.txt" || fail "the event's text is not the run's total and file"
  "$ZB_WINE" reg query 'HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Zintra Boost' /v EventMessageFile \
    >"$artifacts/check-event-source.txt" 2>&1
  grep -Fq "$(basename "$exe")" "$artifacts/check-event-source.txt" || fail "the event source names no message file"

  printf '{"format": "ZintraBoost settings", "version": 1, "tweaks_on": ["game_dvr_off",]}' >"$deploy/bad.json"
  "$ZB_WINE" "$twin" --apply 'C:\deploy\bad.json' >"$artifacts/check-bad.txt" 2>&1
  code=$?
  [ "$code" = 2 ] || fail "a malformed file exited with $code, expected 2"
  grep -q 'Nothing was changed.' "$artifacts/check-bad.txt" || fail "a malformed file did not say that nothing changed"

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wait_for_first_scan
  window_pid=$last_pid
  "$ZB_WINE" "$twin" --apply 'C:\deploy\settings.json' --report 'C:\deploy\beside.json' \
    >"$artifacts/check-beside-window.txt" 2>&1
  code=$?
  # A Unix exit status keeps only the code's low byte; the report has all of it.
  [ "$code" = $((1618 % 256)) ] || fail "a run beside the open window exited with $code, expected 1618's low byte"
  python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1], encoding="utf-8"))["exit_code"] != 1618)' \
    "$deploy/beside.json" || fail "the report of a run beside the open window does not say 1618"
  grep -q 'Zintra Boost is already running' "$artifacts/check-beside-window.txt" || fail "no line saying why"
  "$ZB_WINE" "$twin" --check 'C:\deploy\settings.json' --wait 1 >"$artifacts/check-wait-window.txt" 2>&1
  code=$?
  [ "$code" = $((1618 % 256)) ] || fail "a run that waited for the open window exited with $code, expected 1618's low byte"
  "$ZB_WINE" reg query 'HKCU\System\GameConfigStore' /v GameDVR_Enabled 2>/dev/null | tr -d '\r' \
    | grep -q 'REG_DWORD *0x1' || fail "the refused runs changed GameDVR_Enabled"
  kill -0 "$window_pid" || fail "the window ended"
  ;;

cli_no_game)
  # A file with the game's tweaks on a PC where THE FINALS is not installed: --apply leaves them,
  # with the reason, and fails nothing; --check then finds the PC matching.
  use_fresh_pc nogame
  deploy="$WINEPREFIX/drive_c/deploy"
  mkdir -p "$deploy"
  printf '{"format": "ZintraBoost settings", "version": 1, "tweaks_on": ["finals_gpu", "defender_exclusion", "game_dvr_off"]}' \
    >"$deploy/settings.json"
  start_program "$exe" --apply 'C:\deploy\settings.json' --report 'C:\deploy\nogame.json'
  wait_exit "$last_pid" 120
  [ "$code" = 0 ] || fail "--apply on a PC without the game exited with $code, expected 0"
  grep -q 'THE FINALS on the high-performance GPU: THE FINALS was not found' "$log" \
    || fail "the console does not say why the game's tweak was left"
  grep -q '1 changed, 0 failed, 2 left as they were.' "$log" || fail "the total does not count the game's tweaks as left"
  python3 - "$deploy/nogame.json" <<'PY' || fail "the report is not what it must be"
import json, sys
r = json.load(open(sys.argv[1], encoding="utf-8"))
assert r["exit_code"] == 0, r
assert [c["what"] for c in r["changes"]] == ["game_dvr_off"], r["changes"]
assert all(c["outcome"] == "done" for c in r["changes"]), r["changes"]
skipped = {s["what"]: s["reason"] for s in r["skipped"]}
assert skipped == {"finals_gpu": "THE FINALS was not found", "defender_exclusion": "THE FINALS was not found"}, skipped
PY
  start_program "$exe" --check 'C:\deploy\settings.json'
  wait_exit "$last_pid" 120
  [ "$code" = 0 ] || fail "--check after the apply exited with $code, expected 0: the game's tweaks count as differences"
  ;;

trust_history)
  # What will change, what did change, and the truth after a failure: the apply button's preview
  # on hover; two switches read back from the History tab by OCR; then, with a powercfg that can
  # no longer save its state, "Revert everything" names the tweak it could not put back (on the
  # status line and the debug output) and backup.json still holds that tweak's old value.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  use_fresh_pc trust
  data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/ZintraBoost"
  read -r -d '' positions < <("$probe" 900 1150 boost Boost History game_dvr_off cpu_boost_aggressive \
    'Apply all recommended (*' "$REVERT_LABEL") || true
  read -r boost_x boost_y history_x history_y dvr_x dvr_y cpu_x cpu_y apply_x apply_y revert_x revert_y \
    <<<"$(echo $positions)"
  [ -n "$revert_y" ] || fail "the layout probe did not place every item: $positions"
  # The window by OCR into $artifacts/$1.png and $1.txt.
  window_text() {
    local shot="$artifacts/$1.png"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
    convert "$shot" -colorspace Gray -level 12%,50% -negate -resize 300% png:- | tesseract - - --psm 11 2>/dev/null |
      tr -s ' \n' ' ' >"$artifacts/$1.txt"
  }
  # Reads the window again until every phrase is on it, for at most 60 seconds.
  wait_for_text() {  # page phrase...
    local page=$1 phrase missing until=$((SECONDS + 60))
    shift
    while [ "$SECONDS" -lt "$until" ]; do
      window_text "$page"
      missing=
      for phrase in "$@"; do grep -qF -- "$phrase" "$artifacts/$page.txt" || missing=$phrase; done
      [ -z "$missing" ] && return 0
      program_ended && fail "the program ended while waiting for '$missing'"
    done
    fail "'$missing' is not in the window (see $page.png, $page.txt)"
  }
  status_lines() {
    grep -a 'OutputDebugStringA "ZintraBoost status: ' "$log" | tr -d '\r' |
      sed -e 's/.*OutputDebugStringA "ZintraBoost status: //' -e 's/\\n"$//' -e 's/\\"/"/g' -e 's/\\\\/\\/g'
  }

  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  resize_window 900 1150
  wait_for_first_scan
  click_in_window "$boost_x" "$boost_y"
  wait_until_drawn "$dvr_x" "$dvr_y" "the Game DVR switch"
  # The preview shows while the mouse stays on the apply button.
  xdotool mousemove --window "$wid" "$apply_x" "$apply_y"
  wait_for_text preview "What will change" "Game Bar recording off" "Active power plan"

  click_until_status "$dvr_x" "$dvr_y"
  click_until_status "$cpu_x" "$cpu_y"
  grep -q '"cpu_boost_aggressive|' "$data/backup.json" || fail "the CPU boost switch was not backed up"
  click_in_window "$history_x" "$history_y"
  xdotool mousemove --window "$wid" 5 5
  wait_for_text history "Switch: Game Bar recording off" "Switch: CPU boost mode: Aggressive"
  grep -c 'Switch' "$data/history.jsonl" | grep -qx 2 || fail "history.jsonl does not hold the two switches"
  kill "$last_pid"
  wait "$last_pid" 2>/dev/null

  # powercfg can still answer, but every change it makes fails: its state file now lies in a
  # folder that is a file.
  : >"$WINEPREFIX/drive_c/zb-standins/blocked"
  ZB_POWERCFG_STATE='C:\zb-standins\blocked\powercfg.state' WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown the second time"
  wid=$(window_id)
  resize_window 900 1150
  # The rows, and with them the bulk buttons, come when this start's first scan has ended.
  click_in_window "$boost_x" "$boost_y"
  wait_until_drawn "$dvr_x" "$dvr_y" "the Game DVR switch after the second start"
  click_until_status "$revert_x" "$revert_y"
  expected='failed: 1 setting could not be put back: CPU boost mode: Aggressive. Its old value stays backed up; try Revert everything again.'
  status_lines | grep -qxF "$expected" || fail "no failure line naming the CPU boost mode: $(status_lines | tail -n 1)"
  xdotool mousemove --window "$wid" 5 5
  wait_for_text failure "could not be put back" "CPU boost mode"
  grep -q '"cpu_boost_aggressive|' "$data/backup.json" || fail "backup.json lost the old value of the CPU boost mode"
  grep -q '"game_dvr_off|' "$data/backup.json" && fail "Game DVR's old value is still in backup.json after its revert"
  end_fresh_pc
  ;;
tab_screens)
  # Every tab as a player sees it on a 1366 x 768 laptop: at Windows' 100 %, 150 % and 200 % scale,
  # and at 100 % with the program's own text at 200 %. One picture of the window a tab, for people
  # to look at; the case fails only when a tab cannot be reached or the window is not drawn.
  wineserver -k 2>/dev/null
  zb_display_own 1366x768 || fail "no 1366 x 768 display"
  window_picture() {  # the window's pixels, as a signature of what it shows
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -format '%#' info:
  }
  # Whether the window shows the same picture twice in a row, half a second apart: what a tab
  # reads when it opens has arrived.
  picture_settled() {
    local first
    first=$(window_picture)
    sleep 0.5
    [ "$first" = "$(window_picture)" ]
  }
  for screen in 96:100 144:100 192:100 96:200; do
    dpi=${screen%:*} text=${screen#*:}
    use_fresh_pc_at_dpi "screens-$dpi-$text" "$dpi"
    zb_wine_setup reg add 'HKCU\Software\ZintraBoost' /v TextSize /t REG_DWORD /d "$text" /f \
      || fail "could not set the text size $text"
    start_program "$exe"
    wait_until_shown || fail "the window was not shown at $dpi DPI, text $text %"
    wid=$(window_id)
    wait_for_first_scan
    xdotool windowfocus "$wid"
    wait_for 10 "the window did not take the keyboard focus" has_focus
    scale=$((dpi * 100 / 96))
    for tab in overview boost cleanup finals startup history; do
      wait_for 30 "the $tab tab did not settle at $dpi DPI, text $text %" picture_settled
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
        "$artifacts/tab-$tab-scale$scale-text$text.png"
      before=$(window_picture)
      xdotool key ctrl+Tab
      tab_changed() { [ "$(window_picture)" != "$before" ]; }
      wait_for 10 "Ctrl+Tab did not leave the $tab tab at $dpi DPI, text $text %" tab_changed
    done
    end_fresh_pc
  done
  ;;
what_will_change)
  # On a 1366 x 768 screen at 150 %, the Boost tab's "What will change" list, once open, scrolls
  # with the tweaks: the last switch, below the list, is scrolled to and switched.
  probe="${ZB_LAYOUT_PROBE:-$(dirname "$exe")/../native/layout_probe}"
  [ -x "$probe" ] || fail "no layout probe at $probe (build the native-tests preset first)"
  wineserver -k 2>/dev/null
  zb_display_own 1366x768 || fail "no 1366 x 768 display"
  use_fresh_pc_at_dpi what-will-change 144
  WINEDEBUG=-all,warn+seh start_program "$exe"
  wait_until_shown || fail "the window was not shown"
  wid=$(window_id)
  wait_for_first_scan
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  read -r -d '' positions < <("$probe" --scale 1.5 "$WIDTH" "$HEIGHT" boost Boost 'rect:What will change' \
    scroll-end 'rect:transparency_off') || true
  read -r boost_x boost_y header_l header_t header_r header_b switch_l switch_t switch_r switch_b <<<"$(echo $positions)"
  [ -n "$switch_b" ] || fail "the layout probe did not place the tab, the list and a switch: $positions"
  echo "window ${WIDTH}x$HEIGHT at $X,$Y; probe: $positions"
  header_x=$((header_l + 100))  # on its label: the header is as wide as the window
  header_y=$(((header_t + header_b) / 2))
  # The switches' track beside the knob: on the right while a switch is off, on the left while on.
  off_x=$((switch_r - 8))
  on_x=$((switch_l + 8))
  # The picture of a box of the window, "x y width height", as a signature that changes with it.
  box_signature() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage -format '%#' info:
  }
  differs_from() { [ "$(box_signature "$2" "$3" "$4" "$5")" != "$1" ]; }
  # The middle of the lowest switch in the window whose track has the colour $2 in column $1, as
  # "y", or nothing: the lowest run of that colour in the column as high as half a switch (a
  # separator's gray is one or two rows).
  lowest_switch() {  # column colour
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -root -silent | convert xwd:- -crop "1x$HEIGHT+$((X + $1))+$Y" +repage \
      -fuzz 3% -fill white -opaque "$2" -fill black +opaque white txt:- |
      awk -F'[,:]' -v tall=$(((switch_b - switch_t) / 2)) '
        /#FFFFFF/ { y = $2 + 0; if (y != last + 1) start = y; last = y; if (last - start + 1 >= tall) found = int((start + last) / 2) }
        END { if (found) print found }'
  }
  # The end of the tab is reached when the lowest switch that is off stays where it is.
  at_the_end() {
    local now
    now=$(lowest_switch "$off_x" 'rgb(70,70,70)')
    [ -n "$now" ] && [ "$now" = "${last_seen:-}" ] && [ "$now" -gt $((HEIGHT / 2)) ] && return 0
    last_seen=$now
    return 1
  }
  click_in_window "$boost_x" "$boost_y"
  wait_until_drawn "$header_x" "$header_y" "the What will change header"
  below_header="0 $((header_b + 4)) $WIDTH $((HEIGHT - header_b - 80))"
  closed=$(box_signature $below_header)
  click_in_window "$header_x" "$header_y"
  wait_for 30 "the list did not open" differs_from "$closed" $below_header
  screenshot what-will-change-open
  # The wheel over the scroll area, to its end, where the last switch is.
  xdotool mousemove --window "$wid" "$((WIDTH / 2))" "$((header_b + 60))"
  xdotool click --repeat 120 --delay 15 5
  xdotool mousemove --window "$wid" 2 2  # off the rows: no title's tooltip over the switch
  wait_for 30 "the end of the tab, its last switch off" at_the_end
  switch_y=$last_seen
  echo "the last switch is at $off_x,$switch_y"
  screenshot what-will-change-scrolled
  click_until_status "$((switch_l + 20))" "$switch_y"
  switched_on() { [ "$(lowest_switch "$on_x" 'rgb(0,160,70)')" = "$switch_y" ]; }
  wait_for 30 "the switch below the list did not switch on" switched_on
  screenshot what-will-change-switched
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

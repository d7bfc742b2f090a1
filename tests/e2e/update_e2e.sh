#!/usr/bin/env bash
# End-to-end checks of the self-updater: the real ZintraBoost.exe under Wine against a loopback
# HTTPS update server (tests/e2e/update_server.py) whose certificate comes from a test CA that only
# this case's fresh Wine prefix trusts. Releases are made and signed with scripts/make_release.py
# and the test build's throwaway release key, whose public half EXE was built with.
#   swap       an offered newer version, correctly signed, is downloaded, verified and swapped in;
#              the new program starts with --after-update, shows the update notice and deletes the
#              old file
#   refusals   an unsigned release, one signed by another key, one whose version.json was changed
#              after signing, a correctly signed older release, a wrong hash, a short file, a bad
#              file name, a 404, a redirect loop, a redirect to plain http and a server that
#              trickles its answer past the request's deadline each leave the program's folder
#              byte for byte unchanged and show their message
#   off        the program built without release keys makes no request at all, even with a
#              signed newer release on its server, and changes nothing
# The program's status lines are read from its debug output (Wine's "seh" warnings).
# Usage: update_e2e.sh CASE EXE TRUST_TOOL ARTIFACT_DIR RELEASE_KEY KEYLESS_EXE
set -u
case_name=$1
exe=$2
trust_tool=$3
artifacts=$4
release_key=$5
keyless_exe=$6
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

source "$here/../wine/prefix.sh"
source "$here/display.sh"
source "$here/process.sh"
source "$here/test_pki.sh"
zb_display_ready || exit 1
zb_fresh_prefix "$(cd "$(dirname "$exe")" && pwd)/wineprefix-update-$case_name" || exit 1
mkdir -p "$artifacts"
work="$artifacts/update-$case_name"
rm -rf "$work"
mkdir -p "$work/pki" "$work/site"
log="$work/program.log"
server_log="$work/server.log"
: >"$log"
: >"$server_log"
server_pid=

TITLE='Zintra Boost v0.10.0'
app="$WINEPREFIX/drive_c/zbapp"

cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  zb_display_stop
  rm -rf "$ZB_WINEPREFIX"
}
trap cleanup EXIT

fail() {
  echo "FAIL (update $case_name): $*"
  echo "--- program's update lines:"; update_lines
  echo "--- server log:"; cat "$server_log"
  exit 1
}

# The program's published update statuses, in order ("Checking", "Failed: <message>", ...).
update_lines() {
  grep -a 'OutputDebugStringA "ZintraBoost updater: ' "$log" | tr -d '\r' |
    sed -e 's/.*OutputDebugStringA "ZintraBoost updater: //' -e 's/\\n"$//' -e 's/\\"/"/g' -e 's/\\\\/\\/g'
}

# Waits up to $2 seconds for an update line starting with $1; prints it.
wait_for_line() {
  local i line
  for i in $(seq 1 $(($2 * 10))); do
    line=$(update_lines | grep -F -- "$1" | head -n 1)
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The test CA and a certificate for 127.0.0.1 and localhost signed by it; the prefix trusts the CA.
make_pki() {
  zb_make_test_pki "$work/pki" || fail "could not make the test certificates"
  "$ZB_WINE" "$trust_tool" "$(winepath -w "$work/pki/ca.der" 2>/dev/null)" >>"$log" 2>&1 || fail "the prefix did not take the CA"
}

start_server() {
  port=$(zb_free_port)
  plain_port=$(zb_free_port)
  python3 "$here/update_server.py" "$port" "$plain_port" "$work/pki/server.pem" "$work/pki/server.key" \
    "$work/site" "$server_log" 400 &
  server_pid=$!
  for i in $(seq 1 50); do
    grep -q '^ready$' "$server_log" && return 0
    sleep 0.1
  done
  fail "the update server did not start"
}

install_program() {  # [exe]
  rm -rf "$app"
  mkdir -p "$app"
  cp "${1:-$exe}" "$app/ZintraBoost.exe"
}

# A signed release of $work/offered.exe in a case folder of the server.
make_release() {  # case-folder [make_release options]
  local folder=$1
  shift
  python3 "$repo/scripts/make_release.py" "$work/offered.exe" "$work/site/$folder" --key "$release_key" "$@" \
    >/dev/null || fail "make_release failed for $folder"
}

# Signs a file again with the release key, as a publisher does after editing version.json.
sign_again() {
  python3 "$repo/scripts/make_release.py" sign "$release_key" "$1" || fail "could not sign $1"
}

# Points the program at one case folder of the server.
use_site() {
  zb_set_update_server "https://localhost:$port/$1" || fail "could not set the update server"
}

folder_state() {
  (cd "$app" && find . -type f -exec sha256sum {} + | sort)
}

# When Wine could not start the program (Wine now and then fails to load a process, or to give it its
# desktop, on a loaded machine), it is started once more.
start_program() {
  local i
  WINEDEBUG=-all,warn+seh "$ZB_WINE" "$app/ZintraBoost.exe" >>"$log" 2>&1 &
  program_pid=$!
  for i in $(seq 1 30); do
    [ -n "$(update_lines)" ] && return 0
    if ! kill -0 "$program_pid" 2>/dev/null && zb_wine_start_failed "$log"; then
      WINEDEBUG=-all,warn+seh "$ZB_WINE" "$app/ZintraBoost.exe" >>"$log" 2>&1 &
      program_pid=$!
      return 0
    fi
    sleep 0.1
  done
}

# Ends the program; the next start finds the single-instance mutex free again.
stop_program() {
  local i
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  for i in $(seq 1 50); do
    ps -eo args | grep -q '[z]bapp.ZintraBoost' || return 0
    sleep 0.1
  done
  fail "the program did not end"
}

# Pixels of the status green (0, 220, 90) in the window rows between $1 and $2.
green_pixels_in_rows() {
  local wid
  wid=$(xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || { echo 0; return; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xwd -root -silent | convert xwd:- -crop "${WIDTH}x$(($2 - $1))+${X}+$((Y + $1))" +repage \
    -fuzz 12% -fill white -opaque 'rgb(0,220,90)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

zb_keep_wine_server || fail "no Wine server"
make_pki
start_server
install_program

case "$case_name" in
swap)
  # The offered build: this program with a marker appended (a PE file runs with trailing data),
  # so that the swapped-in file can be told from the running one.
  cp "$exe" "$work/offered.exe"
  printf 'ZB-E2E-OFFERED-BUILD' >>"$work/offered.exe"
  make_release swap --version 0.10.1
  # Once the executable was fetched, the server offers the running version: the restarted program
  # is up to date.
  printf '{"version": "0.10.0", "file": "none.exe", "sha256": "%s"}\n' "$(printf '0%.0s' $(seq 64))" \
    >"$work/site/swap/after.json"
  sign_again "$work/site/swap/after.json"
  use_site swap
  original=$(sha256sum "$app/ZintraBoost.exe" | cut -d' ' -f1)

  start_program
  old_pid=$program_pid
  wait_for_line "Ready: 0.10.1" 60 >/dev/null || fail "no Ready within 60 s"
  wait_exit "$old_pid" 10
  [ "$code" = 0 ] || fail "the updated instance did not end with exit code 0 (got $code)"
  # The new instance waited for the mutex, opened its window, checked again and found itself current.
  wait_for_line "UpToDate" 60 >/dev/null || fail "the restarted program did not check again"
  for i in $(seq 1 100); do
    xdotool search --onlyvisible --name "^${TITLE}\$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  xwd -root -silent | convert xwd:- "$work/after-update.png"
  for i in $(seq 1 50); do [ -e "$app/ZintraBoost.old.exe" ] || break; sleep 0.1; done

  [ "$(sha256sum "$app/ZintraBoost.exe" | cut -d' ' -f1)" = "$(sha256sum "$work/offered.exe" | cut -d' ' -f1)" ] ||
    fail "ZintraBoost.exe is not the offered build"
  [ "$(sha256sum "$work/offered.exe" | cut -d' ' -f1)" != "$original" ] || fail "the offered build equals the old one"
  [ ! -e "$app/ZintraBoost.old.exe" ] || fail "the new instance did not delete ZintraBoost.old.exe"
  [ ! -e "$app/ZintraBoost.new.exe" ] || fail "ZintraBoost.new.exe was left behind"
  ps -eo args | grep -q '[Z]intraBoost.exe.*--after-update' || fail "no running program was started with --after-update"
  notice=$(green_pixels_in_rows 75 130)
  echo "green pixels of the update notice: $notice"
  [ "$notice" -gt 300 ] || fail "no green \"Updated to v...\" row ($notice pixels)"

  # What the server saw: the manifest with the time, the file without a query, the user agent.
  grep -Eq '^https /swap/version\.json\?t=[0-9]{10,} ZintraBoost/0\.10\.0$' "$server_log" || fail "no manifest request with t="
  [ "$(grep -c '^https /swap/ZintraBoost-0.10.1.exe ZintraBoost/0.10.0$' "$server_log")" = 1 ] ||
    fail "the executable was not fetched exactly once, without a query"
  ;;
refusals)
  set_manifest_field() {  # case-folder field value
    python3 - "$work/site/$1/version.json" "$2" "$3" <<'PY'
import json, sys
path, field, value = sys.argv[1:4]
manifest = json.load(open(path))
manifest[field] = value
json.dump(manifest, open(path, "w"))
PY
  }
  cp "$exe" "$work/offered.exe"
  printf 'ZB-E2E-OFFERED-BUILD' >>"$work/offered.exe"

  # Releases that are not signed with the built-in key.
  make_release unsigned --version 0.10.1
  rm "$work/site/unsigned/version.json.sig"
  other_key="$work/other_key.pem"
  python3 "$repo/scripts/make_release.py" new-key "$other_key" >/dev/null 2>&1 || fail "could not make another key"
  python3 "$repo/scripts/make_release.py" "$work/offered.exe" "$work/site/other_key" --key "$other_key" \
    --version 0.10.1 >/dev/null || fail "make_release failed for other_key"
  make_release changed --version 0.10.1
  set_manifest_field changed version 0.10.2
  # A correctly signed release that is older than the running program, served again.
  make_release older --version 0.9.9

  # Releases signed correctly that fail the other checks; a publisher who edits version.json signs
  # it again.
  make_release wrong_hash --version 0.10.1
  set_manifest_field wrong_hash sha256 "$(printf 'x' | sha256sum | cut -d' ' -f1)"
  sign_again "$work/site/wrong_hash/version.json"
  head -c 1048575 "$work/offered.exe" >"$work/short.exe"
  python3 "$repo/scripts/make_release.py" "$work/short.exe" "$work/site/short" --key "$release_key" \
    --version 0.10.1 >/dev/null || fail "make_release failed for short"
  make_release bad_name --version 0.10.1
  set_manifest_field bad_name file "..\\ZintraBoost-0.10.1.exe"
  sign_again "$work/site/bad_name/version.json"
  make_release missing --version 0.10.1
  rm "$work/site/missing/ZintraBoost-0.10.1.exe"
  make_release plain --version 0.10.1
  # loop/ needs no files: every request there is redirected to itself.

  # Each case with the status the check ends in: "Failed: " and the message the program must show
  # after "Update check: " (a prefix of it, or all of it with "exact"), or "UpToDate".
  base="https://localhost:$port"
  expect_end() {  # case expected-line [exact]
    local folder=$1 expected=$2 line before after
    use_site "$folder"
    before=$(folder_state)
    : >"$log"
    start_program
    for i in $(seq 1 900); do
      line=$(update_lines | grep -E '^(Failed: |UpToDate)' | head -n 1)
      [ -n "$line" ] && break
      sleep 0.1
    done
    [ -n "$line" ] || fail "$folder: the check did not end within 90 s"
    sleep 1
    xwd -root -silent | convert xwd:- "$work/$folder.png"
    stop_program
    after=$(folder_state)
    echo "$folder: $line"
    case "$line" in
      "$expected") ;;
      "$expected"*) [ "${3:-}" = exact ] && fail "$folder: expected exactly '$expected', got '$line'" ;;
      *) fail "$folder: expected '$expected', got '$line'" ;;
    esac
    [ "$before" = "$after" ] || fail "$folder: the program's folder changed: $(diff <(echo "$before") <(echo "$after"))"
  }
  # Nothing of an untrusted or old manifest was acted on: its executable was never fetched.
  no_download() {
    grep -q "^https /$1/ZintraBoost" "$server_log" && fail "$1: the executable was requested"
    true
  }
  expect() {  # case expected-message-prefix
    expect_end "$1" "Failed: $2"
  }
  expect unsigned "the update is not signed by Zintra Boost ($base/unsigned/version.json.sig?t="
  grep -q 'version.json.sig?t=[0-9]*: status code 404)$' <(update_lines) || fail "unsigned: the message does not say why"
  expect_end other_key "Failed: the update is not signed by Zintra Boost" exact
  expect_end changed "Failed: the update is not signed by Zintra Boost" exact
  expect_end older "UpToDate" exact
  for folder in unsigned other_key changed older; do no_download "$folder"; done
  expect wrong_hash "download check failed (hash mismatch), nothing was changed"
  expect short "download is not a valid exe, nothing was changed"
  expect bad_name "bad file name in version.json"
  grep -q '^https /bad_name/ZintraBoost' "$server_log" && fail "bad_name: the file was requested"
  expect missing "$base/missing/ZintraBoost-0.10.1.exe: status code 404"
  expect loop "could not reach the update server ($base/loop/version.json?t="
  grep -q 'too many redirects' <(update_lines) || fail "loop: the message does not name the redirects"
  [ "$(grep -c '^https /loop/' "$server_log")" = 6 ] || fail "loop: expected 6 requests (5 redirects followed)"
  expect plain "$base/plain/ZintraBoost-0.10.1.exe: refused a redirect to a non-https address: http://127.0.0.1:$plain_port/"
  # A server that sends version.json a byte at a time and never stalls long enough for WinHTTP's
  # own time-outs: the whole request's deadline (60 s) ends the check, long before the answer
  # would have ended (two minutes; expect_end waits 90 s).
  expect trickle "could not reach the update server ($base/trickle/version.json?t="
  grep -q '^http ' "$server_log" && fail "a request arrived over plain http"
  ;;
off)
  # The program as built without release keys, with a correctly signed newer release on its server.
  install_program "$keyless_exe"
  cp "$exe" "$work/offered.exe"
  make_release off --version 0.10.1
  use_site off
  before=$(folder_state)
  start_program
  wait_for_line "Off" 60 >/dev/null || fail "the program did not say that its updates are off"
  for i in $(seq 1 100); do
    xdotool search --onlyvisible --name "^${TITLE}\$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 3
  xwd -root -silent | convert xwd:- "$work/off.png"
  stop_program
  [ "$(update_lines)" = "Off" ] || fail "the program published more than Off: $(update_lines | tr '\n' '|')"
  grep -q '^https\|^http ' "$server_log" && fail "the program made a request: $(grep '^http' "$server_log")"
  [ "$before" = "$(folder_state)" ] || fail "the program's folder changed"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS (update $case_name)"

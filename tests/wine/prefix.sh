# Sourced by the scripts that run Windows programs: the test Wine prefix and its environment.
# The prefix lives in the build tree and is made once (wineboot takes a few seconds).
zb_repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX="${ZB_WINEPREFIX:-$zb_repo_root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export ZB_WINE=/usr/lib/wine/wine64

# Test prefixes give the program an update server address that it refuses (not https), so that no
# test run talks to any server: the update row shows the short failure "... is not https: none".
# A test of the updater sets its own address.
ZB_NO_UPDATE_SERVER='none'

# What a program's output says when Wine could not start it: Wine's loader found none of its DLLs,
# or CreateWindow had no desktop to put the window on (error 1400). None of the program's own work
# has run then.
ZB_WINE_START_FAILED='^wine: could not load\|could not create the window (error 1400)'

# True when the program's log shows that Wine could not start it. It then prints the line that
# says so, and that the caller starts the program once more.
zb_wine_start_failed() {
  local line
  line=$(grep -m 1 "$ZB_WINE_START_FAILED" "$1" | tr -d '\r')
  [ -n "$line" ] || return 1
  echo "Wine could not start the program ($line): starting it again"
}

# Makes the prefix once, and checks that Wine can start a program in it: a wineboot that fails
# part-way leaves a prefix where every program start ends with "could not load kernel32.dll".
# Such a prefix is made again. A checked prefix carries a mark, so the check runs once.
zb_prefix_ready() {
  [ -f "$WINEPREFIX/.zb-checked" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    local try
    for try in 1 2 3; do
      [ -f "$WINEPREFIX/.zb-checked" ] && exit 0
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$ZB_WINE" wineboot -i >/dev/null 2>&1 || true
        zb_set_update_server "$ZB_NO_UPDATE_SERVER"
      fi
      if [ -f "$(zb_system32)/kernel32.dll" ] && "$ZB_WINE" cmd /c exit </dev/null >/dev/null 2>&1; then
        wineserver -w
        touch "$WINEPREFIX/.zb-checked"
        exit 0
      fi
      echo "Wine cannot start programs in $WINEPREFIX (try $try): making it again" >&2
      wineserver -k 2>/dev/null
      rm -rf "$WINEPREFIX"
    done
    echo "Wine cannot make a working prefix at $WINEPREFIX" >&2
    exit 1
  ) 9>"$WINEPREFIX.lock"
}

# A fresh PC for one test: a copy of a checked, untouched prefix (build/wineprefix-template) at $1,
# which becomes the prefix of this shell. A copy takes half a second where wineboot takes seven.
zb_fresh_prefix() {
  local template="$zb_repo_root/build/wineprefix-template"
  (WINEPREFIX="$template" && zb_prefix_ready) || return 1
  rm -rf "$1" "$1.lock"
  cp -a "$template" "$1"
  export ZB_WINEPREFIX="$1" WINEPREFIX="$1"
}

# Runs a Wine console tool that sets up the test PC (reg, regedit), quietly. Wine now and then fails
# a process start on a loaded machine, so the tool is tried up to three times; when it still fails,
# its output goes to stderr. Its output goes to a file, never a pipe: a Wine service it starts
# would keep a pipe open.
zb_wine_setup() {
  local out try
  out=$(mktemp)
  for try in 1 2 3; do
    if "$ZB_WINE" "$@" </dev/null >"$out" 2>&1; then
      rm -f "$out"
      return 0
    fi
    sleep 1
  done
  echo "Wine could not run '$*' in $WINEPREFIX:" >&2
  cat "$out" >&2
  rm -f "$out"
  return 1
}

# The program's update server setting (HKLM\SOFTWARE\ZintraBoost UpdateServer) in the prefix.
zb_set_update_server() {
  zb_wine_setup reg add 'HKLM\SOFTWARE\ZintraBoost' /v UpdateServer /t REG_SZ /d "$1" /f
}

# The prefix's Windows system folder on the Linux side.
zb_system32() {
  echo "$WINEPREFIX/drive_c/windows/system32"
}

# Ends any Wine server of the prefix and starts one that stays until it is ended (wineserver -k):
# a server with no programs left ends a few seconds later, and a program started just then can meet
# a server that is going away. A new server gives up while another runs for the prefix (one that
# the build's test listing left, or one still ending), so that one is ended and waited for first.
zb_keep_wine_server() {
  wineserver -k 2>/dev/null
  wineserver -w
  wineserver -p && return 0
  echo "could not start a Wine server for $WINEPREFIX" >&2
  return 1
}

# Keeps one Wine server running for a whole test run and starts Wine's background services once,
# with their output going nowhere: a service started by a test program would inherit the test's
# output pipe and keep the test runner waiting for it to close. zb_wine_session_stop ends both.
zb_wine_session_start() {
  zb_keep_wine_server || return 1
  "$ZB_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

zb_wine_session_stop() {
  wineserver -k 2>/dev/null || true
}

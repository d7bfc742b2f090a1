# Sourced by the scripts that show windows: uses $DISPLAY when there is one, otherwise starts a
# virtual display for as long as the script runs.
zb_display_ready() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  zb_start_xvfb 1600x1200 90 150
}

# Starts a virtual display with the screen size $1 on the first free display number from $2 to $3.
zb_start_xvfb() {
  local n i
  for n in $(seq "$2" "$3"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  zb_xvfb_pid=$!
  export DISPLAY=":$n"
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "could not start a virtual display of $1" >&2
  return 1
}

zb_display_stop() {
  if [ -n "${zb_xvfb_pid:-}" ]; then
    kill "$zb_xvfb_pid" 2>/dev/null
    wait "$zb_xvfb_pid" 2>/dev/null || true
    zb_xvfb_pid=
  fi
}

# One display and one Wine server (tests/wine/prefix.sh sourced first) for a whole run, both ended
# when the calling script exits. The display comes first, so that Wine's desktop process starts on
# it; with the server kept running a program start costs a fraction of a second.
zb_gui_session_start() {
  zb_display_ready
  zb_wine_session_start
  trap 'zb_wine_session_stop; zb_display_stop' EXIT
}

# A virtual display of its own with the screen size $1 (such as 1366x768), in place of the one in
# use, for as long as the script runs (zb_display_stop ends it). Start the Wine server after it.
zb_display_own() {
  zb_display_stop
  unset DISPLAY
  zb_start_xvfb "$1" 151 210
}

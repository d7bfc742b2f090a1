# Sourced by the scripts that show windows: uses $DISPLAY when there is one, otherwise starts a
# virtual display for as long as the script runs.
zb_display_ready() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n
  for n in $(seq 90 150); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  zb_xvfb_pid=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "could not start a virtual display" >&2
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

#!/usr/bin/env bash
# Installs what is missing, builds ZintraBoost.exe and starts it under Wine. With no display it
# starts a virtual one, saves a screenshot to build/screenshots/zintraboost.png and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target ZintraBoost

export ZB_WINEPREFIX="${ZB_WINEPREFIX:-$PWD/build/wineprefix-run}"
source tests/wine/prefix.sh
zb_prefix_ready
exe=build/windows/ZintraBoost.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$ZB_WINE" "$exe" "$@"
fi

source tests/e2e/display.sh
zb_display_ready
"$ZB_WINE" "$exe" "$@" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true; zb_display_stop' EXIT
wid=
for i in $(seq 1 300); do
  wid=$(xdotool search --name '^Zintra Boost v0.10.0$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "ZintraBoost.exe showed no window" >&2; exit 1; }
sleep 2
# The window itself: it opens centred on the virtual screen, wherever that puts it.
eval "$(xdotool getwindowgeometry --shell "$wid")"
mkdir -p build/screenshots
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage build/screenshots/zintraboost.png
echo "No display: ran ZintraBoost.exe on a virtual one; screenshot in build/screenshots/zintraboost.png"

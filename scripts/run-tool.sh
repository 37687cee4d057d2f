#!/usr/bin/env bash
# Sets up, builds and starts the tool under Wine on a screen. Without a
# display it starts a virtual one (Xvfb) and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
export VORN_WINE_MODE=desktop
source "$root/scripts/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:${VORN_XVFB_DISPLAY:-57}
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  echo "run-tool: no DISPLAY; the tool runs on the virtual screen $DISPLAY" \
       "(screenshot: import -display $DISPLAY -window root shot.png)"
fi
vorn_wine_prepare
cd "${VORN_BUILD_DIR:-$root/build}/bin"
exec "$WINE" VORN_Parm707KT05_RB37Tool.exe "$@"

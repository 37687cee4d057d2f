#!/usr/bin/env bash
# Sets up, builds and starts the tool under Wine on a screen.
#   scripts/run-tool.sh                      with the simulated module on COM7
#   scripts/run-tool.sh --port /dev/ttyUSB0  with a real module, as COM3
#                       [--com N]            (the COM number to map it to)
# Without a display it starts a virtual one (Xvfb) and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
device=""
com=""
while [ $# -gt 0 ]; do
  case "$1" in
    --port) device=$2; shift 2 ;;
    --com) com=$2; shift 2 ;;
    *) echo "usage: run-tool.sh [--port DEVICE [--com N]]" >&2; exit 2 ;;
  esac
done

"$root/scripts/build.sh"
export VORN_WINE_MODE=desktop
source "$root/scripts/wine-env.sh"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:${VORN_XVFB_DISPLAY:-57}
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    # The virtual screen this script started ends with it.
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || { echo "run-tool: the virtual screen $DISPLAY did not start" >&2; exit 1; }
  fi
  echo "run-tool: no DISPLAY; the tool runs on the virtual screen $DISPLAY" \
       "(screenshot: import -display $DISPLAY -window root shot.png)"
fi
vorn_wine_prepare

if [ -n "$device" ]; then
  # A real module: its device file becomes COM<N> of the desktop prefix.
  com=${com:-3}
  [ -e "$device" ] || { echo "run-tool: no such device: $device" >&2; exit 1; }
  ln -sfn "$device" "$WINEPREFIX/dosdevices/com$com"
  vorn_wine_reg_file "Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]
\"COM$com\"=\"$(printf '%s' "$device" | sed 's/\\/\\\\/g')\"

[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]
\"\\\\Device\\\\Serial$((com - 1))\"=\"COM$com\"
"
  echo "run-tool: $device is COM$com; pick it in the port list"
else
  # The simulated module lives as long as this process (the tool, after exec).
  "$root/scripts/sim-start.sh" --com "${com:-7}" --watch-pid $$ --pace
  echo "run-tool: the simulated module is COM${com:-7}; pick it in the port list"
fi

cd "${VORN_BUILD_DIR:-$root/build}/bin"
# Not exec: this shell stays to stop the virtual screen (and, through
# --watch-pid, the simulator) when the tool exits.
"$WINE" VORN_Parm707KT05_RB37Tool.exe

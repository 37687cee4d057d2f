#!/usr/bin/env bash
# Photographs the real tool for the README, on a virtual screen (Xvfb):
#   main-window-connected.png          connected, on the parameter page (English)
#   main-window-connected-chinese.png  the same with "Language" = "CHS"
#   main-window-maximised.png          connected and maximised (English)
#   main-window-maximised-chinese.png  the same in Chinese
#   firmware-page-after-download.png   the firmware page after a download of a
#                                      generated 64 KiB image (English)
#   realtime-page-live.png             the realtime page live on the simulator's
#                                      walking target, the lamp red (English)
#   data-page-after-capture.png        the data page after a 20 s capture of
#                                      range gate 4 (English)
#   threshold-calculation-done.png     "Calculate Threshold" at 100 % on the
#                                      simulator's constant energy (English)
#   scripts/screenshots.sh [output folder]        (default: docs/images)
# A copy of the tool runs in a folder and a Wine prefix of its own
# (<build>/screenshots, <build>/wine/screenshots) against a simulator of its
# own (COM27 unless VORN_SHOT_COM says otherwise, paced at the baud rate), so
# the user's tool, its settings and the tests are left alone. tool_driver
# clicks as a user would.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/docs/images}" && cd "${1:-$root/docs/images}" && pwd)

"$root/scripts/build.sh"
build=$(cd "${VORN_BUILD_DIR:-$root/build}" && pwd)
export VORN_BUILD_DIR=$build VORN_WINE_MODE=screenshots
source "$root/scripts/wine-env.sh"

com=${VORN_SHOT_COM:-27}
sim_args=(--com "$com" --control-port "$((47100 + com))" --state-dir "$build/sim/screenshots-com$com")
work=$build/screenshots
tool_dir=$work/tool

display=""
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "screenshots: no free X display number in 70-99" >&2; exit 1; }

xvfb=""
tool=""
cleanup() {
  [ -n "$tool" ] && kill "$tool" 2>/dev/null || true
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$root/scripts/sim-stop.sh" "${sim_args[@]}" >/dev/null 2>&1 || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "screenshots: Xvfb did not start on $display" >&2; exit 1; }

vorn_wine_prepare
# Windows on a Wine desktop of the screen's size: Wine draws their frames and
# maximises them itself, which it does not on an X screen without a window
# manager.
vorn_wine_reg_file 'Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Screenshots"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Screenshots"="1024x768"
'
"$root/scripts/sim-start.sh" "${sim_args[@]}" --sim "$build/bin/radar-sim" --lifetime 900 --pace >/dev/null

# The tool as it is installed: what the zip holds.
rm -rf "$work"
cmake --install "$build" --prefix "$tool_dir" >/dev/null
# On the prefix's drive C:, so the picture shows a short path.
head -c 65536 < <(yes 'radar module demo firmware image') > "$WINEPREFIX/drive_c/demo-firmware.bin"
image_win='C:\demo-firmware.bin'

drive() { "$WINE" "$build/bin/tool_driver.exe" "$@" </dev/null; }

# $1: "Language" setting; starts the tool with fresh settings.
start_tool() {
  cat > "$tool_dir/appConfig.xml" <<EOF
<?xml version="1.0" encoding="utf-8"?>
<AppConfig Language="$1" BaudRate="115200">
  <Download DownloadFilePath="$image_win"/>
  <DataProcess ScanTime="20" SaveFilePath="C:\\SaveData"/>
</AppConfig>
EOF
  (cd "$tool_dir" && exec "$WINE" VORN_Parm707KT05_RB37Tool.exe </dev/null >/dev/null 2>&1) &
  tool=$!
  drive wait-main 60000
  drive choose "COM$com"
}

stop_tool() {
  drive close 20000
  wait "$tool" || true
  tool=""
}

# $1: file name in the output folder; the main window's client area.
shoot() {
  local area
  sleep 1   # let the last repaint reach the screen
  area=$(drive rect | tr -d '\r')
  import -window root -crop "$area" +repage "$out/$1"
  echo "$out/$1"
}

for language in ENG CHS; do
  start_tool "$language"
  drive click 1103                  # Connect
  drive wait-text "SN:"             # the version label of a connected module
  suffix=""
  [ "$language" = ENG ] || suffix=-chinese
  shoot main-window-connected$suffix.png
  drive maximize
  shoot main-window-maximised$suffix.png
  stop_tool
done

start_tool ENG
drive click 1103                    # Connect
drive wait-text "SN:"
"$root/scripts/sim-ctl.sh" "${sim_args[@]}" scene walk >/dev/null   # absent 4 s, then walking in
drive click 1188                    # "Realtime Data": the show starts
drive wait-text "Target Range:"
sleep 14                            # the walk in, and its presence behind the curve
drive wait-checked 3001 20000       # the lamp red: a target is there
shoot realtime-page-live.png
stop_tool

# $1: file name in the output folder; the shown threshold calculation dialog.
shoot_dialog() {
  local area
  sleep 1
  area=$(drive dialog-rect | tr -d '\r')
  import -window root -crop "$area" +repage "$out/$1"
  echo "$out/$1"
}

start_tool ENG
drive click 1103                    # Connect
drive wait-text "SN:"
"$root/scripts/sim-ctl.sh" "${sim_args[@]}" scene constant 1000 >/dev/null
"$root/scripts/sim-ctl.sh" "${sim_args[@]}" config framerate 100 >/dev/null
drive click 1188                    # "Realtime Data": the show starts
drive wait-text "Target Range:"
drive click 3004                    # "Calc. Thres."
drive wait-button 1 30000           # OK: the 200 frames are in
shoot_dialog threshold-calculation-done.png
drive click 2                       # Cancel
stop_tool

start_tool ENG
drive click 1190                    # the firmware page
drive click "Get FW Info"
drive wait-enabled 30000
drive wait-text "Device ID: 0x"
drive choose App1
drive click Download
drive wait-enabled 120000
drive wait-text "Download successful"
shoot firmware-page-after-download.png
stop_tool

start_tool ENG
drive click 1103                    # Connect
drive wait-text "SN:"
drive click 1189                    # the data page
drive choose 4                      # range gate 4
drive click "Capture Data"
drive wait-text "Stop Capture"
drive wait-no-text "Stop Capture" 60000   # 200 frames at 10 a second
shoot data-page-after-capture.png
stop_tool

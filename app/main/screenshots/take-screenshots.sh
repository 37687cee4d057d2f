#!/usr/bin/env bash
# Photographs the tool's main window in English and in Chinese, at its first
# size and maximised (with --firmware also the firmware page, maximised and
# restored again). The tool runs in a Wine virtual desktop on a virtual X
# display, so that Wine itself draws the frame and maximises the window.
#   app/main/screenshots/take-screenshots.sh <build dir> [output folder] [--firmware]
# Needs Xvfb and ImageMagick's import. The tool's appConfig.xml in
# <build dir>/bin is put back as it was.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:?build directory}" && pwd)
out=${2:-$root/docs/images}
firmware=${3:-}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=$build/bin
cmake --build "$build" --target window_command VORN_Parm707KT05_RB37Tool >/dev/null

export VORN_BUILD_DIR=$build VORN_WINE_MODE=desktop
source "$root/scripts/wine-env.sh"
export DISPLAY=:${VORN_SHOT_DISPLAY:-58}
desktop=shots
screen=1024x680
Xvfb "$DISPLAY" -screen 0 ${screen}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
config=$bin/appConfig.xml
saved=$(mktemp)
had_config=0
if [ -f "$config" ]; then cp "$config" "$saved"; had_config=1; fi
cleanup() {
  if [ "$had_config" = 1 ]; then cp "$saved" "$config"; else rm -f "$config"; fi
  rm -f "$saved"
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
vorn_wine_prepare

drive() { (cd "$bin" && "$WINE" window_command.exe --desktop "$desktop" "$@" | tr -d '\r'); }
shot() {   # shot <file> [x y w h]
  if [ $# -gt 1 ]; then
    import -window root -crop "$4x$5+$2+$3" +repage "$1"
  else
    import -window root "$1"
  fi
  echo "$1"
}

for lang in ENG CHS; do
  suffix=$(echo "$lang" | tr 'A-Z' 'a-z')
  printf '<?xml version="1.0"?>\n<AppConfig Language="%s" />\n' "$lang" > "$config"
  # The first start makes the desktop; its explorer lives until the display goes.
  (cd "$bin" && exec "$WINE" explorer /desktop=$desktop,$screen VORN_Parm707KT05_RB37Tool.exe) &
  drive wait
  sleep 2
  shot "$out/main-window-$suffix.png" $(drive rect)
  drive maximize
  sleep 2
  shot "$out/main-window-maximised-$suffix.png"
  if [ "$firmware" = --firmware ]; then
    drive click 1190
    sleep 1
    shot "$out/firmware-page-maximised-$suffix.png"
    drive restore
    sleep 2
    shot "$out/firmware-page-$suffix.png" $(drive rect)
  fi
  drive close
  while drive rect >/dev/null 2>&1; do sleep 0.5; done
done

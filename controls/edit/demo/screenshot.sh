#!/usr/bin/env bash
# Photographs the numeric-field demo under a virtual X display.
#   controls/edit/demo/screenshot.sh <build dir> [output.png]
# Needs Xvfb and ImageMagick's import; uses the project's desktop Wine prefix.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
out=${2:-$(cd "$(dirname "$0")/../../.." && pwd)/docs/images/digital-edit-balloon.png}
root=$(cd "$(dirname "$0")/../../.." && pwd)
display=:${VORN_SHOT_DISPLAY:-57}

Xvfb "$display" -screen 0 640x400x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display VORN_WINE_MODE=desktop
"$root/scripts/wine-run.sh" "$build/bin/digital_edit_demo.exe" 8000 &
demo=$!
sleep 4   # the balloon stays at full opacity for 5 s
import -window root "$out"
wait "$demo" || true
echo "$out"

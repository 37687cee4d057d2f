#!/usr/bin/env bash
# Photographs the tool's parameter page filled from the simulated module: runs
# the end-to-end test on a virtual X display with the desktop Wine prefix and
# takes the picture while the test holds the page on the screen.
#   app/parampage/tests/photograph.sh <build dir> [output.png]
# Needs Xvfb and ImageMagick's import.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${2:-$build/parameter-page.png}
display=:${VORN_SHOT_DISPLAY:-58}
com=${VORN_SHOT_COM:-28}
control=$((47100 + com))
state=$build/sim/photo-com$com

Xvfb "$display" -screen 0 1024x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
trap 'kill "$xvfb" 2>/dev/null || true; "$root/scripts/sim-stop.sh" --com "$com" --control-port "$control" --state-dir "$state" >/dev/null 2>&1 || true' EXIT
export DISPLAY=$display VORN_WINE_MODE=desktop
"$root/scripts/sim-start.sh" --com "$com" --control-port "$control" --state-dir "$state" \
  --sim "$build/bin/radar-sim" --lifetime 300 >/dev/null

ready=$state/photo-ready
rm -f "$ready"
cd "$build/bin/app_parampage_end_to_end_tests"
VORN_SIM_COM=$com VORN_SIM_CONTROL_PORT=$control VORN_PHOTO_READY="$(printf 'Z:%s' "$ready" | tr '/' '\\')" \
  "$root/scripts/wine-run.sh" app_parampage_end_to_end_tests.exe &
test_pid=$!
for _ in $(seq 600); do [ -f "$ready" ] && break; sleep 0.1; done
[ -f "$ready" ] || { echo "the test never filled the page" >&2; wait "$test_pid" || true; exit 1; }
sleep 1
import -display "$display" -window root "$out"
wait "$test_pid"
echo "$out"

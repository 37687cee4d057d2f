#!/usr/bin/env bash
# The data page's soak, not a test: an hour's capture with the simulated module
# sending 100 frames a second (scan time 36000 s), then its replay; prints the
# bytes lost, whether the file equals the simulator's record, the worker's
# CPU time and the replay's progress and frames per second. With "bench": the
# worker's CPU time per frame at scan times 20, 3600 and 36000 instead.
#   scripts/data-page-soak.sh [scan time in seconds, 10..36000; default 36000]
#   scripts/data-page-soak.sh bench
# VORN_SOAK_CAPTURE_SECONDS=N stops the capture after N s and replays a file
# of the scan's whole frame count (the longest: 360000 frames) instead.
# Its simulator keeps to COM61 (VORN_SOAK_COM); it runs in a Wine prefix and a
# state folder of its own (<build>/soak-com61), so test runs, which end their
# prefix's wineserver, leave it alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${VORN_BUILD_DIR:-$root/build}" && pwd)
com=${VORN_SOAK_COM:-61}
cmake --build "$build" --target app_dataprocess_soak radar_sim >/dev/null
own=$build/soak-com$com
mkdir -p "$own"
export VORN_BUILD_DIR=$own   # the prefix (wine-env.sh) and the simulator's mapping
state=$own/sim
"$root/scripts/sim-start.sh" --com "$com" --state-dir "$state" --sim "$build/bin/radar-sim" >/dev/null
trap '"$root/scripts/sim-stop.sh" --com "$com" --state-dir "$state" >/dev/null 2>&1 || true' EXIT
cd "$build/bin"
if [ "${1:-}" = bench ]; then
  filter=DataPageSoak.WorkerTimePerFrame scan=36000
else
  filter=DataPageSoak.CaptureAnHourThenReplayIt scan=${1:-36000}
fi
VORN_SIM_COM=$com VORN_SIM_STATE_DIR=$state VORN_SOAK_SCAN_TIME=$scan \
  VORN_SOAK_CAPTURE_SECONDS=${VORN_SOAK_CAPTURE_SECONDS:-} \
  "$root/scripts/wine-run.sh" app_dataprocess_soak/app_dataprocess_soak.exe --gtest_brief=1 --gtest_filter=$filter

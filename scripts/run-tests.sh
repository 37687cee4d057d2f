#!/usr/bin/env bash
# Sets up everything the tests need (packages, pugixml's source, the headless
# Wine prefix), builds, and runs every test under Wine with CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
export VORN_WINE_MODE=headless
source "$root/scripts/wine-env.sh"
vorn_wine_prepare
# One wineserver for the whole run: each test executable then starts in about a
# second. Its output goes to a log: it dumps its objects when a serial line it
# holds hangs up (the simulator's pty closing), which is not the tests' output.
"$WINESERVER" -p >>"$WINEPREFIX/../wineserver.log" 2>&1 || true   # (one may run already)
# Start the prefix's services (and its desktop process) now, outside CTest:
# started from inside a test they would inherit its output pipes and keep
# CTest waiting for them.
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
trap '"$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
cd "${VORN_BUILD_DIR:-$root/build}"
# The window-free core natively under sanitizers, and its fuzz targets (whole
# runs only); first, so that CTest's summary of the Wine tests closes the run.
[ $# -gt 0 ] || "$root/scripts/run-native-tests.sh"
ctest --output-on-failure -j"${VORN_TEST_JOBS:-1}" "$@"

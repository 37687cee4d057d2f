#!/usr/bin/env bash
# The README's pictures, one per page, from the user roads: runs them
# (scripts/roads-run.sh: the installed tool's own executable on a virtual
# screen against a simulator of its own, in English and in Chinese), which
# save each road's final screen in <build>/roads/pictures, and copies these
# into docs/images (or the folder given):
#   main-window-connected.png          the parameter page, connected (English)
#   main-window-connected-chinese.png  the same in Chinese
#   realtime-page-live.png             the realtime page on a target at 2.5 m
#   threshold-calculation-done.png     the threshold calculation at 100 %
#   data-page-after-capture.png        the data page after a 10 s capture, replayed
#   firmware-page-after-download.png   the firmware page after a 64 KiB download
#   main-window-maximised.png          the realtime page maximised (English)
#   main-window-maximised-chinese.png  the same in Chinese
#   scripts/screenshots.sh [output folder]
# No picture is copied when a road fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/docs/images}" && cd "${1:-$root/docs/images}" && pwd)

"$root/scripts/build.sh"
build=$(cd "${VORN_BUILD_DIR:-$root/build}" && pwd)
pictures=$build/roads/pictures
rm -rf "$pictures"
if ! "$root/scripts/roads-run.sh" "$build" "$build/bin/app_user_roads_tests/app_user_roads_tests.exe" --gtest_color=no; then
  echo "screenshots: a road failed; no picture copied" >&2
  exit 1
fi

copy() { cp "$pictures/$1" "$out/$2"; echo "$out/$2"; }
copy parameters-english.png main-window-connected.png
copy parameters-chinese.png main-window-connected-chinese.png
copy realtime-english.png realtime-page-live.png
copy threshold-calculation-english.png threshold-calculation-done.png
copy capture-replayed-english.png data-page-after-capture.png
copy firmware-english.png firmware-page-after-download.png
copy maximised-english.png main-window-maximised.png
copy maximised-chinese.png main-window-maximised-chinese.png

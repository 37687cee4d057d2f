#!/usr/bin/env bash
# Runs the user roads: the tool's own executable driven through its windows on
# a virtual screen (Xvfb), against a simulator of its own, once in English and
# once in Chinese.
#   scripts/roads-run.sh <build dir> <test exe> [test args]
# Each language runs in its own Wine session of the prefix <build>/wine/roads
# (a Wine desktop of 1024x768, so windows get frames and can be maximised):
# English with LANG=C.UTF-8, Chinese with LANG=zh_CN.UTF-8, so that a tool
# started without settings comes up in the system's language. The simulator
# is COM29 (control port 47129, VORN_ROAD_COM says otherwise), paced at the
# baud rate. Each road's final screen is saved as <road>-<language>.png in
# <build>/roads/pictures.
#   VORN_ROAD_LANGUAGES="English Chinese"   the languages to run
#   VORN_ROAD_FILTER=Capture                 only the roads whose names hold this
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd); exe=$2; shift 2
export VORN_BUILD_DIR=$build VORN_WINE_MODE=roads
source "$root/scripts/wine-env.sh"

com=${VORN_ROAD_COM:-29}
control=$((47100 + com))
state=$build/sim/roads-com$com
sim_args=(--com "$com" --control-port "$control" --state-dir "$state")
pictures=$build/roads/pictures
mkdir -p "$pictures"

display=""
for n in $(seq 100 129); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "roads: no free X display number in 100-129" >&2; exit 1; }

xvfb=""
cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$root/scripts/sim-stop.sh" "${sim_args[@]}" >/dev/null 2>&1 || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "roads: Xvfb did not start on $display" >&2; exit 1; }

vorn_wine_prepare
vorn_wine_reg_file 'Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Roads"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Roads"="1024x768"
'
"$WINESERVER" -w
"$root/scripts/sim-start.sh" "${sim_args[@]}" --sim "$build/bin/radar-sim" --lifetime 3600 --pace >/dev/null

export VORN_SIM_COM=$com VORN_SIM_CONTROL_PORT=$control VORN_SIM_STATE_DIR=$state VORN_ROAD_PICTURES=$pictures
status=0
for language in ${VORN_ROAD_LANGUAGES:-English Chinese}; do
  case $language in
    English) lang=C.UTF-8 ;;
    Chinese) lang=zh_CN.UTF-8 ;;
    *) echo "roads: no such language: $language" >&2; exit 2 ;;
  esac
  echo "roads: $language (LANG=$lang)"
  # A Wine session of its own for each language: the system language is read
  # when a session's processes start. Its wineserver writes to a log: it
  # dumps its objects when the simulator's line hangs up (a pulled link).
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
  LANG=$lang LC_ALL= "$WINESERVER" -p >>"$build/wine/wineserver-roads.log" 2>&1 || true
  # The session's services and desktop, started outside the test's output.
  LANG=$lang LC_ALL= "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
  LANG=$lang LC_ALL= "$WINE" "$exe" --gtest_filter="*${VORN_ROAD_FILTER:-}*/$language" "$@" || status=1
done
echo "roads: pictures in $pictures"
exit $status

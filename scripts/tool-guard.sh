#!/usr/bin/env bash
# Checks that a test run leaves the user's tool alone: the tool's simulator
# (COM7, control port 47107, <build>/sim/com7, as scripts/run-tool.sh starts
# it) keeps running and answering, and the tool's settings file
# <build>/bin/appConfig.xml keeps its bytes.
#   scripts/tool-guard.sh start   before the tests: note both, start the tool's
#                                 simulator when none runs
#   scripts/tool-guard.sh check   after the tests: fail when either changed;
#                                 stop the simulator that start started
# CTest runs the two around every test (fixture tool_untouched).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORN_BUILD_DIR:-$root/build}
guard=$build/tool-guard
settings=$build/bin/appConfig.xml
source "$root/scripts/wine-env.sh"
source "$root/scripts/sim-common.sh"
# The tool's simulator, whatever the tests' settings are.
unset VORN_SIM_CONTROL_PORT VORN_SIM_STATE_DIR
VORN_SIM_COM=7
vorn_sim_parse

fingerprint() {
  if [ -f "$settings" ]; then sha256sum < "$settings" | cut -d' ' -f1; else echo none; fi
}

case "${1:-}" in
  start)
    rm -rf "$guard"; mkdir -p "$guard"
    fingerprint > "$guard/settings"
    if pid=$(vorn_sim_running_pid); then
      echo "$pid" > "$guard/sim-pid"
      echo "tool-guard: the tool's simulator $pid is running; the tests must leave it alone"
    elif "$root/scripts/sim-start.sh" --lifetime 3600 --watch-pid 0 >/dev/null 2>&1; then
      vorn_sim_running_pid > "$guard/sim-pid"
      touch "$guard/sim-started"
      echo "tool-guard: started the tool's simulator $(cat "$guard/sim-pid") on COM$VORN_SIM_COM"
    else
      # Its control port is taken (the tool of another build tree on this
      # machine): only the settings file is watched this time.
      touch "$guard/no-sim"
      echo "tool-guard: port $VORN_SIM_CONTROL_PORT is taken by another program; watching the settings file only"
    fi ;;
  check)
    [ -f "$guard/settings" ] || { echo "tool-guard: start was not run" >&2; exit 1; }
    failed=0
    pid=$(cat "$guard/sim-pid" 2>/dev/null || true)
    if [ -f "$guard/no-sim" ]; then
      :
    elif [ "$(vorn_sim_running_pid || true)" != "$pid" ]; then
      echo "tool-guard: the tool's simulator $pid was stopped or replaced by the tests" >&2; failed=1
    elif [ "$(vorn_sim_command ping 2>/dev/null || true)" != "OK pong" ]; then
      echo "tool-guard: the tool's simulator no longer answers on port $VORN_SIM_CONTROL_PORT" >&2; failed=1
    fi
    if [ "$(fingerprint)" != "$(cat "$guard/settings")" ]; then
      echo "tool-guard: the tests changed the tool's settings file $settings" >&2; failed=1
    fi
    if [ -f "$guard/sim-started" ]; then
      "$root/scripts/sim-stop.sh" >/dev/null || true
    fi
    [ $failed -eq 0 ] && echo "tool-guard: the tool's simulator and settings are as they were"
    exit $failed ;;
  *) echo "usage: tool-guard.sh start|check" >&2; exit 2 ;;
esac

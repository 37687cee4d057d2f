#!/usr/bin/env bash
# Runs one command beside a simulated module of its own and exits with the
# command's status: starts the simulator with sim-start.sh's options, runs
# the command with VORN_SIM_COM, VORN_SIM_CONTROL_PORT and VORN_SIM_STATE_DIR
# naming it, then stops it (sim-stop.sh), whatever the command did.
#   scripts/sim-run.sh [--com N] [--control-port P] [--state-dir DIR] [--sim PATH] [--pace] COMMAND [ARGS...]
set -euo pipefail
here=$(dirname "$0")
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --com|--control-port|--state-dir|--sim) options+=("$1" "$2"); shift 2 ;;
    --pace) options+=("$1"); shift ;;
    --) shift; break ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [sim-start.sh options] COMMAND [ARGS...]" >&2; exit 2; }
source "$here/wine-env.sh"
source "$here/sim-common.sh"
vorn_sim_parse "${options[@]}"   # exports the simulator's port, control port and folder
"$here/sim-start.sh" "${options[@]}"
trap '"$here/sim-stop.sh" "${options[@]}" >/dev/null 2>&1 || true' EXIT
"$@"

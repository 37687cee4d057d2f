#!/usr/bin/env bash
# Sends one control command to a running simulator and prints its reply,
# e.g. scripts/sim-ctl.sh scene static 300; scripts/sim-ctl.sh params
# Takes --com / --control-port before the command (see sim-common.sh).
set -euo pipefail
vorn_root=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/sim-common.sh"
args=()
while [ $# -gt 0 ]; do
  case "$1" in --com|--control-port|--state-dir) args+=("$1" "$2"); shift 2 ;; *) break ;; esac
done
vorn_sim_parse "${args[@]}"
[ $# -gt 0 ] || { echo "usage: sim-ctl.sh [--com N] <command...>" >&2; exit 2; }
reply=$(vorn_sim_command "$*") || { echo "no simulator on 127.0.0.1:$VORN_SIM_CONTROL_PORT" >&2; exit 1; }
echo "$reply"
case "$reply" in OK*) ;; *) exit 1 ;; esac

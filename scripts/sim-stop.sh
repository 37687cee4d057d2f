#!/usr/bin/env bash
# Stops the simulated radar module that sim-start.sh started and removes its
# COM port mapping. Takes the same --com, --control-port and --state-dir.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/sim-common.sh"
vorn_sim_parse "$@"

if pid=$(vorn_sim_running_pid); then
  vorn_sim_command quit >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
fi

com_link="$WINEPREFIX/dosdevices/com$VORN_SIM_COM"
if [ -L "$com_link" ] && [ "$(readlink "$com_link")" = "$vorn_sim_link" ]; then
  # Registry first: a prefix that starts for the edit recreates the link from it.
  [ -f "$WINEPREFIX/.vorn-ready" ] && vorn_sim_registry remove </dev/null
  rm -f "$com_link"
fi
echo "radar-sim on COM$VORN_SIM_COM stopped"

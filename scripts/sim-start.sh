#!/usr/bin/env bash
# Starts the simulated radar module and maps it to COM<N> of the project's
# Wine prefix (headless, or desktop with VORN_WINE_MODE=desktop).
#   scripts/sim-start.sh [--com N] [--control-port P] [--state-dir DIR] [--sim PATH]
#                        [--lifetime SECONDS] [--watch-pid PID] [--pace]
# The simulator ends with scripts/sim-stop.sh, after --lifetime seconds, or
# when the process --watch-pid names ends (default: the caller; 0: never).
# --pace: the line carries bytes no faster than the host's baud rate allows.
# Settings and their environment variables: scripts/sim-common.sh.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/sim-common.sh"
vorn_sim_watch_pid=$PPID
vorn_sim_lifetime=0
vorn_sim_pace=0
vorn_sim_parse "$@"

mkdir -p "$VORN_SIM_STATE_DIR"
if pid=$(vorn_sim_running_pid); then
  vorn_sim_command quit >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
fi

if [ -z "${VORN_SIM_BIN:-}" ]; then
  VORN_SIM_BIN=${VORN_BUILD_DIR:-$vorn_root/build}/bin/radar-sim
fi
if [ ! -x "$VORN_SIM_BIN" ]; then
  # Not built yet: build it here with the host compiler.
  VORN_SIM_BIN=$VORN_SIM_STATE_DIR/radar-sim
  g++ -std=c++17 -O2 -I"$vorn_root/device/protocol/include" "$vorn_root"/simulator/src/*.cpp \
      "$vorn_root"/device/protocol/src/*.cpp -o "$VORN_SIM_BIN"
fi

rm -f "$VORN_SIM_STATE_DIR/firmware.bin"
setsid "$VORN_SIM_BIN" --link "$vorn_sim_link" --control-port "$VORN_SIM_CONTROL_PORT" \
  --image "$VORN_SIM_STATE_DIR/firmware.bin" --record "$VORN_SIM_STATE_DIR/reports.rec" \
  --pid-file "$vorn_sim_pid_file" \
  --watch-pid "$vorn_sim_watch_pid" --lifetime "$vorn_sim_lifetime" \
  $([ "$vorn_sim_pace" = 1 ] && echo --pace) \
  </dev/null >"$VORN_SIM_STATE_DIR/radar-sim.log" 2>&1 &
sim_pid=$!

for _ in $(seq 100); do
  # Ours answers once it wrote its pid file (after taking the control port):
  # a pong alone may come from another program holding that port.
  if [ "$(cat "$vorn_sim_pid_file" 2>/dev/null)" = "$sim_pid" ] &&
     reply=$(vorn_sim_command ping 2>/dev/null) && [ "$reply" = "OK pong" ]; then break; fi
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "radar-sim did not start:" >&2; cat "$VORN_SIM_STATE_DIR/radar-sim.log" >&2; exit 1
  fi
  sleep 0.05
done
[ "${reply:-}" = "OK pong" ] || { echo "radar-sim does not answer on port $VORN_SIM_CONTROL_PORT" >&2; kill "$sim_pid" 2>/dev/null; exit 1; }

vorn_wine_prepare </dev/null >/dev/null 2>&1
com_link="$WINEPREFIX/dosdevices/com$VORN_SIM_COM"
ln -sfn "$vorn_sim_link" "$com_link"
vorn_sim_registry add </dev/null

echo "radar-sim $sim_pid: COM$VORN_SIM_COM -> $vorn_sim_link, control 127.0.0.1:$VORN_SIM_CONTROL_PORT, prefix $WINEPREFIX"

# Sourced by the sim-*.sh scripts: settings of one simulator instance.
#   VORN_SIM_COM           COM port number it is mapped to (default 7)
#   VORN_SIM_CONTROL_PORT  its TCP control port on 127.0.0.1 (default 47100 + COM number)
#   VORN_SIM_STATE_DIR     its folder: link, pid file, log, received image
#                          (default <build>/sim/com<N>)
#   VORN_SIM_BIN           the radar-sim program (default: <build>/bin/radar-sim,
#                          else built from simulator/src with the host g++)
#   VORN_WINE_MODE, VORN_BUILD_DIR  select the Wine prefix (scripts/wine-env.sh)
# Options given to the scripts override the environment.
vorn_sim_parse() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --com) VORN_SIM_COM=$2; shift 2 ;;
      --control-port) VORN_SIM_CONTROL_PORT=$2; shift 2 ;;
      --state-dir) VORN_SIM_STATE_DIR=$2; shift 2 ;;
      --sim) VORN_SIM_BIN=$2; shift 2 ;;
      --lifetime) vorn_sim_lifetime=$2; shift 2 ;;
      --watch-pid) vorn_sim_watch_pid=$2; shift 2 ;;
      --pace) vorn_sim_pace=1; shift ;;
      *) echo "unknown option: $1" >&2; return 2 ;;
    esac
  done
  VORN_SIM_COM=${VORN_SIM_COM:-7}
  case "$VORN_SIM_COM" in ''|*[!0-9]*) echo "bad COM number: $VORN_SIM_COM" >&2; return 2 ;; esac
  VORN_SIM_CONTROL_PORT=${VORN_SIM_CONTROL_PORT:-$((47100 + VORN_SIM_COM))}
  VORN_SIM_STATE_DIR=${VORN_SIM_STATE_DIR:-${VORN_BUILD_DIR:-$vorn_root/build}/sim/com$VORN_SIM_COM}
  vorn_sim_link=$VORN_SIM_STATE_DIR/tty
  vorn_sim_pid_file=$VORN_SIM_STATE_DIR/radar-sim.pid
  export VORN_SIM_COM VORN_SIM_CONTROL_PORT VORN_SIM_STATE_DIR
}

# One control command; prints the reply line. Fails when nothing answers.
vorn_sim_command() {
  local reply
  exec 9<>"/dev/tcp/127.0.0.1/$VORN_SIM_CONTROL_PORT" 2>/dev/null || return 1
  printf '%s\n' "$*" >&9
  IFS= read -r -t 5 reply <&9 || { exec 9<&- 9>&-; return 1; }
  exec 9<&- 9>&-
  printf '%s\n' "$reply"
}

vorn_sim_running_pid() {
  local pid
  [ -f "$vorn_sim_pid_file" ] || return 1
  pid=$(cat "$vorn_sim_pid_file" 2>/dev/null)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ "$(cat /proc/$pid/comm 2>/dev/null)" = radar-sim ] || return 1
  echo "$pid"
}

# The registry entries that make the port known to Wine and listed in the
# serial device map (HKLM\HARDWARE\DEVICEMAP\SERIALCOMM). The map is rebuilt
# from HKLM\Software\Wine\Ports whenever the prefix starts.
vorn_sim_registry() {
  # $1: "add" or "remove"
  local n=$VORN_SIM_COM dev="\\\\Device\\\\Serial$((VORN_SIM_COM - 1))" value target
  target=$(printf '%s' "$vorn_sim_link" | sed 's/\\/\\\\/g')
  if [ "$1" = add ]; then value="\"COM$n\"=\"$target\""; map="\"$dev\"=\"COM$n\""
  else value="\"COM$n\"=-"; map="\"$dev\"=-"; fi
  vorn_wine_reg_file "Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]
$value

[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]
$map
"
}

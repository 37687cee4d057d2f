#!/usr/bin/env bash
# Runs every command of a benchmarks page (docs/benchmarks.md) as a user would
# type it, from the source folder, with every benchmark in its short mode
# (VORN_BENCH_SHORT=1). The commands are the lines of the page's indented
# blocks, comment lines left out. A command fails when it exits with other
# than 0 or prints nothing; the run fails when one did, when the page holds
# no command, or when a benchmark of the given names appears nowhere on it.
#   scripts/benchmark-commands.sh PAGE ["benchmark names"]
# The commands' simulators keep to COM$VORN_BENCH_COM (default 49; control
# port 47100 + N): every "--com N" is rewritten to it, and the soak takes it
# too (VORN_SOAK_COM). Their "build" is the build tree VORN_BUILD_DIR (default
# build/). The benchmarks run in the headless Wine prefix.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=$1
names=${2:-}
build=$(cd "${VORN_BUILD_DIR:-$root/build}" && pwd)
com=${VORN_BENCH_COM:-49}
case "$com" in ''|*[!0-9]*) echo "bad COM number: $com" >&2; exit 2 ;; esac
export VORN_BENCH_SHORT=1 VORN_WINE_MODE=headless VORN_BUILD_DIR=$build VORN_SOAK_COM=$com
unset VORN_SIM_COM VORN_SIM_CONTROL_PORT VORN_SIM_STATE_DIR

failed=0
for name in $names; do
  if ! grep -qw -- "$name" "$page"; then
    echo "FAILED: the benchmark $name is named nowhere in $page"
    failed=1
  fi
done

# Indented lines that are not comments; "build" as a word or a path's first
# part, and every COM number after --com, rewritten.
mapfile -t commands < <(sed -n 's/^    \{1,\}//p' "$page" | grep -v '^#' | grep -v '^[[:space:]]*$' |
  sed -E -e "s/--com [0-9]+/--com $com/g" -e "s#(^|[[:space:]=])build(/|[[:space:]]|\$)#\\1$build\\2#g")
if [ ${#commands[@]} -eq 0 ]; then
  echo "FAILED: no command in $page"
  exit 1
fi

cd "$root"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for command in "${commands[@]}"; do
  echo "\$ $command"
  started=$(date +%s%N)
  # Into a file, not CTest's pipe: a Wine service a command starts outlives it.
  bash -c "$command" </dev/null >"$log" 2>&1
  status=$?
  seconds=$(( ($(date +%s%N) - started) / 1000000 ))
  sed 's/^/    /' "$log"
  if [ $status -ne 0 ]; then
    echo "FAILED: exit status $status after $((seconds / 1000)).$(printf '%03d' $((seconds % 1000))) s"
    failed=1
  elif [ ! -s "$log" ]; then
    echo "FAILED: printed nothing"
    failed=1
  else
    echo "ok, $((seconds / 1000)).$(printf '%03d' $((seconds % 1000))) s"
  fi
  # A command that failed half-way may leave its simulator running.
  "$root/scripts/sim-stop.sh" --com "$com" >/dev/null 2>&1 || true
done
exit $failed

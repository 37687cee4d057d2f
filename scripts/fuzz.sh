#!/usr/bin/env bash
# Runs every fuzz target of the native build (or the ones named) for a
# bounded time, several at once, and prints, per target, executions per
# second and coverage. Fails when a target reports a fault; the input that
# showed it is kept in build/native/fuzz-artifacts/<target>/ and named in the
# output.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [--long] [target ...]
#   default:  30 s a target, seed 1, starting from the seed corpora only
#             (the committed ones and the long ones the build makes), so that
#             a failure mostly repeats (this is what CI runs; a target whose
#             exchanges wait on the clock may take another path on a busier
#             machine, so a failure names the input that showed it);
#   --long:   600 s a target (unless --seconds), a new random seed each run,
#             and a working corpus in build/native/fuzz-corpus/<target>/ that
#             keeps what earlier long runs found;
#   --jobs:   targets run at once (VORN_FUZZ_JOBS; default half the cores,
#             at most 4), so the whole run takes about
#             ceil(targets / jobs) x seconds.
# ASAN_OPTIONS and UBSAN_OPTIONS from the environment are added to the
# defaults below (a later option wins).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=
long=0
jobs=${VORN_FUZZ_JOBS:-}
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --long) long=1; shift ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ -z "$seconds" ]; then
  if [ "$long" = 1 ]; then seconds=600; else seconds=30; fi
fi
if [ -z "$jobs" ]; then
  jobs=$(( $(nproc) / 2 ))
  [ "$jobs" -le 4 ] || jobs=4
  [ "$jobs" -ge 1 ] || jobs=1
fi

build=$("$root/scripts/native-build.sh" address)
native_dir=$(dirname "$build")
list="$build/fuzz-targets.txt"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# run_target name max_len seed-folder...: one target's run; its exit status
# in fuzz-logs/<name>.status.
run_target() {
  local name=$1 max_len=$2
  shift 2
  local artifacts="$native_dir/fuzz-artifacts/$name" corpus seed seeds=()
  mkdir -p "$artifacts"
  if [ "$long" = 1 ]; then
    corpus="$native_dir/fuzz-corpus/$name"
    seed=0
  else
    corpus="$native_dir/fuzz-runs/$name"
    rm -rf "$corpus"
    seed=${VORN_FUZZ_SEED:-1}
  fi
  mkdir -p "$corpus"
  for dir in "$@"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  local options=(-seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                 -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ "$max_len" = 0 ] || options+=(-max_len="$max_len")
  local status=0
  "$build/$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
}

logs="$native_dir/fuzz-logs"
mkdir -p "$logs"
chosen=()
while read -r name max_len seed_dirs; do
  [ -n "$name" ] || continue
  if [ ${#targets[@]} -gt 0 ] && [[ ! " ${targets[*]} " == *" $name "* ]]; then
    continue
  fi
  chosen+=("$name")
  rm -f "$logs/$name.status"
  # At most $jobs at once: wait for one to end before starting the next.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  # shellcheck disable=SC2086
  run_target "$name" "$max_len" $seed_dirs &
done <"$list"
wait

failed=()
printf '%-26s %12s %10s %8s %8s %8s\n' target executions exec/s cov ft corpus
for name in "${chosen[@]}"; do
  log="$logs/$name.log"
  status=$(cat "$logs/$name.status" 2>/dev/null || echo '?')
  if [ "$long" = 1 ]; then corpus="$native_dir/fuzz-corpus/$name"; else corpus="$native_dir/fuzz-runs/$name"; fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$(grep -oE ' cov: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
  ft=$(grep -oE ' ft: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
  inputs=$(find "$corpus" -type f | wc -l)
  printf '%-26s %12s %10s %8s %8s %8s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$inputs"
  if [ "$status" != 0 ]; then
    failed+=("$name")
    echo "fuzz: $name failed (exit $status); its log: $log" >&2
    grep -E 'ERROR|runtime error|Test unit written|SUMMARY' "$log" | head -n 8 >&2 || true
    # Where in our code it happened, and the input itself (libFuzzer prints
    # a small one in base64), so that a run elsewhere can be repeated here.
    grep -E "^ +#[0-9]+ .* in .*$root/" "$log" | head -n 12 >&2 || true
    grep -E '^Base64: ' "$log" | head -n 1 | cut -c 1-2000 >&2 || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]}" >&2
  exit 1
fi

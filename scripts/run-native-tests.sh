#!/usr/bin/env bash
# The window-free core built natively with the host clang: its unit tests
# under AddressSanitizer + UndefinedBehaviorSanitizer and under
# ThreadSanitizer, then every fuzz target for a bounded time with a fixed
# seed (scripts/fuzz.sh). Fails on any test failure or sanitizer report.
#   VORN_FUZZ_SECONDS: seconds per fuzz target (30; 0 skips fuzzing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A report ends the program with a failure, so CTest sees it. Options from
# the environment are added to these (a later option wins); the fuzz run
# gets the environment's own and adds them to its defaults.
inherited_asan=${ASAN_OPTIONS:-}
inherited_ubsan=${UBSAN_OPTIONS:-}
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"

for sanitizer in address thread; do
  build=$("$root/scripts/native-build.sh" "$sanitizer")
  echo "native: unit tests with the $sanitizer sanitizer"
  (cd "$build" && ctest --output-on-failure -j"${VORN_NATIVE_TEST_JOBS:-2}")
done

seconds=${VORN_FUZZ_SECONDS:-30}
if [ "$seconds" != 0 ]; then
  echo "native: fuzz targets, $seconds s each, several at once"
  ASAN_OPTIONS=$inherited_asan UBSAN_OPTIONS=$inherited_ubsan "$root/scripts/fuzz.sh" --seconds "$seconds"
fi

#!/usr/bin/env bash
# Configures and builds the native window-free build (native/) with the host
# clang: "address" (AddressSanitizer + UndefinedBehaviorSanitizer, with the
# fuzz targets) or "thread" (ThreadSanitizer). Prints the build folder.
#   scripts/native-build.sh address|thread
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitizer=${1:?address or thread}
native_dir=${VORN_NATIVE_BUILD_DIR:-${VORN_BUILD_DIR:-$root/build}/native}
build="$native_dir/$sanitizer"
for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "native: $tool is missing: run scripts/setup-deps.sh" >&2; exit 1; }
done
args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORN_NATIVE_SANITIZER="$sanitizer")
# pugixml's source as the main build finds it; a configured build keeps its own.
if [ -n "${VORN_DEPS_DIR:-}" ] || [ ! -f "$build/CMakeCache.txt" ]; then
  args+=(-DVORN_DEPS_DIR="${VORN_DEPS_DIR:-$root/build/deps}")
fi
cmake -S "$root/native" -B "$build" "${args[@]}" >/dev/null
cmake --build "$build" -j"${VORN_NATIVE_JOBS:-4}" >&2
echo "$build"

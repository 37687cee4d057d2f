#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VORN_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DVORN_DEPS_DIR="${VORN_DEPS_DIR:-$root/build/deps}" >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, then configures (when the build tree has no
# generator files yet) and builds everything into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VORN_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh"
if [ ! -f "$build_dir/CMakeCache.txt" ] || [ ! -f "$build_dir/Makefile" ]; then
  if ! cmake -S "$root" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
             -DVORN_DEPS_DIR="${VORN_DEPS_DIR:-$root/build/deps}" >/dev/null; then
    # Leave no half-configured tree behind: the next run configures afresh.
    # The fetched dependencies (build/deps) stay.
    rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
    echo "build: configuring failed (see above); the next run configures again" >&2
    exit 1
  fi
fi
cmake --build "$build_dir" -j"$(nproc)"

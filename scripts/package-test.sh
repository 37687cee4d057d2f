#!/usr/bin/env bash
# Runs the package test: makes the zip, unpacks it into an empty folder and
# runs the test program (under Wine), which starts the tool from there.
#   scripts/package-test.sh <build dir> <test exe> [test args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; exe=$2; shift 2
cmake --build "$build" --target package >/dev/null
zip=$(ls "$build"/package/*.zip)
unpacked=$build/package-test
rm -rf "$unpacked"; mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d | head -n 1)
export VORN_PACKAGE_DIR="$folder"
exec "$root/scripts/wine-run.sh" "$exe" "$@"

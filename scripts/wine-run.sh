#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix (headless unless
# VORN_WINE_MODE says otherwise). CTest uses this as its cross-compiling
# emulator, so every test executable runs once under Wine.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
vorn_wine_prepare
exec "$WINE" "$@"

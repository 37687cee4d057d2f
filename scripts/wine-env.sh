# Sourced by the project's scripts: sets up and selects the project's own Wine
# prefix inside the build tree, never the user's default one.
#   VORN_WINE_MODE=headless (default): Wine's null graphics driver, for tests.
#   VORN_WINE_MODE=desktop: the X11 driver, for running the tool on a screen.
# After sourcing: WINEPREFIX, WINE (the wine64 loader), WINESERVER are set.

vorn_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vorn_build_dir=${VORN_BUILD_DIR:-$vorn_root/build}
vorn_wine_mode=${VORN_WINE_MODE:-headless}

export WINEPREFIX="$vorn_build_dir/wine/$vorn_wine_mode"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree=;mshtml="}
export WINEARCH=win64
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
export WINE WINESERVER

vorn_wine_reg_file() {
  # $1: registry text (UTF-8); imported through regedit as UTF-16 with a BOM
  local tmp="$WINEPREFIX/.vorn-import.reg"
  { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; } > "$tmp"
  "$WINE" regedit /S "$(printf 'Z:%s' "$tmp" | tr '/' '\\')" >/dev/null 2>&1
  rm -f "$tmp"
}

# The tool's windows ask for the face "黑体" (9 points, 12 pixels in the
# dialogs); the prefix maps it to a CJK font Debian ships (fonts-wqy-microhei).
# WenQuanYi Zen Hei asks for monochrome from 9 to 16 pixels, and drawn so its
# outlines drop strokes (app_dialog_font_tests measures it). A prefix made
# with another choice gets this one the next time it is used.
vorn_wine_cjk_font="WenQuanYi Micro Hei"
vorn_wine_font_keys() {
  printf '%s\n' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    "\"黑体\"=\"$vorn_wine_cjk_font\"" "\"SimHei\"=\"$vorn_wine_cjk_font\""
}
vorn_wine_fonts() {
  local stamp="$WINEPREFIX/.vorn-fonts"
  [ "$(cat "$stamp" 2>/dev/null)" = "$vorn_wine_cjk_font" ] && return 0
  vorn_wine_reg_file "Windows Registry Editor Version 5.00

$(vorn_wine_font_keys)
"
  printf '%s\n' "$vorn_wine_cjk_font" > "$stamp"
}

vorn_wine_prepare() {
  local stamp="$WINEPREFIX/.vorn-ready"
  # Ready only once it was booted and set up whole; a prefix without its
  # registry or its C: drive is made again.
  if [ -f "$stamp" ] && [ -f "$WINEPREFIX/system.reg" ] && [ -d "$WINEPREFIX/drive_c/windows" ]; then
    vorn_wine_fonts
    return 0
  fi
  [ -e "$WINEPREFIX" ] && { "$WINESERVER" -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"; }
  mkdir -p "$WINEPREFIX"
  if ! "$WINE" wineboot -i >"$vorn_build_dir/wine/wineboot-$vorn_wine_mode.log" 2>&1; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    echo "wine-env: wineboot failed to make $WINEPREFIX (see $vorn_build_dir/wine/wineboot-$vorn_wine_mode.log)" >&2
    return 1
  fi
  "$WINESERVER" -w
  local driver=""
  if [ "$vorn_wine_mode" = headless ]; then
    driver='[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Graphics"="null"
'
  fi
  vorn_wine_reg_file "Windows Registry Editor Version 5.00

${driver}
$(vorn_wine_font_keys)

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
\"ShowCrashDialog\"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\Debug]
\"RelayExclude\"=\"\"
"
  "$WINESERVER" -w
  if ! grep -q 'Fonts\\\\Replacements' "$WINEPREFIX/user.reg"; then
    echo "wine-env: the prefix's settings did not take in $WINEPREFIX" >&2
    return 1
  fi
  printf '%s\n' "$vorn_wine_cjk_font" > "$WINEPREFIX/.vorn-fonts"
  touch "$stamp"
}

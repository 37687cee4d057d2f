#!/usr/bin/env bash
# Installs what building, testing and running the tool needs, as Debian
# packages, and fetches pugixml's source with apt into the build tree. Safe to
# run again: it installs only what is missing. Works as root or through sudo.
#   scripts/setup-deps.sh           install what is missing
#   scripts/setup-deps.sh --check   install nothing; fail when a package of the
#                                   list is missing, or when a program the
#                                   scripts call comes from a package that the
#                                   list does not bring (installed by hand)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
deps_dir=${VORN_DEPS_DIR:-$here/build/deps}

# Each package is here for what the scripts and the build call.
packages=(
  cmake make                     # the build
  g++                            # the simulated module, a native program
  g++-mingw-w64-x86-64-posix     # the tool, cross-compiled (with windres)
  wine64                         # runs the tool and the tests
  xvfb x11-utils                 # a virtual screen for run-tool.sh (Xvfb, xdpyinfo)
  imagemagick                    # screenshots (import)
  fonts-wqy-microhei             # the face the dialogs ask for ("黑体" maps to it)
  googletest                     # GoogleTest's source, built with the cross compiler
  dpkg-dev                       # unpacks pugixml's source package (dpkg-source)
  clang libclang-rt-14-dev       # the native sanitizer and fuzzing build (run-native-tests.sh)
  locales                        # a Chinese system locale for the user roads' Chinese run (localedef)
)
# Locales generated here (localedef), for a Wine whose system language is
# Chinese: the user roads start the tool there without settings.
locales_wanted=(zh_CN.UTF-8)
# Programs the scripts and the build call, each with the path it is found at
# when none is on PATH.
programs=(
  cmake make g++ x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres
  /usr/lib/wine/wine64 /usr/lib/wine/wineserver Xvfb xdpyinfo import dpkg-source
  /usr/src/googletest/CMakeLists.txt clang clang++ localedef
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# zh_CN.UTF-8 as `locale -a` spells it: zh_CN.utf8
locale_there() {
  locale -a 2>/dev/null | grep -qix "$(sed 's/UTF-8$/utf8/' <<<"$1")"
}

if [ "${1:-}" = --check ]; then
  failed=0
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: not installed: ${missing[*]}" >&2
    failed=1
  fi
  # Everything the list brings: its packages and all they depend on.
  closure=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
              --no-breaks --no-replaces --no-enhances "${packages[@]}" 2>/dev/null |
            sed -n 's/^\([^ <][^ :]*\).*/\1/p' | sort -u)
  for prog in "${programs[@]}"; do
    path=$prog
    [ "${prog#/}" = "$prog" ] && path=$(command -v "$prog" || true)
    if [ -z "$path" ] || [ ! -e "$path" ]; then
      echo "setup: $prog is not there" >&2; failed=1; continue
    fi
    path=$(readlink -f "$path")
    owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 | cut -d, -f1)
    if [ -z "$owner" ]; then
      echo "setup: $prog ($path) belongs to no Debian package" >&2; failed=1
    elif ! grep -qx "$owner" <<<"$closure"; then
      echo "setup: $prog comes from $owner, which the package list does not bring" >&2; failed=1
    fi
  done
  for l in "${locales_wanted[@]}"; do
    locale_there "$l" || { echo "setup: the locale $l is not generated" >&2; failed=1; }
  done
  [ $failed -eq 0 ] && echo "setup: nothing left to install; every program the scripts call comes from the list"
  exit $failed
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root, or install sudo first" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for l in "${locales_wanted[@]}"; do
  if ! locale_there "$l"; then
    echo "setup: generating the locale $l"
    "${sudo_cmd[@]}" localedef -i "${l%%.*}" -f "${l#*.}" "$l"
  fi
done
# pugixml: Debian's source package, unpacked under the build tree. A private
# sources list (deb-src twins of the machine's own entries) and a private lists
# folder serve this one call, so the machine's apt set-up is left as it is.
if [ ! -f "$deps_dir/pugixml/src/pugixml.cpp" ]; then
  work="$deps_dir/apt-src"
  rm -rf "$work" "$deps_dir/pugixml"
  mkdir -p "$work/lists/partial" "$work/parts" "$work/out"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$work/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb ' "$f" | sed -E 's/^deb /deb-src /' > "$work/parts/$(basename "$f").list" || true
  done
  touch "$work/sources.list"
  opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
        -o "Dir::State::Lists=$work/lists" -o "Debug::NoLocking=1")
  apt-get "${opts[@]}" update -qq
  (cd "$work/out" && apt-get "${opts[@]}" source -qq pugixml 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  src=$(find "$work/out" -maxdepth 1 -type d -name 'pugixml-*' | head -n 1)
  if [ -z "$src" ] || [ ! -f "$src/src/pugixml.cpp" ]; then
    echo "setup: could not fetch pugixml's source package" >&2
    exit 1
  fi
  mkdir -p "$deps_dir"
  mv "$src" "$deps_dir/pugixml"
  rm -rf "$work"
fi
echo "setup: dependencies ready (pugixml in $deps_dir/pugixml)"

#!/usr/bin/env bash
# Installs what building and testing the tool needs, as Debian packages, and
# fetches pugixml's source with apt into the build tree. Safe to run again:
# it installs only what is missing. Works as root or through sudo.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VORN_BUILD_DIR:-$here/build}
deps_dir=${VORN_DEPS_DIR:-$here/build/deps}

packages=(
  cmake make
  g++-mingw-w64-x86-64-posix
  wine64
  xvfb xauth x11-utils xdotool imagemagick
  fonts-wqy-zenhei
  googletest
  clang libclang-rt-14-dev
  dpkg-dev
  python3
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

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

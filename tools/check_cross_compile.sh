#!/usr/bin/env bash
# Every source of the deliverables outside platform/ compiles for their
# 32-bit Windows host: a syntax check with the MinGW-w64 cross compiler
# (Debian's g++-mingw-w64-i686), our include paths and the plain C headers
# of Lua 5.1, zlib and minizip. Prints each source that fails with its
# first errors and fails when one does.   tools/check_cross_compile.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

folders=(framework protocol login game items equipment maps instances)

# GCC 12's win32 thread model has no std::thread or std::mutex; the posix
# model of the same package has them.
cxx=""
for candidate in i686-w64-mingw32-g++-posix i686-w64-mingw32-g++; do
  if command -v "$candidate" > /dev/null; then
    cxx="$candidate"
    break
  fi
done
if [ -z "$cxx" ]; then
  echo "no 32-bit Windows cross compiler: install g++-mingw-w64-i686 (tools/setup.sh)"
  exit 2
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The libraries' headers, linked one by one into a folder of their own: the
# folder that holds zlib.h also holds this machine's system headers, which
# must not shadow the cross compiler's.
mkdir -p "$tmp/include"
link_headers() {  # link_headers FOLDER [NAME...]: all *.h and *.hpp, or the names given
  local folder="$1"
  shift
  if [ $# -eq 0 ]; then
    for f in "$folder"/*.h "$folder"/*.hpp; do
      if [ -f "$f" ]; then ln -sf "$f" "$tmp/include/"; fi
    done
  else
    for f in "$@"; do ln -sf "$folder/$f" "$tmp/include/"; done
  fi
}
for dir in $(pkg-config --cflags-only-I lua5.1 minizip | tr ' ' '\n' | sed -n 's/^-I//p'); do
  if [ "$dir" != /usr/include ]; then link_headers "$dir"; fi
done
link_headers "$(pkg-config --variable=includedir zlib)" zlib.h zconf.h
for header in lua.hpp zip.h unzip.h zlib.h; do
  if [ ! -e "$tmp/include/$header" ]; then
    echo "missing $header: install liblua5.1-0-dev, libminizip-dev and zlib1g-dev (tools/setup.sh)"
    exit 2
  fi
done

existing=()
for d in "${folders[@]}"; do
  if [ -d "$d" ]; then existing+=("$d"); fi
done

export cxx tmp
check_one() {
  local out
  if ! out="$("$cxx" -std=c++17 -fsyntax-only -finput-charset=UTF-8 -fexec-charset=GBK -Wall -Wextra -Werror \
      -I. -I"$tmp/include" "$1" 2>&1)"; then
    printf 'does not compile for the Windows host: %s\n%s\n' "$1" "$(grep -E 'error|warning' <<< "$out" | head -5)" \
      > "$tmp/failed.$(printf '%s' "$1" | tr '/' '_')"
  fi
}
export -f check_one

jobs="$(nproc)"
if [ "$jobs" -gt 4 ]; then jobs=4; fi
count="$(find "${existing[@]}" -name '*.cpp' | wc -l)"
find "${existing[@]}" -name '*.cpp' -print0 | sort -z | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$0"'

if compgen -G "$tmp/failed.*" > /dev/null; then
  cat "$tmp"/failed.*
  echo "$(ls "$tmp"/failed.* | wc -l) of $count sources do not compile with $cxx"
  exit 1
fi
echo "all $count sources of ${existing[*]} compile with $cxx"

#!/usr/bin/env bash
# Checks the include rules and, when the 32-bit Windows cross compiler is
# there, that the deliverables compile for their host; then builds and runs
# the whole suite: the default build, the build with AddressSanitizer and
# UndefinedBehaviorSanitizer (with the short fuzz passes), and the build
# with ThreadSanitizer; last, that the suite left the tree unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/check_includes.sh
if command -v i686-w64-mingw32-g++-posix > /dev/null || command -v i686-w64-mingw32-g++ > /dev/null; then
  tools/check_cross_compile.sh
fi

for preset in default asan tsan; do
  echo "== $preset build =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

tools/check_clean_tree.sh

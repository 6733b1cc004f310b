#!/usr/bin/env bash
# Checks the include rules, then builds and runs the whole suite: the
# default build, the build with AddressSanitizer and
# UndefinedBehaviorSanitizer (with the short fuzz passes), and the build
# with ThreadSanitizer; last, that the suite left the tree unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/check_includes.sh

for preset in default asan tsan; do
  echo "== $preset build =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

tools/check_clean_tree.sh

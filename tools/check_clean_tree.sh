#!/usr/bin/env bash
# Tests and demos write into temporary folders: fails when the tree has
# changed (a stray output file, an edited or removed source) and prints what
# changed. A tree that is not a git checkout of its own is not checked.
#   tools/check_clean_tree.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

top="$(git rev-parse --show-toplevel 2>/dev/null || true)"
if [ -z "$top" ] || [ "$(cd "$top" && pwd -P)" != "$(pwd -P)" ]; then
  echo "not a git checkout: the tree is not checked"
  exit 0
fi
changes="$(git status --porcelain)"
if [ -n "$changes" ]; then
  echo "the suite left the tree changed:" >&2
  printf '%s\n' "$changes" >&2
  exit 1
fi

#!/usr/bin/env bash
# The clean-tree check passes on an unchanged checkout and on a folder that
# is no checkout of its own, and fails on each kind of change a suite may
# leave.   CleanTreeCheckTest.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0

checkout() {
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree/ui"
  printf 'kept\n' > "$tmp/tree/README.md"
  printf '/build/\n' > "$tmp/tree/.gitignore"
  git -C "$tmp/tree" init -q
  git -C "$tmp/tree" add -A
  git -C "$tmp/tree" -c user.name=t -c user.email=t@t commit -qm tree
}

. "$(dirname "$0")/RunCheck.sh"

expect() {  # expect pass|fail "what" [shell command run in the tree [tree checked]]
  if [ $# -ge 3 ]; then (cd "$tmp/tree" && eval "$3"); fi
  run_check "$1" "$2" "$check" "${4:-$tmp/tree}"
}

checkout; expect pass "an unchanged checkout"
checkout; expect pass "output under the ignored build folder" 'mkdir -p build && touch build/x'
checkout; expect fail "a stray file at the root" 'printf "[SystemConfig]\n" > systemconfig.ini'
checkout; expect fail "a stray file in a new folder" 'printf "ServerList = {}\n" > ui/serverlist.lua'
checkout; expect fail "an edited source" 'printf "changed\n" >> README.md'
checkout; expect fail "a removed source" 'rm README.md'
checkout; mkdir -p "$tmp/tree/sub"
expect pass "a folder inside another checkout is not its own" 'touch sub/stray' "$tmp/tree/sub"
checkout; rm -rf "$tmp/tree/.git"; expect pass "no checkout" 'touch stray'
exit $status

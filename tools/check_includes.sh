#!/usr/bin/env bash
# The include rules of the layout: the harness, the peers and the fuzz
# drivers' core include no plug-in folder and no tests; a plug-in includes
# no harness, no peer and no other plug-in. Prints each include that breaks
# a rule and fails when one does.   tools/check_includes.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

plugins=(login game items equipment maps instances)
failed=0

# includes FOLDER: "file:line:folder-included" for every project include.
includes() {
  [ -d "$1" ] || return 0
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$1" |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"/]+)\/.*/\1:\2:\3/'
}

refuse() {
  echo "include rule broken: $1 includes $2/ ($3)"
  failed=1
}

for from in harness peers fuzz/core; do
  while IFS=: read -r file line target; do
    for p in "${plugins[@]}" tests; do
      if [ "$target" = "$p" ]; then refuse "$file:$line" "$target" "no plug-in or test from $from/"; fi
    done
  done < <(includes "$from")
done

for from in "${plugins[@]}"; do
  while IFS=: read -r file line target; do
    case "$target" in
      harness|peers|tests) refuse "$file:$line" "$target" "a plug-in includes no $target/" ;;
    esac
    for p in "${plugins[@]}"; do
      if [ "$target" = "$p" ] && [ "$p" != "$from" ]; then refuse "$file:$line" "$target" "no other plug-in from $from/"; fi
    done
  done < <(includes "$from")
done

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "include rules kept"

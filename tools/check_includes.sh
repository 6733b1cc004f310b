#!/usr/bin/env bash
# The include rules of the layout: the harness, the peers and the fuzz
# drivers' core include no plug-in folder and no tests; a plug-in includes
# no harness, no peer and no other plug-in. The deliverables' code (every
# folder but platform/ and the harness, peers, fuzz, bench and tests) calls
# the operating system only through platform/: it includes no system header
# and calls none of the POSIX-only time functions. Prints each include or
# call that breaks a rule and fails when one does.
#   tools/check_includes.sh [ROOT]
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

# The deliverables' folders; a port of them touches platform/ alone.
portable=(framework protocol contracts host "${plugins[@]}")
os_headers='unistd\.h|sys/[^>]*|arpa/[^>]*|netinet/[^>]*|netdb\.h|dlfcn\.h|spawn\.h|iconv\.h|pthread\.h|semaphore\.h|fcntl\.h|poll\.h|ucontext\.h|dirent\.h|sched\.h|termios\.h|windows\.h|winsock2\.h|ws2tcpip\.h|gssapi/[^>]*|gssapi\.h'
posix_time='localtime_r|gmtime_r|ctime_r|asctime_r|clock_gettime|clock_getres|gettimeofday|timegm|strptime|nanosleep|usleep'

existing=()
for d in "${portable[@]}"; do
  if [ -d "$d" ]; then existing+=("$d"); fi
done
if [ ${#existing[@]} -gt 0 ]; then
  while IFS=: read -r file line text; do
    header="$(sed -E 's/.*<([^>]*)>.*/\1/' <<< "$text")"
    echo "include rule broken: $file:$line includes <$header> (system headers only in platform/)"
    failed=1
  done < <(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($os_headers)>" "${existing[@]}" || true)
  # Calls, with line comments left out.
  while IFS=: read -r file line text; do
    code="${text%%//*}"
    if grep -qE "(^|[^[:alnum:]_])($posix_time)[[:space:]]*\(" <<< "$code"; then
      call="$(grep -oE "(^|[^[:alnum:]_])($posix_time)[[:space:]]*\(" <<< "$code" | head -1 | sed -E 's/^[^[:alpha:]_]//; s/[[:space:]]*\($//')"
      echo "platform rule broken: $file:$line calls $call (through platform/ only)"
      failed=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' "($posix_time)[[:space:]]*\(" "${existing[@]}" || true)
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "include and platform rules kept"

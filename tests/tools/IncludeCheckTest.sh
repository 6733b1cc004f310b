#!/usr/bin/env bash
# The include check passes on a tree that keeps the rules and fails on
# each kind of planted include and on a planted POSIX-only call.
#   IncludeCheckTest.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0

clean_tree() {
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree"/{harness/core,peers,login/crash,game/core,tests/login,protocol,host/core,platform,framework}
  printf '#include "protocol/Keys.h"\n#include "host/core/Module.h"\n#include "peers/NetBarPeer.h"\n' > "$tmp/tree/harness/core/Host.cpp"
  printf '#include "protocol/login/GatewayWire.h"\n' > "$tmp/tree/peers/Peer.cpp"
  printf '#include "login/text/CharStr.h"\n#include "framework/kernel.h"\n#include "contracts/Playcore.h"\n' > "$tmp/tree/login/crash/Crash.cpp"
  printf '#include "harness/core/StandInHost.h"\n#include "login/crash/Crash.h"\n' > "$tmp/tree/tests/login/CrashTest.cpp"
  # System headers and calls where they belong, standard ones anywhere.
  printf '#include <unistd.h>\n#include <sys/mman.h>\nvoid f() { clock_gettime(0, nullptr); localtime_r(0, 0); }\n' > "$tmp/tree/platform/Clock.cpp"
  printf '#include <dlfcn.h>\n#include <sys/socket.h>\n' >> "$tmp/tree/harness/core/Host.cpp"
  printf '#include <arpa/inet.h>\n#include <unistd.h>\n' >> "$tmp/tree/tests/login/CrashTest.cpp"
  printf '#include <ctime>\n#include <thread>\n// not localtime_r(), which is POSIX only\nbool g = platform::LocalTime(0, tm);\n' > "$tmp/tree/framework/DateTime.cpp"
}

. "$(dirname "$0")/RunCheck.sh"

expect() {  # expect pass|fail "what" [file line]
  local want="$1" what="$2"
  if [ $# -ge 4 ]; then mkdir -p "$(dirname "$tmp/tree/$3")" && printf '%s\n' "$4" >> "$tmp/tree/$3"; fi
  run_check "$want" "$what" "$check" "$tmp/tree"
  # A refusal names the planted line.
  if [ "$want" = fail ] && [ $# -ge 4 ] && ! grep -q "$3:" "$tmp/out"; then
    echo "FAILED: $what: the refusal does not name $3"; cat "$tmp/out"; status=1
  fi
}

clean_tree; expect pass "a tree that keeps the rules"
clean_tree; expect fail "the harness includes a plug-in" harness/core/Host.cpp '#include "login/crash/Crash.h"'
clean_tree; expect fail "the harness includes a test" harness/core/Host.cpp '#include "tests/login/Support.h"'
clean_tree; expect fail "a peer includes a plug-in" peers/Peer.cpp '#include "game/core/Playcore.h"'
clean_tree; expect fail "a plug-in includes the harness" login/crash/Crash.cpp '#include "harness/core/Recorder.h"'
clean_tree; expect fail "a plug-in includes a peer" game/core/Playcore.cpp '#include "peers/ResDlPeer.h"'
clean_tree; expect fail "a plug-in includes another plug-in" game/core/Playcore.cpp '#include "login/manager/LoginMgr.h"'
clean_tree; expect fail "a plug-in includes a test" login/crash/Crash.cpp '  #  include "tests/login/Support.h"'
clean_tree; expect fail "a plug-in includes a system header" login/crash/Crash.cpp '#include <sys/mman.h>'
clean_tree; expect fail "the framework includes a system header" framework/DateTime.cpp '# include <unistd.h>'
clean_tree; expect fail "a new plug-in folder includes a system header" instances/hub/Hub.cpp '#include <pthread.h>'
clean_tree; expect fail "a plug-in calls a POSIX-only time function" game/core/Playcore.cpp '  localtime_r(&now, &local);'
clean_tree; expect fail "a plug-in header calls one" game/core/Playcore.h 'inline long Now() { timespec t; ::clock_gettime(0, &t); return t.tv_sec; }'
exit $status

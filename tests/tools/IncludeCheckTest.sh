#!/usr/bin/env bash
# The include check passes on a tree that keeps the rules and fails on
# each kind of planted include.   IncludeCheckTest.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0

clean_tree() {
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree"/{harness/core,peers,login/crash,game/core,tests/login,protocol,host/core}
  printf '#include "protocol/Keys.h"\n#include "host/core/Module.h"\n#include "peers/NetBarPeer.h"\n' > "$tmp/tree/harness/core/Host.cpp"
  printf '#include "protocol/login/GatewayWire.h"\n' > "$tmp/tree/peers/Peer.cpp"
  printf '#include "login/text/CharStr.h"\n#include "framework/kernel.h"\n#include "contracts/Playcore.h"\n' > "$tmp/tree/login/crash/Crash.cpp"
  printf '#include "harness/core/StandInHost.h"\n#include "login/crash/Crash.h"\n' > "$tmp/tree/tests/login/CrashTest.cpp"
}

. "$(dirname "$0")/RunCheck.sh"

expect() {  # expect pass|fail "what" [file line]
  if [ $# -ge 4 ]; then printf '%s\n' "$4" >> "$tmp/tree/$3"; fi
  run_check "$1" "$2" "$check" "$tmp/tree"
}

clean_tree; expect pass "a tree that keeps the rules"
clean_tree; expect fail "the harness includes a plug-in" harness/core/Host.cpp '#include "login/crash/Crash.h"'
clean_tree; expect fail "the harness includes a test" harness/core/Host.cpp '#include "tests/login/Support.h"'
clean_tree; expect fail "a peer includes a plug-in" peers/Peer.cpp '#include "game/core/Playcore.h"'
clean_tree; expect fail "a plug-in includes the harness" login/crash/Crash.cpp '#include "harness/core/Recorder.h"'
clean_tree; expect fail "a plug-in includes a peer" game/core/Playcore.cpp '#include "peers/ResDlPeer.h"'
clean_tree; expect fail "a plug-in includes another plug-in" game/core/Playcore.cpp '#include "login/manager/LoginMgr.h"'
clean_tree; expect fail "a plug-in includes a test" login/crash/Crash.cpp '  #  include "tests/login/Support.h"'
exit $status

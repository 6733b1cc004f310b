#!/usr/bin/env bash
# Builds the plug-ins and the stand-in host, then plays the demo scenario
# in a fresh client folder. Extra arguments go to mistvale-host (--trace FILE).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

client="$(mktemp -d)"
trap 'rm -rf "$client"' EXIT
cd "$client"
"$root/build/default/bin/mistvale-host" "$@" "$root/scenarios/demo.lua"

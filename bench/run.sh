#!/bin/sh
# Runs every benchmark program of a build (default: build/default) five
# times over and prints the medians; each baseline runs in the same program
# as what it is the baseline of, so the ratios come from one run.
#   bench/run.sh [BUILD_DIR] [extra Google Benchmark flags]
set -e
dir=${1:-build/default}
[ $# -gt 0 ] && shift
for program in framework_bench resdl_link_bench itemwise_bench item_cells_bench maps_bench login_bench itemtip_bench scenario_bench hub_bench; do
  echo "== $program"
  "$dir/bin/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" | grep median
done

#!/bin/sh
# Runs every benchmark program of a build (default: build/default) five
# times over and prints the medians, then each path's ratio to its baseline
# beside the goal set for it ("-": none set). Each baseline runs in the same
# program as what it is the baseline of, so a ratio comes from one run; on a
# shared machine run it again when the figures look noisy, or compare CPU
# times (BENCH_CLOCK=cpu), which other processes on the machine disturb less.
#   [BENCH_CLOCK=cpu] bench/run.sh [BUILD_DIR] [extra Google Benchmark flags]
set -e
clock=${BENCH_CLOCK:-real}
case "$clock" in real|cpu) ;; *) echo "BENCH_CLOCK is real or cpu" >&2; exit 2 ;; esac
dir=${1:-build/default}
[ $# -gt 0 ] && shift

# program path baseline goal (the ratio of the medians' times)
pairs='
framework_bench BM_UnscrambleTextCached/threads:1 BM_BaselineMapLookup/threads:1 2
framework_bench BM_UnscrambleTextCached/threads:8 BM_BaselineMapLookup/threads:8 2
framework_bench BM_DispatchEventMap20Rows/hit:1 BM_BaselineDirectVirtualCall 4
framework_bench BM_DispatchEventMap20Rows/hit:0 BM_BaselineDirectVirtualCall 4
framework_bench BM_StandInDeliverTo50Modules BM_Baseline50DirectDispatches 3
resdl_link_bench BM_RingPushPop<stResDl2ClientPkg> BM_BaselineRecordMemcpy<stResDl2ClientPkg> -
resdl_link_bench BM_RingPushPop<stClient2ResDlPkg> BM_BaselineRecordMemcpy<stClient2ResDlPkg> -
resdl_link_bench BM_FrameCut/8/1048576 BM_BaselineMemchrMemcpy/8/1048576 5
resdl_link_bench BM_FrameCut/528/1048576 BM_BaselineMemchrMemcpy/528/1048576 -
resdl_link_bench BM_FrameCut/528/1460 BM_BaselineMemchrMemcpy/528/1460 -
resdl_link_bench BM_FrameCut/528/1 BM_BaselineMemchrMemcpy/528/1 -
itemwise_bench BM_ItemTypeAndRecord BM_BaselineUnorderedMapLookup 3
itemwise_bench BM_ItemTypeAndRecord BM_BaselineLookupAndReadClass -
itemwise_bench BM_StartTableWork BM_BaselineReadTheSameBytes -
cooldown_bench BM_QueryCoolDown140 BM_BaselineUnorderedMap140 3
cooldown_bench BM_DrawCoolDown140 BM_BaselineRecordedDraws -
capability_bench BM_RecalcWithPanel/iterations:2000 BM_BaselinePlainSum/iterations:2000 10
item_cells_bench BM_DrawCells BM_BaselineRecordedDraws -
milkyway_bench BM_MilkyDrawFrame BM_BaselineRecordedDraws -
maps_bench BM_RebuildPoints BM_BaselineSortPoints -
maps_bench BM_RadarFrame/1 BM_BaselineSortPoints -
maps_bench BM_RadarFrame/6 BM_BaselineSortPoints -
login_bench BM_SendMsg BM_BaselineMemcpySentBytes -
login_bench BM_IpBisection BM_IpLinearScan -
login_bench BM_LoginMgrStart/records:1000 BM_BaselineCopyIpRecords/records:1000 -
login_bench BM_CrashFilter BM_BaselineSignalQueries -
itemtip_bench BM_EquipmentTooltip BM_BaselineSnprintfLines -
scenario_bench BM_GameStateFrame/iterations:10000 BM_BaselineEmptyFrame/iterations:10000 -
hub_bench BM_HubUpdate BM_BaselineMapLookups -
activities_bench BM_AlarmTick1000x5 BM_Baseline5000SecondComparisons -
activities_bench BM_AlarmTick1000x5 BM_Baseline5000DateComparisons -
'

found=0
for program in "$dir"/bin/*_bench; do
  [ -x "$program" ] || continue
  found=1
  name=$(basename "$program")
  echo "== $name"
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" 2>/dev/null |
    awk -v program="$name" -v pairs="$pairs" -v clock="$clock" '
      function ns(t, unit) { return unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : unit == "s" ? t * 1e9 : t }
      $1 ~ /_median$/ {
        print
        median[substr($1, 1, length($1) - 7)] = clock == "cpu" ? ns($4, $5) : ns($2, $3)
      }
      END {
        n = split(pairs, line, "\n")
        for (k = 1; k <= n; ++k) {
          if (split(line[k], f, " ") != 4 || f[1] != program) continue
          if (!(f[2] in median) || !(f[3] in median) || median[f[3]] <= 0) continue
          ratio = median[f[2]] / median[f[3]]
          verdict = f[4] == "-" ? "" : ratio <= f[4] ? "  met" : "  over"
          printf "  ratio (%s) %-40s / %-40s %8.2fx  goal %s%s\n", clock, f[2], f[3], ratio, f[4] == "-" ? "-" : "<= " f[4] "x", verdict
        }
      }'
done
[ "$found" = 1 ] || { echo "no benchmark programs in $dir/bin" >&2; exit 1; }

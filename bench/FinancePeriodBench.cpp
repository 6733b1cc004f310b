// The finance plan's period test, which every draw of its price widget
// runs with the existence test of its marker file: 1000 calls without and
// with the file, beside 1000 bare stat calls of the same path in the same
// run.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "harness/core/StandInHost.h"
#include "instances/events/members/FinancePlan.h"
#include "tests/support/TempClientFolder.h"

namespace {

constexpr int kCalls = 1000;
constexpr const char* kMarker = "#FPTEST#";

struct stPeriodWorld {
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;

  explicit stPeriodWorld(bool bMarker) {
    setenv("TZ", "CST-8", 1);
    tzset();
    SetServerTimeService(ModuleAs<ISync>(host.Module("Sync")));
    if (bMarker) folder.Write(kMarker, "");
  }
  ~stPeriodWorld() { SetServerTimeService(nullptr); }
};

// Argument 0: no marker file (the dates decide); 1: the file is there.
void BM_FinancePeriodTest(benchmark::State& state) {
  stPeriodWorld world(state.range(0) != 0);
  for (auto _ : state) {
    int nOpen = 0;
    for (int i = 0; i < kCalls; ++i) nOpen += CFinancePlan::IsInPeriod(2001312200, 2002010200) ? 1 : 0;
    benchmark::DoNotOptimize(nOpen);
    world.host.Recorder().Clear();  // the stand-in records every clock read
  }
}
BENCHMARK(BM_FinancePeriodTest)->Arg(0)->Arg(1);

void BM_BaselineStat(benchmark::State& state) {
  stPeriodWorld world(state.range(0) != 0);
  for (auto _ : state) {
    int nFound = 0;
    for (int i = 0; i < kCalls; ++i) {
      struct stat st;
      nFound += stat(kMarker, &st) == 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(nFound);
  }
}
BENCHMARK(BM_BaselineStat)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

// The framework's hot paths, each beside a baseline measured in the same
// run: a cached UnscrambleText beside a plain std::map lookup (one thread
// and eight), an event-map dispatch over 20 rows (a hit on the last row and
// a miss) beside one virtual call, and the stand-in host's delivery to 50
// modules beside the 50 modules' own dispatch called directly. The targets
// live in BenchTargets.cpp, so that every call is a real virtual call.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "framework/kernel.h"
#include "harness/core/EventMgr.h"
#include "harness/core/Recorder.h"

namespace {

// 64 literals in the cache (about what a deliverable holds after start);
// the one looked up is in the middle.
constexpr int kCachedLiterals = 64;

std::vector<std::string> MakeLiterals() {
  std::vector<std::string> literals;
  const std::string strBase = MV_SCRAMBLED("Gearwright.EquipGodBlessCast");
  for (int i = 0; i < kCachedLiterals; ++i) {
    std::string s = strBase;
    s[2 * (i % 20)] = scramble_detail::kSymbols[i % 16];
    s[2 * (i % 20) + 1] = scramble_detail::kSymbols[(i / 16) % 16];
    literals.push_back(s);
  }
  return literals;
}

const std::vector<std::string>& Literals() {
  static const std::vector<std::string> s_literals = MakeLiterals();
  return s_literals;
}

void BM_UnscrambleTextCached(benchmark::State& state) {
  for (const std::string& s : Literals()) UnscrambleText(s.c_str());
  // A copy at another address, as a caller's literal would be.
  const std::string strKey = Literals()[kCachedLiterals / 2];
  for (auto _ : state) benchmark::DoNotOptimize(UnscrambleText(strKey.c_str()));
}
BENCHMARK(BM_UnscrambleTextCached)->Threads(1)->Threads(8);

void BM_BaselineMapLookup(benchmark::State& state) {
  static const std::map<std::string, std::string, std::less<>> s_map = [] {
    std::map<std::string, std::string, std::less<>> m;
    for (const std::string& s : Literals()) m.emplace(s, UnscrambleText(s.c_str()));
    return m;
  }();
  const std::string strKey = Literals()[kCachedLiterals / 2];
  for (auto _ : state) {
    auto it = s_map.find(std::string_view(strKey.c_str()));
    benchmark::DoNotOptimize(it->second.c_str());
  }
}
BENCHMARK(BM_BaselineMapLookup)->Threads(1)->Threads(8);

stEvent MakeEvent(int nClass, int nId) {
  stEvent event;
  event.nClass = nClass;
  event.nId = nId;
  event.nParam1 = 1;
  return event;
}

// Arg 1: the event matches the map's last row; 0: it matches no row.
void BM_DispatchEventMap20Rows(benchmark::State& state) {
  const bench::BenchModule module = bench::NewTwentyRowModule();
  IEventListener* pListener = module.pListener;
  stEvent event = state.range(0) ? MakeEvent(bench::kLastRowClass, bench::kLastRowId) : MakeEvent(2700, 99);
  for (auto _ : state) benchmark::DoNotOptimize(pListener->DispatchEvent(&event));
  module.pModule->Destroy();
}
BENCHMARK(BM_DispatchEventMap20Rows)->ArgName("hit")->Arg(1)->Arg(0);

void BM_BaselineDirectVirtualCall(benchmark::State& state) {
  const std::unique_ptr<bench::IDirectHandler> pDirect = bench::NewDirectHandler();
  stEvent event = MakeEvent(bench::kLastRowClass, bench::kLastRowId);
  for (auto _ : state) benchmark::DoNotOptimize(pDirect->Handle(&event));
}
BENCHMARK(BM_BaselineDirectVirtualCall);

// 50 modules of 20 rows each subscribed to the stand-in host's event
// manager: one delivery reaches every module.
constexpr int kModules = 50;

struct FiftyModules {
  std::vector<bench::BenchModule> modules;
  FiftyModules() {
    for (int i = 0; i < kModules; ++i) modules.push_back(bench::NewTwentyRowModule());
  }
  ~FiftyModules() {
    for (const bench::BenchModule& m : modules) m.pModule->Destroy();
  }
};

void BM_StandInDeliverTo50Modules(benchmark::State& state) {
  harness::CRecorder recorder;
  harness::CEventMgr mgr(recorder);
  mgr.SetQuiet(true);
  FiftyModules fifty;
  for (int i = 0; i < kModules; ++i) {
    fifty.modules[i].pModule->SetId(i + 1);
    fifty.modules[i].pListener->SubscribeEvents(&mgr);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(mgr.Deliver(bench::kLastRowClass, bench::kLastRowId, 1, 0, 0, 0));
  }
}
BENCHMARK(BM_StandInDeliverTo50Modules);

void BM_Baseline50DirectDispatches(benchmark::State& state) {
  FiftyModules fifty;
  stEvent event = MakeEvent(bench::kLastRowClass, bench::kLastRowId);
  for (auto _ : state) {
    int nResult = 0;
    for (const bench::BenchModule& m : fifty.modules) nResult |= m.pListener->DispatchEvent(&event);
    benchmark::DoNotOptimize(nResult);
  }
}
BENCHMARK(BM_Baseline50DirectDispatches);

}  // namespace

BENCHMARK_MAIN();

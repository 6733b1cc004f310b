// The framework's hot paths, each beside a baseline measured in the same run:
// a cached UnscrambleText beside a plain std::map lookup, an event-map
// dispatch over 20 rows and the stand-in host's delivery to 50 modules
// beside direct virtual calls.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A module whose map has 20 rows; the event matches only the last one, so
// every row is looked at.
class IBenchModule : public IModule {};
class CBenchModule : public TModuleHelper<IBenchModule>, public IEventListener {
  MV_DECLARE_EVENT_MAP()

 public:
  int OnEvent(stEvent* pEvent) {
    m_nSum += static_cast<int>(pEvent->nParam1);
    return 0;
  }
  int m_nSum = 0;
};
MV_BEGIN_EVENT_MAP(CBenchModule)
  MV_EVENT(2, 1, &CBenchModule::OnEvent)
  MV_EVENT(2, 4, &CBenchModule::OnEvent)
  MV_EVENT(2700, 1, &CBenchModule::OnEvent)
  MV_EVENT(2700, 2, &CBenchModule::OnEvent)
  MV_EVENT(2700, 3, &CBenchModule::OnEvent)
  MV_EVENT(2700, 4, &CBenchModule::OnEvent)
  MV_EVENT(2700, 5, &CBenchModule::OnEvent)
  MV_EVENT(2700, 6, &CBenchModule::OnEvent)
  MV_EVENT(2700, 7, &CBenchModule::OnEvent)
  MV_EVENT(2700, 8, &CBenchModule::OnEvent)
  MV_EVENT(3100, 9, &CBenchModule::OnEvent)
  MV_EVENT(3100, 10, &CBenchModule::OnEvent)
  MV_EVENT(3300, 22, &CBenchModule::OnEvent)
  MV_EVENT(3300, 23, &CBenchModule::OnEvent)
  MV_EVENT(3300, 24, &CBenchModule::OnEvent)
  MV_EVENT(501, 1, &CBenchModule::OnEvent)
  MV_EVENT(501, 2, &CBenchModule::OnEvent)
  MV_EVENT(2600, 1301, &CBenchModule::OnEvent)
  MV_EVENT(3900, 2, &CBenchModule::OnEvent)
  MV_EVENT(5000, 1, &CBenchModule::OnEvent)
MV_END_EVENT_MAP()

// The baseline: the same handler reached by one virtual call.
class IDirect {
 public:
  virtual int Handle(stEvent* pEvent) = 0;

 protected:
  ~IDirect() = default;
};
class CDirect : public IDirect {
 public:
  int Handle(stEvent* pEvent) override {
    m_nSum += static_cast<int>(pEvent->nParam1);
    return 0;
  }
  int m_nSum = 0;
};

stEvent MakeEvent() {
  stEvent event;
  event.nClass = 5000;
  event.nId = 1;
  event.nParam1 = 1;
  return event;
}

void BM_DispatchEventMap20Rows(benchmark::State& state) {
  CBenchModule module;
  IEventListener* pListener = &module;
  benchmark::DoNotOptimize(pListener);
  stEvent event = MakeEvent();
  for (auto _ : state) benchmark::DoNotOptimize(pListener->DispatchEvent(&event));
  benchmark::DoNotOptimize(module.m_nSum);
}
BENCHMARK(BM_DispatchEventMap20Rows);

void BM_BaselineDirectVirtualCall(benchmark::State& state) {
  CDirect direct;
  IDirect* pDirect = &direct;
  benchmark::DoNotOptimize(pDirect);
  stEvent event = MakeEvent();
  for (auto _ : state) benchmark::DoNotOptimize(pDirect->Handle(&event));
  benchmark::DoNotOptimize(direct.m_nSum);
}
BENCHMARK(BM_BaselineDirectVirtualCall);

// The stand-in host's event manager with 50 modules subscribed (20 rows
// each, as above): one delivery reaches every module.
constexpr int kModules = 50;

void BM_StandInDeliverTo50Modules(benchmark::State& state) {
  harness::CRecorder recorder;
  harness::CEventMgr mgr(recorder);
  mgr.SetQuiet(true);
  std::vector<std::unique_ptr<CBenchModule>> modules;
  for (int i = 0; i < kModules; ++i) {
    modules.push_back(std::make_unique<CBenchModule>());
    modules.back()->SetId(i + 1);
    modules.back()->SubscribeEvents(&mgr);
  }
  for (auto _ : state) benchmark::DoNotOptimize(mgr.Deliver(5000, 1, 1, 0, 0, 0));
  state.counters["modules"] = kModules;
}
BENCHMARK(BM_StandInDeliverTo50Modules);

void BM_Baseline50DirectVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<CDirect>> objects;
  std::vector<IDirect*> targets;
  for (int i = 0; i < kModules; ++i) {
    objects.push_back(std::make_unique<CDirect>());
    targets.push_back(objects.back().get());
  }
  benchmark::DoNotOptimize(targets.data());
  stEvent event = MakeEvent();
  for (auto _ : state) {
    int nResult = 0;
    for (IDirect* pTarget : targets) nResult |= pTarget->Handle(&event);
    benchmark::DoNotOptimize(nResult);
  }
}
BENCHMARK(BM_Baseline50DirectVirtualCalls);

}  // namespace

BENCHMARK_MAIN();

// The hub's per-frame update with its caches full (200 cached item icons,
// 64 widget effects playing), beside a baseline measured in the same run:
// as many look-ups in maps of the same shape as the update walks.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/GameUI.h"
#include "harness/core/StandInHost.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"

namespace {

constexpr int kIcons = 200;
constexpr int kEffects = 64;

struct stHubWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();

  stHubWorld() {
    harness::CStandInHost& host = *pHost;
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      host.AddStandIn(szKey);
    }
    host.Load("Realmworks");
    host.Start();
    harness::CUIControl* pIcon = host.UI().AddControl("UI.icon");
    for (int nId = 1; nId <= kIcons; ++nId) {
      pIcon->Store({304, 0, static_cast<double>(nId), ""});
      stDrawCellRecord cell{0, 0, 40, 40, 1586, 0, 0};
      host.Callback(UICB_DRAW_CELL, 1586, &cell, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pIcon)));
    }
    for (int i = 0; i < kEffects; ++i) {
      harness::CUIControl* pFx = host.UI().AddControl("UI.effects.fx" + std::to_string(i));
      pFx->Store({301, 0, 1.0, ""});
      pFx->Store({502, 0, 0.0, "fx.eff"});
      stDrawDialogRecord dialog;
      dialog.nDialogId = 116;
      host.Callback(UICB_DRAW_DIALOG, 116, &dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pFx)));
    }
    host.Recorder().Clear();
  }
};

// A frame of no elapsed time keeps every entry alive for the whole run.
void BM_HubUpdate(benchmark::State& state) {
  stHubWorld world;
  for (auto _ : state) {
    world.pHost->Frame(0);
    world.pHost->Recorder().Clear();
  }
}
BENCHMARK(BM_HubUpdate);

void BM_BaselineMapLookups(benchmark::State& state) {
  std::map<int, int> icons;
  std::map<std::string, int> effects;
  std::vector<std::string> paths;
  for (int i = 1; i <= kIcons; ++i) icons[i] = i;
  for (int i = 0; i < kEffects; ++i) {
    paths.push_back("UI.effects.fx" + std::to_string(i));
    effects[paths.back()] = i;
  }
  for (auto _ : state) {
    int nSum = 0;
    for (int i = 1; i <= kIcons; ++i) nSum += icons.find(i)->second;
    for (const std::string& strPath : paths) nSum += effects.find(strPath)->second;
    benchmark::DoNotOptimize(nSum);
  }
}
BENCHMARK(BM_BaselineMapLookups);

}  // namespace

BENCHMARK_MAIN();

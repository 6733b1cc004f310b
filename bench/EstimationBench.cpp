// One drawing pass of the evaluation screen (dialog 36) with every element
// active and a level table of a few thousand rows, which the criterion texts
// and conditions rescan at every pass; beside a baseline measured in the
// same run: one pass over the same rows reading their map type and level.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "harness/core/GameUI.h"
#include "harness/core/RecordTables.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"

namespace {

using namespace estimation_tables;

constexpr int kRows = 4000;
constexpr int kMapType = 12;

void Put(std::string& s, std::size_t at, int v, std::size_t n) { std::memcpy(&s[at], &v, n); }

std::string LevelRow(int nMapType, int nLevel) {
  std::string row(kLevelRowSize, '\0');
  Put(row, kLevelAtMapType, nMapType, 2);
  Put(row, kLevelAtLevel, nLevel, 2);
  Put(row, kLevelAtBase, 1000, 4);
  Put(row, kLevelAtTimeLimit, 600, 4);
  row[kLevelAtBoardEntries] = 1;
  return row;
}

struct stScreen {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  harness::CRecordTable* pLevels = nullptr;
  harness::CUIControl* pPanel = nullptr;

  stScreen() {
    harness::CStandInHost& host = *pHost;
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      host.AddStandIn(szKey);
    }
    host.Pack<harness::CWorldPack>().ActorMgr().SetMapIds(kMapType * 10000 + 1, 0);
    // The current map type's rows come last: every scan walks the whole table.
    pLevels = &host.ResourceMgr().AddTable(kLevelTable, static_cast<int>(kLevelRowSize));
    for (int i = 0; i < kRows - 3; ++i) pLevels->AddRow(LevelRow(1000 + i % 50, 1 + i % 3));
    for (int nLevel = 1; nLevel <= 3; ++nLevel) pLevels->AddRow(LevelRow(kMapType, nLevel));
    host.Load("Realmworks");
    host.Start();
    host.UI().AddControl("PWorldEstimation");
    pPanel = host.UI().AddControl("UI.panel");
    std::string reply(hub_msg::kPWorldReplySize, '\0');
    reply[2] = 1;
    reply[3] = 1;                                   // completed
    std::memcpy(&reply[4], "\xF4\x01\x00\x00", 4);  // boss 500
    reply[12] = 1;                                  // level 1
    host.DeliverMessage(hub_msg::kMsgPWorld, reply);
    host.Frame(5000);
    host.Frame(6000);  // frame 150: the criteria, the result and the icons are all drawn
    host.Recorder().Clear();
  }
};

void BM_EstimationDrawPass(benchmark::State& state) {
  stScreen screen;
  stDrawDialogRecord dialog;
  dialog.nDialogId = 36;
  const EventParam nControl = reinterpret_cast<EventParam>(static_cast<IUIControl*>(screen.pPanel));
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.pHost->Callback(UICB_DRAW_DIALOG, 36, &dialog, nControl));
    screen.pHost->Recorder().Clear();
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_EstimationDrawPass);

void BM_BaselineOneRowPass(benchmark::State& state) {
  stScreen screen;
  IRecordTable* pTable = screen.pLevels;
  for (auto _ : state) {
    int nFound = 0;
    const int nCount = pTable->GetCount();
    for (int i = 0; i < nCount; ++i) {
      const unsigned char* pRow = static_cast<const unsigned char*>(pTable->GetAt(i));
      std::uint16_t nMapType = 0, nLevel = 0;
      std::memcpy(&nMapType, pRow + kLevelAtMapType, 2);
      std::memcpy(&nLevel, pRow + kLevelAtLevel, 2);
      nFound += nMapType == kMapType && nLevel == 1;
    }
    benchmark::DoNotOptimize(nFound);
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_BaselineOneRowPass);

}  // namespace

BENCHMARK_MAIN();

// The item cell drawing, beside a baseline measured in the same run: 140
// visible cells (80 bag cells, 41 shortcut-bar cells and the 19 worn
// cells, with icons, stack counts and running cool-down sweeps) drawn
// through the cell-draw callback, and as many bare draw calls on the
// stand-in host's recorded draw device as that frame made.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/StandInHost.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/items/CoolDowns.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/Tables.h"

namespace {

constexpr int kBagCells = 80, kBarCells = 41, kWornCells = 19;
constexpr int kCells = kBagCells + kBarCells + kWornCells;
constexpr int kFirstItem = 2070000;    // general items, class 52
constexpr int kFirstSkill = 30070001;  // the skills their uses cast
constexpr int kSkills = 20;
constexpr int kFirstEquipment = 10107001;

std::string Row(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out;
  harness::BuildItemRecord(strKind, fields, &out, nullptr);
  return out;
}

void Put32(std::string& s, std::size_t nAt, int nValue) { std::memcpy(&s[nAt], &nValue, sizeof nValue); }

// A host with Itemwise started: a bag of 80 items, a shortcut bar of 41
// and 19 worn items, the items' skills cooling down for an hour.
struct stCellsWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  std::vector<stItemCell> cells;

  stCellsWorld() {
    harness::CStandInHost& host = *pHost;
    host.AddStandIn(keys::kLoginMgr);
    host.AddStandIn(keys::kDownloadLogic);
    host.AddStandIn(keys::kHpMpContainer);
    std::vector<std::string> general;
    for (int i = 0; i < kSkills; ++i) {
      general.push_back(Row("general", {{"id", kFirstItem + i}, {"class", 52}, {"icon", 0x100 + i},
                                        {"use_skill", kFirstSkill + i}}));
    }
    harness::CRecordTable& generalTable = host.RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    for (const std::string& row : general) generalTable.AddRow(row);
    harness::CRecordTable& useSkills = host.ResourceMgr().AddTable(item_records::kTableUseSkill, 706);
    for (const std::string& row : general) useSkills.AddRow(row);
    harness::CRecordTable& equipment = host.RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (int i = 0; i < kWornCells; ++i) {
      equipment.AddRow(Row("equipment", {{"id", kFirstEquipment + i}, {"class", 1}, {"icon", 0x200 + i}, {"max_durability", 1000}}));
    }
    harness::CItemsPack& items = host.Pack<harness::CItemsPack>();
    for (int i = 0; i < kSkills; ++i) {
      std::string record(cooldown_skill::kRecordSize, '\0');
      Put32(record, 0, kFirstSkill + i);
      Put32(record, cooldown_skill::kTenths, 36000);
      items.Skills().SetSkillRecord(kFirstSkill + i, record);
    }
    host.Load("Itemwise");
    host.Start();
    items.Items().GetContainer(1, 0)->SetSize(kBagCells);
    auto put = [&](int nContainer, int nIndex, int nId, int nCount) {
      IItemInstance* pItem = items.PutItem(nContainer, 0, nIndex, nId, nCount, 1);
      if (pItem == nullptr) return;
      unsigned char data[item_data::kSize] = {};
      data[item_data::kDataKind] = nContainer == 3 ? 1 : 0;
      data[item_data::kCount] = static_cast<unsigned char>(nCount);
      std::memcpy(data + item_data::kItemId, &nId, sizeof nId);
      const int nDurability = 500;
      std::memcpy(data + item_data::kBlock, &nDurability, sizeof nDurability);
      pItem->SetData(data, sizeof data);
    };
    for (int i = 0; i < kBagCells; ++i) put(1, i, kFirstItem + i % kSkills, 1 + i % 120);
    for (int i = 0; i < kBarCells; ++i) put(2, i, kFirstItem + i % kSkills, 1 + i % 3);
    for (int i = 0; i < kWornCells; ++i) put(3, i, kFirstEquipment + i, 1);
    // Every skill starts its cool-down.
    const std::int64_t nPlayer = host.Pack<harness::CWorldPack>().ActorMgr().Main().m_nGid;
    for (int i = 0; i < kSkills; ++i) {
      std::int32_t cast[4] = {i + 1, static_cast<std::int32_t>(nPlayer), 0, kFirstSkill + i};
      host.SendEvent(cooldown_events::kActionClass, cooldown_events::kSkillCast, reinterpret_cast<EventParam>(cast));
    }
    auto add = [this](int nContainer, int nCount, int nColumns) {
      for (int i = 0; i < nCount; ++i) {
        stItemCell cell;
        cell.x = 40 + 36 * (i % nColumns);
        cell.y = 300 + 36 * (i / nColumns) + 200 * nContainer;
        cell.nWidth = 32;
        cell.nHeight = 32;
        cell.nContainer = nContainer;
        cell.nIndex = i;
        cells.push_back(cell);
      }
    };
    add(1, kBagCells, 10);
    add(2, kBarCells, 14);
    add(3, kWornCells, 10);
    // Images are measured, not recorded; the icons are made by a first
    // frame.
    host.Images()->SetSink(nullptr, nullptr);
    DrawAll();
  }

  void DrawAll() {
    for (stItemCell& cell : cells) benchmark::DoNotOptimize(pHost->Callback(UICB_DRAW_CELL, cell.nContainer, &cell));
  }
};

stCellsWorld& World() {
  static stCellsWorld s_world;
  return s_world;
}

// The calls one frame leaves on the host's recorder.
std::size_t RecordedPerFrame(stCellsWorld& world) {
  world.pHost->Recorder().Clear();
  world.DrawAll();
  const std::size_t nCalls = world.pHost->Recorder().Calls("").size();
  world.pHost->Recorder().Clear();
  return nCalls;
}

// The host's recorder is cleared now and then, outside the timing, so that
// both sides record into a short list.
constexpr int kFramesBetweenClears = 50;

void BM_DrawCells(benchmark::State& state) {
  stCellsWorld& world = World();
  const std::size_t nCalls = RecordedPerFrame(world);
  int nFrames = 0;
  for (auto _ : state) {
    world.DrawAll();
    if (++nFrames % kFramesBetweenClears == 0) {
      state.PauseTiming();
      world.pHost->Recorder().Clear();
      state.ResumeTiming();
    }
  }
  state.counters["cells"] = kCells;
  state.counters["recorded_calls"] = static_cast<double>(nCalls);
}
BENCHMARK(BM_DrawCells)->Unit(benchmark::kMicrosecond);

// The baseline: the frame's number of recorded calls, made as bare draw
// calls on the draw device.
void BM_BaselineRecordedDraws(benchmark::State& state) {
  stCellsWorld& world = World();
  const std::size_t nCalls = RecordedPerFrame(world);
  IDrawDevice& device = world.pHost->DrawDevice();
  int nFrames = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < nCalls; ++i) benchmark::DoNotOptimize(device.FillRect(static_cast<int>(i), 0, 32, 32, 0));
    if (++nFrames % kFramesBetweenClears == 0) {
      state.PauseTiming();
      world.pHost->Recorder().Clear();
      state.ResumeTiming();
    }
  }
  state.counters["recorded_calls"] = static_cast<double>(nCalls);
}
BENCHMARK(BM_BaselineRecordedDraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

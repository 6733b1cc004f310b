// The cool-down manager's hot paths with 200 running cool-downs, beside a
// baseline measured in the same run: QueryCoolDown for the 140 cells of a
// full bag and bar beside 140 lookups in a std::unordered_map of the same
// cool-downs, and DrawCoolDown for the 140 cells beside the same number of
// draw calls recorded by the stand-in host as the drawing makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/Itemwise.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/items/CoolDowns.h"

namespace {

constexpr int kRunning = 200;
constexpr int kCells = 140;
constexpr int kFirstSkill = 30000101;  // skill i: 30000101 + 100 * i
constexpr std::int64_t kPlayer = 0x0000000200000001LL;

int SkillId(int i) { return kFirstSkill + 100 * i; }

std::string SkillRecord(int nId, int nTenths, int nGroup) {
  std::string record(cooldown_skill::kRecordSize, '\0');
  for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((nId >> (8 * b)) & 0xFF);
  for (int b = 0; b < 4; ++b) record[cooldown_skill::kTenths + b] = static_cast<char>((nTenths >> (8 * b)) & 0xFF);
  record[cooldown_skill::kGroup] = static_cast<char>(nGroup);
  return record;
}

// The item logic started with 300 skills (every third in one of ten
// groups) of which 200 have been cast; the 140 cells show skills 100 to
// 239, 100 of them cooling down.
struct stCoolDownWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  ICoolDownMgr2* pMgr = nullptr;
  std::vector<int> cells;
  stItemCell cell;
  std::size_t nDrawCalls = 0;

  stCoolDownWorld() {
    harness::CStandInHost& host = *pHost;
    host.AddStandIn(keys::kLoginMgr);
    harness::CRecordTable& groups = host.RecordLoader().AddTable(UnscrambleText(cooldown_files::kGroupTable),
                                                                 static_cast<int>(cooldown_group::kSize));
    for (int g = 1; g <= 10; ++g) {
      std::string row(cooldown_group::kSize, '\0');
      row[0] = static_cast<char>(g);
      row[cooldown_group::kTenths] = 80;
      groups.AddRow(row);
    }
    harness::CItemsPack& items = host.Pack<harness::CItemsPack>();
    for (int i = 0; i < 300; ++i) items.Skills().SetSkillRecord(SkillId(i), SkillRecord(SkillId(i), 600, i % 3 == 0 ? 1 + i % 10 : 0));
    host.Load("Itemwise");
    host.Start();
    pMgr = ModuleAs<ICoolDownMgr2>(host.Module(keys::kCoolDownMgr2));
    for (int i = 0; i < kRunning; ++i) {
      std::int32_t cast[4] = {i + 1, 1, 0, SkillId(i)};
      host.SendEvent(cooldown_events::kActionClass, cooldown_events::kSkillCast, reinterpret_cast<EventParam>(cast));
    }
    host.Frame(1500);
    for (int i = 100; i < 100 + kCells; ++i) cells.push_back(SkillId(i));
    cell.nWidth = cell.nHeight = 32;
    host.Recorder().Clear();
    Draw();
    nDrawCalls = host.Recorder().Calls().size();
    host.Recorder().Clear();
  }
  void Draw() {
    for (int nId : cells) pMgr->DrawCoolDown(&cell, nId, static_cast<int>(kPlayer), static_cast<int>(kPlayer >> 32), 0);
  }
};

stCoolDownWorld& World() {
  static stCoolDownWorld s_world;
  return s_world;
}

void BM_QueryCoolDown140(benchmark::State& state) {
  stCoolDownWorld& world = World();
  for (auto _ : state) {
    int nCooling = 0;
    for (int nId : world.cells) {
      float fRatio = 0, fSpeed = 0;
      nCooling += world.pMgr->QueryCoolDown(nId, static_cast<int>(kPlayer), static_cast<int>(kPlayer >> 32), &fRatio, &fSpeed);
    }
    benchmark::DoNotOptimize(nCooling);
  }
}
BENCHMARK(BM_QueryCoolDown140);

void BM_BaselineUnorderedMap140(benchmark::State& state) {
  stCoolDownWorld& world = World();
  std::unordered_map<int, float> running;
  for (int i = 0; i < kRunning; ++i) running.emplace(SkillId(i), 0.25f);
  for (auto _ : state) {
    int nCooling = 0;
    for (int nId : world.cells) {
      auto it = running.find(nId);
      nCooling += it != running.end() && it->second < 1.0f;
    }
    benchmark::DoNotOptimize(nCooling);
  }
}
BENCHMARK(BM_BaselineUnorderedMap140);

void BM_DrawCoolDown140(benchmark::State& state) {
  stCoolDownWorld& world = World();
  for (auto _ : state) {
    world.Draw();
    world.pHost->Recorder().Clear();
  }
  state.counters["recorded_calls"] = static_cast<double>(world.nDrawCalls);
}
BENCHMARK(BM_DrawCoolDown140);

// The draw calls the 140 cells make, recorded as the stand-in host records
// an image draw, without the drawing's own work.
void BM_BaselineRecordedDraws(benchmark::State& state) {
  stCoolDownWorld& world = World();
  harness::CRecorder& recorder = world.pHost->Recorder();
  for (auto _ : state) {
    for (std::size_t i = 0; i < world.nDrawCalls; ++i) {
      recorder.Call("Image", "DrawFrame").Int("image", 1).Text("source", "res").Int("device", 1).Int("a1", 10)
          .Int("a2", 20).Int("a3", 0).Int("a4", 0).Int("a5", -1).Int("a6", 0).Int("a7", 0).Real("f1", 0).Real("f2", 0);
    }
    recorder.Clear();
  }
  state.counters["recorded_calls"] = static_cast<double>(world.nDrawCalls);
}
BENCHMARK(BM_BaselineRecordedDraws);

}  // namespace

BENCHMARK_MAIN();

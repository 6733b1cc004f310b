// The map views' hot paths with 500 actors around the player, beside a
// baseline measured in the same run: the map data's rebuild of its
// current-map list, one radar frame (the average of its six-draw cycle,
// one of which remakes its marker and arrow lists), and std::sort of the
// same 500 points by their drawing order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "contracts/Chartwise.h"
#include "harness/core/StandInHost.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/maps/MapsPack.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/maps/Files.h"

namespace {

constexpr int kActors = 500;

// A host with Chartwise started and 500 actors within 1500 world units of
// the player: characters, NPCs and tracked actors, a few teammates.
struct stMapsWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  IMapData* pData = nullptr;
  harness::CUIControl* pRadar = nullptr;

  stMapsWorld() {
    harness::CStandInHost& host = *pHost;
    host.AddStandIn(keys::kLoginMgr);
    std::string row(maps_files::kMapRecordSize, '\0');
    row[0] = 3;
    row.replace(maps_files::kMapAtName, 6, "Harbor");
    host.RecordLoader().AddTable(UnscrambleText(maps_files::kMapTable), maps_files::kMapRecordSize).AddRow(row);
    std::string record(sizeof(stHostMapRecord), '\0');
    record[0] = 3;
    record[offsetof(stHostMapRecord, nRadar)] = 1;
    host.ResourceMgr().AddTable(harness::CResourceMgr::kMapRecordTable, sizeof(stHostMapRecord)).AddRow(record);
    harness::CActorMgrStandIn& actors = host.Pack<harness::CWorldPack>().ActorMgr();
    actors.SetMapIds(3, 0);
    actors.Main().m_nMapId = 3;
    actors.Main().m_nX = 3200;
    actors.Main().m_nY = 2400;
    std::mt19937 random(42);
    std::map<int, harness::CTeamStandIn::stMember> team{{1, {9, 1, true}}};
    for (int i = 0; i < kActors; ++i) {
      harness::CActorStandIn& actor = actors.Other(100 + i);
      actor.m_nKind = i % 2 == 0 ? 2 : 5;
      actor.m_nNpcKind = i % 4 == 1 ? 3 : 0;
      actor.m_nRelation = 1 + i % 4;
      actor.m_nMapId = 3;
      actor.m_nX = 3200 + static_cast<int>(random() % 3000) - 1500;
      actor.m_nY = 2400 + static_cast<int>(random() % 3000) - 1500;
      actor.m_strName = "actor" + std::to_string(i);
      if (i % 50 == 0) team[actor.m_nActorId] = {9, 1, true};
    }
    host.Pack<harness::CMapsPack>().Team().SetTeam(true, true, static_cast<int>(team.size()) - 1, team);
    host.Load("Chartwise");
    host.Start();
    pData = ModuleAs<IMapData>(host.Module(keys::kMapData));
    pRadar = host.UI().AddControl("UI.radar");
    pRadar->SetRect(100, 50, 150, 150);
    // Draws are measured, not recorded.
    host.Images()->SetSink(nullptr, nullptr);
  }
};

stMapsWorld& World() {
  static stMapsWorld s_world;
  return s_world;
}

void BM_RebuildPoints(benchmark::State& state) {
  stMapsWorld& world = World();
  for (auto _ : state) {
    world.pData->RebuildPoints();
    benchmark::DoNotOptimize(world.pData->GetPoint(0));
  }
  state.counters["points"] = world.pData->GetPointCount();
}
BENCHMARK(BM_RebuildPoints);

// range(0) draws per iteration: 1 gives the average frame, 6 a whole
// cycle with one remaking of the lists.
void BM_RadarFrame(benchmark::State& state) {
  const int nPerIteration = static_cast<int>(state.range(0));
  stMapsWorld& world = World();
  world.pData->RebuildPoints();
  stUIStateBuffer block;
  block.data.assign(24, 0);
  block.data[16] = 1;
  stDrawDialogRecord record;
  record.nDialogId = 1;
  record.pState = &block;
  const EventParam nControl = reinterpret_cast<EventParam>(static_cast<IUIControl*>(world.pRadar));
  int nDraws = 0;
  for (auto _ : state) {
    for (int i = 0; i < nPerIteration; ++i) {
      benchmark::DoNotOptimize(world.pHost->Callback(UICB_DRAW_DIALOG, 1, &record, nControl));
    }
    if (++nDraws % 600 == 0) {
      state.PauseTiming();
      world.pHost->Recorder().Clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RadarFrame)->Arg(1)->Arg(6);

// The baseline: the same points put into drawing order with std::sort.
void BM_BaselineSortPoints(benchmark::State& state) {
  stMapsWorld& world = World();
  world.pData->RebuildPoints();
  std::vector<stMapPoint> source;
  for (int i = 0; i < world.pData->GetPointCount(); ++i) source.push_back(*world.pData->GetPoint(i));
  std::shuffle(source.begin(), source.end(), std::mt19937(7));
  std::vector<stMapPoint> points;
  auto rank = [](const stMapPoint& p) { return p.nType == MAPPOINT_TRACKED ? 0 : p.nType == MAPPOINT_CHARACTER ? 1 : 2; };
  for (auto _ : state) {
    state.PauseTiming();
    points = source;
    state.ResumeTiming();
    std::sort(points.begin(), points.end(), [&](const stMapPoint& a, const stMapPoint& b) { return rank(a) < rank(b); });
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_BaselineSortPoints);

}  // namespace
BENCHMARK_MAIN();

// The chaos battlefield's battle state with its largest lists (255
// spirits and leaders from a full record, 50 players, 20 + 20 score rows)
// and the actors around the player, followed by the drawing of its map;
// and the stage's 300-ms actor scan. Each beside a plain pass over the same
// records in the same run, over 125 to 500 actors: both grow linearly
// beyond what the stand-in host's own actor look-ups cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness/core/GameUI.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "host/world/ActorParts.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"

namespace {

void Put32(std::string& s, std::size_t nAt, std::int32_t n) { std::memcpy(&s[nAt], &n, 4); }

std::string Name(const char* szPrefix, int i) { return szPrefix + std::to_string(i); }

// A battle state with every list full.
std::string FullState() {
  std::string body(hub_msg::kXosReplySize, '\0');
  body[2] = 7;
  body[xos_msg::kAtPlayerCount] = xos_msg::kMaxPlayers;
  for (int i = 0; i < xos_msg::kMaxPlayers; ++i) {
    const std::size_t nAt = xos_msg::kAtPlayers + xos_msg::kPlayerSize * static_cast<std::size_t>(i);
    std::strcpy(&body[nAt], Name("player", i).c_str());
    Put32(body, nAt + xos_msg::kAtX, 100 * i);
  }
  body[xos_msg::kAtOwnCount] = xos_msg::kMaxScoreRows;
  body[xos_msg::kAtOtherCount] = xos_msg::kMaxScoreRows;
  for (int i = 0; i < xos_msg::kMaxScoreRows; ++i) {
    std::strcpy(&body[xos_msg::kAtOwnRows + xos_msg::kScoreRowSize * static_cast<std::size_t>(i)], Name("own", i).c_str());
    std::strcpy(&body[xos_msg::kAtOtherRows + xos_msg::kScoreRowSize * static_cast<std::size_t>(i)], Name("foe", i).c_str());
  }
  body[xos_msg::kAtSpiritCount] = static_cast<char>(xos_msg::kMaxSpirits);
  for (int i = 0; i < xos_msg::kMaxSpirits; ++i) {
    const std::size_t nAt = xos_msg::kAtSpirits + xos_msg::kSpiritSize * static_cast<std::size_t>(i);
    std::strcpy(&body[nAt], Name("holder", i).c_str());
    body[nAt + xos_msg::kAtKind] = static_cast<char>(i % 5);
  }
  return body;
}

struct stWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();

  explicit stWorld(int nActors, int nMapId) {
    harness::CStandInHost& host = *pHost;
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      host.AddStandIn(szKey);
    }
    harness::CActorMgrStandIn& actors = host.Pack<harness::CWorldPack>().ActorMgr();
    actors.SetMapIds(nMapId, 0);
    for (int i = 0; i < nActors; ++i) {
      harness::CActorStandIn& actor = actors.Other(1000 + i);
      actor.m_strName = Name("actor", i);
      actor.m_nKind = 5;
      actor.m_nTemplateId = 100 + i % 4;
      actor.m_nX = 100 * (i % 6);
      actor.m_nY = 100 * (i / 6 % 6);
      actor.m_states.PutInState(24);
      actor.m_states.m_objects[24].m_params[6] = 1000 + (i + 1) % nActors;
    }
    host.Load("Realmworks");
    host.Start();
    if (harness::CAnswers* pMap = host.Registry().AnswersOf(keys::kGameMap)) {
      pMap->Set("GetMapInfo.width", 20000);
      pMap->Set("GetMapInfo.height", 20000);
    }
    host.SendEvent(2200, 14, nMapId);
    host.Recorder().Clear();
  }
};

void BM_XosStateAndMap(benchmark::State& state) {
  stWorld world(static_cast<int>(state.range(0)), 40100001);
  const std::string body = FullState();
  stDrawCellRecord map{0, 0, 300, 300, 1922, 0, 0};
  for (auto _ : state) {
    world.pHost->DeliverMessage(hub_msg::kMsgXos, body);
    world.pHost->Callback(UICB_DRAW_CELL, 1922, &map);
    world.pHost->Recorder().Clear();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XosStateAndMap)->RangeMultiplier(2)->Range(125, 500)->Complexity(benchmark::oN);

// The same records read once each: names into a set, points into a list.
void BM_BaselineXosPass(benchmark::State& state) {
  const std::string body = FullState();
  std::vector<std::string> actors;
  for (int i = 0; i < state.range(0); ++i) actors.push_back(Name("actor", i));
  for (auto _ : state) {
    std::set<std::string> names;
    std::vector<std::pair<std::string, int>> points;
    for (int i = 0; i < xos_msg::kMaxSpirits; ++i) {
      const char* p = &body[xos_msg::kAtSpirits + xos_msg::kSpiritSize * static_cast<std::size_t>(i)];
      names.insert(std::string(p, strnlen(p, xos_msg::kNameSize)));
      points.emplace_back(std::string(p, strnlen(p, xos_msg::kNameSize)), i);
    }
    for (int i = 0; i < xos_msg::kMaxPlayers; ++i) {
      const char* p = &body[xos_msg::kAtPlayers + xos_msg::kPlayerSize * static_cast<std::size_t>(i)];
      points.emplace_back(std::string(p, strnlen(p, xos_msg::kNameSize)), i);
    }
    for (const std::string& strName : actors) {
      if (names.count(strName) == 0) points.emplace_back(strName, 0);
    }
    benchmark::DoNotOptimize(points.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BaselineXosPass)->RangeMultiplier(2)->Range(125, 500)->Complexity(benchmark::oN);

// A stage of 36 cells in an instance map; one frame of 300 ms runs the scan.
void BM_StageHitScan(benchmark::State& state) {
  stWorld world(static_cast<int>(state.range(0)), 9990001);
  std::string info(hub_msg::kPWorldReplySize, '\0');
  info[2] = 21;
  for (int i = 0; i < pworld_msg::kStagePoints; ++i) {
    Put32(info, 3 + 8 * static_cast<std::size_t>(i), 100 * (i % 6));
    Put32(info, 7 + 8 * static_cast<std::size_t>(i), 100 * (i / 6));
  }
  Put32(info, pworld_msg::kStageAtCampA, 100);
  Put32(info, pworld_msg::kStageAtCountdown, 1000000);
  world.pHost->DeliverMessage(hub_msg::kMsgPWorld, info);
  for (auto _ : state) {
    world.pHost->Frame(300);
    world.pHost->Recorder().Clear();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StageHitScan)->RangeMultiplier(2)->Range(125, 500)->Complexity(benchmark::oN);

// The same host queries as the scan, made once each (the stand-in finds an
// actor by id with a walk of its list, so both grow alike), and the cells
// found in a map of 36.
void BM_BaselineCellPass(benchmark::State& state) {
  stWorld world(static_cast<int>(state.range(0)), 3);
  harness::CActorMgrStandIn& actors = world.pHost->Pack<harness::CWorldPack>().ActorMgr();
  std::map<long long, int> cells;
  for (int i = 0; i < 36; ++i) cells[100LL * (i % 6) * 10000 + 100 * (i / 6)] = i;
  for (auto _ : state) {
    int nFound = 0;
    const int nCount = actors.CollectActors(1, 256, 1);
    for (int i = 0; i < nCount; ++i) {
      IStateObject* pState = actors.GetCollectedActor(i)->GetBehaviorState()->GetStateObject(24);
      IActor* pTarget = actors.GetActor(pState->GetParam(6));
      int x = 0, y = 0;
      pTarget->GetPosition(&x, &y);
      nFound += cells.count(x * 10000LL + y) != 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(nFound);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BaselineCellPass)->RangeMultiplier(2)->Range(125, 500)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

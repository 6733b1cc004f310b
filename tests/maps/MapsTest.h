#pragma once
// The base of the map views' tests: the stand-in host with the login
// manager's stand-in, the map, NPC and portrait tables of a fixture world,
// Chartwise loaded and started; builders of table rows and files.
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/Chartwise.h"
#include "framework/Unscrambler.h"
#include "harness/packs/maps/MapsPack.h"
#include "protocol/Keys.h"
#include "protocol/maps/Files.h"
#include "protocol/maps/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace mapstest {

using testsupport::Put16;
using testsupport::Put32;

// A row of the map table: id, name, scene-map flag, world-map label.
inline std::string MapRow(int nId, const std::string& strName, int nSceneFlag = 1, int nCategory = 0, int nLabelX = 0,
                          int nLabelY = 0) {
  // Starts from zeros, so unset fields read as 0 and a name shorter than its field is terminated.
  std::string row(maps_files::kMapRecordSize, '\0');
  Put16(row, maps_files::kMapAtId, nId);
  // Replaces as many bytes as it inserts, which keeps the row's size. The name must fit its field,
  // or it runs into the fields behind it.
  row.replace(maps_files::kMapAtName, strName.size(), strName);
  row[maps_files::kMapAtSceneFlag] = static_cast<char>(nSceneFlag);
  row[maps_files::kMapAtCategory] = static_cast<char>(nCategory);
  Put32(row, maps_files::kMapAtLabelX, nLabelX);
  Put32(row, maps_files::kMapAtLabelY, nLabelY);
  return row;
}

struct stNpcRecord {
  int nId = 0;
  std::string strName;
  std::string strSecondName;
  int nKind = 0;
  int nLevel = 0;
  int nService = 0;
  bool bHidden = false;
};
inline std::string NpcRow(const stNpcRecord& npc) {
  std::string row(maps_files::kNpcRecordSize, '\0');
  // Ids take 32 bits here, against 16 in MapRow: NPC ids such as 49400091 need them.
  Put32(row, 0, npc.nId);
  row[maps_files::kNpcAtHiddenA] = npc.bHidden ? 1 : 0;
  row[maps_files::kNpcAtKind] = static_cast<char>(npc.nKind);
  Put16(row, maps_files::kNpcAtLevel, npc.nLevel);
  row[maps_files::kNpcAtService] = static_cast<char>(npc.nService);
  row.replace(maps_files::kNpcAtName, npc.strName.size(), npc.strName);
  row.replace(maps_files::kNpcAtSecondName, npc.strSecondName.size(), npc.strSecondName);
  return row;
}

// The text of an NPC file with one block per entry.
struct stNpcPlace {
  int nId, nX, nY, nShow;
};
inline std::string NpcFile(const std::vector<stNpcPlace>& places) {
  std::string text;
  for (const stNpcPlace& p : places) {
    // The order npc_id, pos, show is part of the format: the parser ends at a block whose keys
    // come in another order.
    text += "npc_id=" + std::to_string(p.nId) + "\npos=" + std::to_string(p.nX) + " " + std::to_string(p.nY) +
            "\nshow=" + std::to_string(p.nShow) + "\n";
  }
  return text;
}

class MapsTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().ModuleMgr().SetState("stateGame");
    m_pMaps = &Host().RecordLoader().AddTable(UnscrambleText(maps_files::kMapTable), maps_files::kMapRecordSize);
    m_pNpcs = &Host().RecordLoader().AddTable(UnscrambleText(maps_files::kNpcTable), maps_files::kNpcRecordSize);
    m_pPortraits = &Host().RecordLoader().AddTable(UnscrambleText(maps_files::kPortraitTable),
                                                   maps_files::kPortraitRecordSize);
    for (const auto& map : {std::make_pair(3, "清风镇"), std::make_pair(5, "落霞谷"), std::make_pair(91, "巡城"),
                            std::make_pair(98, "家族领地")}) {
      m_pMaps->AddRow(MapRow(map.first, map.second));
    }
    // The current map is held twice, by the actor manager and by the player's actor. A test that
    // moves the player to another map may have to set both.
    Actors().SetMapIds(3, 0);
    Actors().Main().m_nMapId = 3;
    Actors().Main().m_strName = "自己";
    // Runs after the tables exist, so an override can add rows, and before the start, so the
    // module finds them when it starts.
    BeforeStart();
    if (m_bStartInSetUp) LoadAndStart("Chartwise");
  }
  // Fixture state a test needs before (2, 1).
  virtual void BeforeStart() {}
  // Set to false before SetUp gets to its last line, for instance in BeforeStart, it leaves
  // loading and starting to the test.
  bool m_bStartInSetUp = true;

  harness::CMapsPack& Maps() { return Host().Pack<harness::CMapsPack>(); }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CAnswers& Login() { return Host().StandIn(keys::kLoginMgr)->Answers(); }
  IMapData* Data() { return ModuleAs<IMapData>(Host().Module(keys::kMapData)); }
  void AddNpc(const stNpcRecord& npc) { m_pNpcs->AddRow(NpcRow(npc)); }

  // Another actor around the player.
  harness::CActorStandIn& AddActor(std::int64_t nGid, int nKind, int x, int y, const std::string& strName) {
    harness::CActorStandIn& actor = Actors().Other(nGid);
    actor.m_nKind = nKind;
    actor.m_nX = x;
    actor.m_nY = y;
    actor.m_strName = strName;
    // Actors begin on the player's map. For one elsewhere, change m_nMapId on the returned
    // reference before the points are rebuilt.
    actor.m_nMapId = 3;
    return actor;
  }
  // Image draws of a source path: {x, y} each.
  std::vector<std::pair<int, int>> DrawsOf(const std::string& strSource) const {
    std::vector<std::pair<int, int>> draws;
    // Sees every draw still in the recorder, in drawing order, so tests clear the recorder just
    // before the draw they want to check.
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      if (call.Text("source") == strSource) draws.emplace_back(call.Int("a1"), call.Int("a2"));
    }
    return draws;
  }
  static std::string Icon(const char* szScrambledPath) { return UnscrambleText(szScrambledPath); }

  harness::CRecordTable* m_pMaps = nullptr;
  harness::CRecordTable* m_pNpcs = nullptr;
  harness::CRecordTable* m_pPortraits = nullptr;
};

}  // namespace mapstest

// The survival arena through the stand-in host: entering arena mode once
// the end time is known and the UI is back in its game state, leaving it
// with every step undone (also with a module missing), the statistics and
// counters at their limits, deaths with and without the revive item, and
// the roles that follow the role buff's level.
#include <climits>
#include <string>
#include <vector>

#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "instances/activities/survivor/Survivor.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
namespace msg = survivor_msg;

constexpr int kMsgArena = activity_msg::kMsgActivity;
constexpr int kArenaMap = 120030;
constexpr int kOtherMap = 10001;
constexpr int kRoleBuff = 5001;
constexpr std::int64_t kNow = 1700000000;
constexpr int kRowSize = 40;

// A row of table 36: role key, buff level, role-switch key, (row 1) the
// role buff, role level, value, points, text.
std::string RoleRow(int nKey, int nBuffLevel, int nSwitchKey, int nLevel, int nValue, int nPoints,
                    const std::string& strText) {
  std::string row(kRowSize, '\0');
  row[msg::kRoleAtKey] = static_cast<char>(nKey);
  Put16(row, msg::kRoleAtBuffLevel, nBuffLevel);
  Put16(row, msg::kRoleAtSwitchKey, nSwitchKey);
  if (nKey == msg::kBuffRowKey) Put16(row, msg::kRoleAtBuffId, kRoleBuff);
  Put16(row, msg::kRoleAtLevel, nLevel);
  Put32(row, msg::kRoleAtValue, nValue);
  Put16(row, msg::kRoleAtPoints, nPoints);
  row.replace(msg::kRoleAtText, std::min(strText.size(), row.size() - msg::kRoleAtText), strText);
  return row;
}

std::string EndTime(std::int64_t nEnd, int nFlag = 0) {
  std::string body(8, '\0');
  body[0] = msg::kOpEndTime;
  Put32(body, msg::kEndAtTime, static_cast<int>(nEnd));
  body[msg::kEndAtFlag] = static_cast<char>(nFlag);
  return body;
}

std::string Counters(int nFirst, int nSecond) {
  std::string body(11, '\0');
  body[0] = msg::kOpCounters;
  Put32(body, msg::kCountersAtFirst, nFirst);
  Put32(body, msg::kCountersAtSecond, nSecond);
  return body;
}

// A group-8 action notice: the actor died (kind 2) with that result.
std::string Died(int nActorId, int nKind = msg::kNoticeDied, int nResult = 0) {
  std::string body(msg::kActionAtResult + 2, '\0');
  body[0] = msg::kGroupAction;
  Put32(body, msg::kActionAtActor, nActorId);
  body[msg::kActionAtNotice] = static_cast<char>(nKind);
  Put16(body, msg::kActionAtResult, nResult);
  return body;
}

class Survivor : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    harness::CRecordTable& roles = Host().ResourceMgr().AddTable(msg::kRoleTable, kRowSize);
    roles.AddRow(RoleRow(1, 1, 11, 1, 100, 100, "Scout"));
    roles.AddRow(RoleRow(2, 2, 12, 2, 200, 250, "Knight"));
    roles.AddRow(RoleRow(3, 3, 13, 3, INT_MIN, 400, std::string(kRowSize, 'T')));  // a text to the row's end
    roles.AddRow(RoleRow(4, 4, 14, -1, 400, 999, "Ghost"));   // a negative level: no threshold
    roles.AddRow(RoleRow(5, 5, 12, 7, INT_MAX, 999, "Twin"));  // a known role-switch key: no threshold
    for (int nKey : {11, 12, 13, 14}) Lua("host.set_answer('Castmoor.RoleSwitch', 'Role" + std::to_string(nKey) + "', " + std::to_string(nKey - 11) + ")");
    Host().Pack<harness::CNetPack>().ServerTime().Set(kNow, 0);
    for (int i = 1; i <= 2; ++i) Actors().Other(900 + i).m_nActorId = 900 + i;
    SetBuffLevel(2);
    LoadModuleAndStart("Realmworks", "CreateSurvivor");
  }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  ISurvivor* Module() { return ModuleAs<ISurvivor>(Host().Module(keys::kSurvivor)); }
  void SetBuffLevel(int nLevel) { Actors().Main().m_states.m_actions[kRoleBuff].m_nLevel = nLevel; }
  // Stopped, the module taken away and started again.
  void Restart(const char* szMissing) {
    Host().Stop();
    if (!Host().RemoveStandIn(szMissing)) Host().RemoveKey(szMissing);
    Host().Start();
  }
  void RestartWithEverything() {
    Host().Stop();
    Host().RestoreServices();
    Host().AddStandIn(keys::kItemwise);
    Host().Start();
  }
  void LoadMap(int nMapId) { Host().SendEvent(msg::kMapLoadedClass, msg::kMapLoadedA, 0, nMapId); }
  void Frame() { Host().Frame(16); }
  // Into the arena and its mode: map, end time, the game state.
  void EnterArena(std::int64_t nEnd = -1) {
    LoadMap(kArenaMap);
    Host().DeliverMessage(kMsgArena, EndTime(nEnd));
    Host().UI().SetCurrentName("gameui");
    Frame();
  }
  std::vector<std::string> Ops(const std::string& strService) const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls(strService)) out.push_back(c.strOp);
    return out;
  }
  std::vector<std::string> RaceModes() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls(keys::kItemwise)) {
      if (c.strOp == "SetRaceMode" || c.strOp == "SetRaceMode2") out.push_back(c.strOp + "=" + std::to_string(c.Int("on")));
    }
    return out;
  }
  std::vector<std::string> DisplayFlags() const {
    std::vector<std::string> out;
    for (const char* szService : {"ActorMgr", "Actor", "ActorAvatar"}) {
      for (const harness::RecordedCall& c : Calls(szService)) {
        if (c.strOp == "SetPlayerDisplay" || c.strOp == "SetDisplayFlag") {
          out.push_back(std::string(szService) + "." + std::to_string(c.Int("gid")) + "=" + std::to_string(c.Int("flag")));
        }
      }
    }
    return out;
  }
  int Field(const std::string& strFunction, const std::string& strKey) {
    return static_cast<int>(LuaNumber("(" + strFunction + "() or {})." + strKey + " or -99"));
  }
  std::vector<std::string> Requests(int nMsgNo, std::size_t nBytes) const {
    std::vector<std::string> out;
    for (const std::string& body : RequestBodies(keys::kLoginMgr, "SendMsg", nMsgNo)) out.push_back(body.substr(0, nBytes));
    return out;
  }
};

TEST_F(Survivor, EntersArenaModeOnceTheEndTimeIsKnownAndTheUiIsInTheGameState) {
  Host().DeliverMessage(kMsgArena, EndTime(-1));  // outside the arena: ignored
  Host().UI().SetCurrentName("loading");
  LoadMap(kArenaMap);
  EXPECT_EQ(Calls("ActorMgr", "PrepareActor").size(), 1u);
  EXPECT_TRUE(Module()->IsInSurvivorMap());
  Host().UI().SetCurrentName("gameui");
  Frame();
  EXPECT_TRUE(UiEventTexts(msg::kUiEnter).empty());  // no end time since the map load
  Host().UI().SetCurrentName("loading");
  Host().DeliverMessage(kMsgArena, EndTime(kNow + 600, 1));
  Frame();
  EXPECT_TRUE(UiEventTexts(msg::kUiEnter).empty());  // not in the game state yet
  Host().UI().SetCurrentName("GAMEUI.Survivor");     // the first six characters, in any case
  Frame();
  EXPECT_EQ(UiEventTexts(msg::kUiEnter), std::vector<std::string>{""});
  EXPECT_EQ(UiEventTexts(msg::kUiKeyTime), std::vector<std::string>{"2,2100"});
  EXPECT_EQ(RaceModes(), (std::vector<std::string>{"SetRaceMode=1", "SetRaceMode2=1"}));
  EXPECT_EQ(DisplayFlags(), (std::vector<std::string>{"ActorMgr.0=0", "Actor.901=0", "Actor.902=0"}));
  EXPECT_EQ(Calls(keys::kRoleSwitch, "ApplyRole").at(0).Int("index"), 1);  // buff level 2: role 2, switch key 12
  EXPECT_EQ(Module()->GetSurvivorEndFlag(), 1);
  EXPECT_EQ(LuaNumber("lua_Survivor_IsInMap()"), 1);
  EXPECT_EQ(LuaNumber("lua_Survivor_GetEndFlag()"), 1);
  Frame();
  EXPECT_EQ(UiEventTexts(msg::kUiEnter).size(), 1u);  // entered once
  Lua("lua_Survivor_Action(0)");
  EXPECT_EQ(Requests(panel_msg::kMsgPWorld, 3), std::vector<std::string>{std::string("\x02\x1e\x00", 3)});
}

TEST_F(Survivor, ArenasAreNumbersSixAndThirtyOfAnyMapTypeAndAnyMapLoadedInsideLeaves) {
  const struct {
    int nMapId;
    int nNumber;  // 0: not an arena
  } cases[] = {{120030, 30}, {10006, 6}, {6, 0}, {30, 0}, {10000, 0}, {120031, 0}, {INT_MAX, 0}, {INT_MIN, 0},
               {2147480006, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMapId);
    Host().Recorder().Clear();
    LoadMap(c.nMapId);
    EXPECT_EQ(Module()->IsInSurvivorMap(), c.nNumber != 0);
    Lua("lua_Survivor_Action(0)");
    EXPECT_EQ(Requests(panel_msg::kMsgPWorld, 3).at(0), std::string("\x02", 1) + char(c.nNumber) + '\0');
    if (c.nNumber != 0) LoadMap(kArenaMap);  // an arena following an arena is left, not entered
    EXPECT_FALSE(Module()->IsInSurvivorMap());
    Frame();
    EXPECT_EQ(UiEventTexts(msg::kUiLeave).size(), c.nNumber != 0 ? 1u : 0u);
  }
  // A reconnection schedules the leave as well.
  Host().Recorder().Clear();
  Host().DeliverMessage(panel_msg::kMsgReconnected, "");
  Frame();
  EXPECT_EQ(UiEventTexts(msg::kUiLeave).size(), 1u);
}

TEST_F(Survivor, LeavingUndoesEveryStepWithItsOwnModuleWhicheverIsMissing) {
  const struct {
    const char* szMissing;
    std::vector<std::string> roleOps;
    std::vector<std::string> raceModesOff;
    std::vector<std::string> displayBack;
  } cases[] = {
      {"", {"ResetRole"}, {"SetRaceMode=0", "SetRaceMode2=0"}, {"Actor.8589934593=1", "ActorAvatar.8589934593=1"}},
      {keys::kRoleSwitch, {}, {"SetRaceMode=0", "SetRaceMode2=0"}, {"Actor.8589934593=1", "ActorAvatar.8589934593=1"}},
      {keys::kItemwise, {"ResetRole"}, {}, {"Actor.8589934593=1", "ActorAvatar.8589934593=1"}},
      {keys::kActorMgr, {"ResetRole"}, {"SetRaceMode=0", "SetRaceMode2=0"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szMissing);
    if (*c.szMissing != '\0') Restart(c.szMissing);
    EnterArena();
    Host().DeliverMessage(kMsgArena, Counters(5, 6));
    Host().Recorder().Clear();
    LoadMap(kOtherMap);
    Frame();
    std::vector<std::string> roleOps;
    for (const std::string& strOp : Ops(keys::kRoleSwitch)) {
      if (strOp == "ResetRole") roleOps.push_back(strOp);
    }
    EXPECT_EQ(roleOps, c.roleOps);
    EXPECT_EQ(RaceModes(), c.raceModesOff);
    EXPECT_EQ(DisplayFlags(), c.displayBack);
    EXPECT_EQ(UiEventTexts(msg::kUiLeave), std::vector<std::string>{""});
    EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nCounter1"), 0);
    Lua("lua_Survivor_Action(0)");
    EXPECT_EQ(Requests(panel_msg::kMsgPWorld, 3), std::vector<std::string>{std::string("\x02\x00\x00", 3)});
    RestartWithEverything();
  }
}

TEST_F(Survivor, TheKeyTimeIsComputedInSixtyFourBitsAndALowOneIsLogged) {
  const struct {
    std::int64_t nEnd;
    std::string strKeyTime;
    bool bLogged;
  } cases[] = {{-1, "1500", false},
               {kNow - 1600, "-100", true},
               {kNow - 1499, "1", false},
               {INT_MAX, std::to_string(INT_MAX - kNow + 1500), false},
               {INT_MIN, std::to_string(INT_MIN), true}};  // far in the past: held at the int limit
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nEnd);
    Host().Recorder().Clear();
    EnterArena(c.nEnd);
    EXPECT_EQ(UiEventTexts(msg::kUiKeyTime), std::vector<std::string>{"2," + c.strKeyTime});
    EXPECT_EQ(Calls("Logger", "Write").size(), c.bLogged ? 1u : 0u);
    for (const harness::RecordedCall& call : Calls("Logger", "Write")) EXPECT_EQ(call.Int("level"), 2);
    LoadMap(kOtherMap);
    Frame();
  }
  // Without the server time the end time is not known: no entry.
  Restart(keys::kSync);
  Host().Recorder().Clear();
  EnterArena();
  EXPECT_TRUE(UiEventTexts(msg::kUiEnter).empty());
}

TEST_F(Survivor, StatisticsAndCountersAtTheirLimits) {
  EnterArena();
  std::string stats = testsupport::Pack("Bx2HHHHiib", {1, 65535, 65535, 65535, 65535, -5, -5, -1});
  Host().DeliverMessage(kMsgArena, stats);
  EXPECT_EQ(UiEventTexts(msg::kUiStatistics), std::vector<std::string>{""});
  EXPECT_EQ(UiEventTexts(msg::kUiKeyTime).back(), "1");  // F was not 0
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nStatCD"), 131070);
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nStatE"), -1);
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nStatF"), 0);
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nStatG"), 0);
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nReserved"), 0);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nPointsA"), 65535);

  // The streak: counters 10, a death, counters 13.
  Host().DeliverMessage(kMsgArena, Counters(10, 1));
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(Actors().Main().GetId()));
  Host().DeliverMessage(kMsgArena, Counters(13, 2));
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nBestStreak"), 10);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nDeaths"), 1);
  // Differences across the int range are held at its limits.
  Host().DeliverMessage(kMsgArena, Counters(INT_MIN, 0));
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(Actors().Main().GetId()));
  Host().DeliverMessage(kMsgArena, Counters(INT_MAX, 0));
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nBestStreak"), INT_MAX);
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(Actors().Main().GetId()));
  Host().DeliverMessage(kMsgArena, Counters(INT_MIN, 0));
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nBestStreak"), INT_MAX);

  // Outside the arena the messages are not the arena's.
  LoadMap(kOtherMap);
  Frame();
  EXPECT_EQ(Host().DeliverMessage(kMsgArena, Counters(7, 7)), 0);
  EXPECT_EQ(Field("lua_Survivor_GetStatistics", "nCounter1"), 0);
}

TEST_F(Survivor, ADeathOffersTheReviveDialogOnlyWithTheReviveItem) {
  EnterArena();
  const int nSelf = Actors().Main().GetId();
  // Not the player's death, a result, another notice: nothing.
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(901));
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(nSelf, msg::kNoticeDied, 7));
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(nSelf, 3));
  EXPECT_TRUE(UiEventTexts(msg::kUiStatistics).empty());
  Lua("host.set_answer('Itemwise', 'FindBagItem', 1)");
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(nSelf));
  EXPECT_EQ(Calls(keys::kItemwise, "FindBagItem").at(0).Int("id"), msg::kReviveItem);
  EXPECT_EQ(UiEventTexts(msg::kUiRevive), std::vector<std::string>{"0"});
  EXPECT_EQ(Requests(msg::kMsgMisc, 1), std::vector<std::string>{"\x03"});
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nDeaths"), 0);
  Lua("host.set_answer('Itemwise', 'FindBagItem', 0)");
  Host().DeliverMessage(hub_msg::kMsgMisc, Died(nSelf));
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nDeaths"), 1);
  EXPECT_EQ(Requests(msg::kMsgMisc, 1).size(), 1u);
  EXPECT_EQ(UiEventTexts(msg::kUiStatistics).size(), 2u);
}

TEST_F(Survivor, TheRoleFollowsTheBuffLevelAndARiseInLevelPlaysTheEffect) {
  EnterArena();  // buff level 2: role 2, a rise from level 0
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nRoleLevel"), 2);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  Host().Recorder().Clear();
  // The player's own buff list (actor id 0 is the player), one level up.
  SetBuffLevel(3);
  std::string buffs(panel_msg::kBuffListSize, '\0');
  Host().DeliverMessage(panel_msg::kMsgBuffList, buffs);
  EXPECT_EQ(Calls(keys::kRoleSwitch, "ApplyRole").back().Int("index"), 2);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect").at(0).Text("file"), "TX_SurvivorLevelUp.eff");
  EXPECT_EQ(Calls("ActorAvatar", "GetAttachPoint").at(0).Int("point"), msg::kLevelUpPoint);
  EXPECT_EQ(Calls(keys::kSceneAttach, "AttachEffect").at(0).Int("point"), 1);
  // A lower level applies its role and plays nothing; another actor's
  // list and an unknown level change nothing.
  SetBuffLevel(1);
  Host().SendEvent(msg::kStatsClass, msg::kStatsId);
  EXPECT_EQ(Calls(keys::kRoleSwitch, "ApplyRole").back().Int("index"), 0);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  SetBuffLevel(2);
  Put32(buffs, 0, 901);
  Host().DeliverMessage(panel_msg::kMsgBuffList, buffs);
  SetBuffLevel(9);
  Host().SendEvent(msg::kStatsClass, msg::kStatsId);
  EXPECT_EQ(Calls(keys::kRoleSwitch, "ApplyRole").size(), 2u);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nRoleLevel"), 1);

  // Without the scene attachment no effect is made to be left unattached.
  LoadMap(kOtherMap);
  Frame();
  Restart(keys::kSceneAttach);
  Host().Recorder().Clear();
  SetBuffLevel(1);
  EnterArena();  // level 0 to 1 after the leave cleared the statistics
  EXPECT_EQ(Calls(keys::kRoleSwitch, "ApplyRole").size(), 1u);
  EXPECT_TRUE(Calls("EffectMgr", "CreateEffect").empty());
}

TEST_F(Survivor, TheRoleQueriesAnswerForAnyActor) {
  ISurvivor* p = Module();
  harness::CActorStandIn& other = Actors().Other(901);
  const struct {
    const char* szCase;
    int nKind;
    int nLevel;  // of the role buff; 0: no buff
    int nValue;
    const char* szText;
    int nRoleLevel;
  } cases[] = {{"role 1", 2, 1, 100, "Scout", 1},          {"kind 1", 1, 2, 200, "Knight", 2},
               {"value at the limit", 2, 5, INT_MAX, "Twin", 7}, {"unterminated text", 2, 3, INT_MIN, nullptr, 3},
               {"unknown level", 2, 9, -1, nullptr, 0},   {"no buff", 2, 0, -1, nullptr, 0},
               {"an NPC", 5, 1, -1, nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    other.m_nKind = c.nKind;
    other.m_states.m_actions.clear();
    if (c.nLevel != 0) other.m_states.m_actions[kRoleBuff].m_nLevel = c.nLevel;
    EXPECT_EQ(p->GetActorRoleValue(&other), c.nValue);
    EXPECT_EQ(p->GetActorRoleLevel(&other), c.nRoleLevel);
    const char* szText = p->GetActorRoleText(&other);
    EXPECT_EQ(szText != nullptr ? std::string(szText) : "(null)", c.szText != nullptr ? c.szText : "(null)");
  }
  EXPECT_EQ(p->GetActorRoleValue(nullptr), -1);
  EXPECT_EQ(p->GetActorRoleText(nullptr), nullptr);
  EXPECT_FALSE(p->IsInSurvivorMap());
}

TEST_F(Survivor, TheProgressWalksDownThroughTheThresholdsOfTheTable) {
  // Thresholds from the table: level 0 needs 0, 1 needs 100, 2 needs 250;
  // the rows with a negative level and with a known role-switch key add none.
  EnterArena();  // role level 2
  std::string stats(20, '\0');
  stats[0] = msg::kOpStatistics;
  Put16(stats, msg::kStatAtPointsA, 50);
  Put16(stats, msg::kStatAtPointsB, 30);
  Host().DeliverMessage(kMsgArena, stats);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nLevelPoints"), 80);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nLevelWidth"), 100);
  Put16(stats, msg::kStatAtPointsA, 200);
  Host().DeliverMessage(kMsgArena, stats);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nLevelPoints"), 130);
  EXPECT_EQ(Field("lua_Survivor_GetProgress", "nLevelWidth"), 150);
  // Without row 1 there is no role buff, so no role.
  Host().Stop();
  Host().ResourceMgr().AddTable(msg::kRoleTable, kRowSize).AddRow(RoleRow(2, 2, 12, 2, 200, 250, "Knight"));
  Host().Start();
  EXPECT_EQ(Module()->GetActorRoleValue(&Actors().Main()), -1);
}

TEST_F(Survivor, ScriptFunctionsCheckTheirArgumentsAndTheConfirmationTakesPart) {
  Lua("lua_Survivor_Action(1, 2) lua_Survivor_Action('x') lua_Survivor_Action(7)");
  EXPECT_TRUE(Calls("RemindSystem", "ShowRemind").empty());
  EXPECT_TRUE(RequestBodies(keys::kLoginMgr, "SendMsg", kMsgArena).empty());
  EXPECT_EQ(LuaNumber("select('#', lua_Survivor_IsInMap(1))"), 0);
  Lua("lua_Survivor_Action(1)");
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").at(0).Int("id"), msg::kConfirmRemind);
  Host().SendEvent(msg::kConfirmClass, msg::kConfirmId, msg::kConfirmRemind, 0);  // "no"
  Host().SendEvent(msg::kConfirmClass, msg::kConfirmId, msg::kConfirmRemind, msg::kConfirmYes);
  Lua("lua_Survivor_Action(2)");
  EXPECT_EQ(Requests(kMsgArena, 2), (std::vector<std::string>{"\x01\x01", "\x01\x01"}));
  // Without the script helper the tables are nil.
  Restart(keys::kScript);
  EXPECT_EQ(LuaNumber("lua_Survivor_GetProgress() == nil and lua_Survivor_GetStatistics() == nil and 1 or 0"), 1);
  // The stop drops the script functions.
  Host().Stop();
  EXPECT_EQ(Calls("UI", "UnregisterAll").back().Int("module"), Host().Module(keys::kSurvivor)->GetId());
}

}  // namespace

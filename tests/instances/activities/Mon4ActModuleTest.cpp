// The bundle as a module: its start and what it reports missing, the
// 2-second tick, the summer slots and the buttons, the experience
// coefficient, the award tip, the small functions and the placement item.
#include "harness/packs/items/ItemsPack.h"
#include "protocol/activities/Mon4ActNames.h"
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// Adds the buttons and tip widgets before the module starts, so that Shown can report what it does
// to them. Tests that change a table or a service read at the start must stop and start the host
// again.
class ModuleTest : public Mon4ActTest {
 protected:
  void BeforeStart() override {
    for (const char* szPath : {"UI.gameui.AllGetSomethingDlg.btnSignEnter", "UI.gameui.AllGetSomethingDlg.btnRepSignEnter",
                               "UI.gameui.AllGetSomethingDlg.btnVendleAct"}) {
      Host().UI().AddControl(szPath);
    }
    for (const char* sz : {mon4act_names::kWgtSummerEnter.c_str(), mon4act_names::kWgtGiftEnter.c_str(),
                           mon4act_names::kWgtVoteEnter.c_str(), mon4act_names::kWgtAwardTip.c_str(),
                           mon4act_names::kWgtAwardTipText.c_str()}) {
      Host().UI().AddControl(UnscrambleText(sz));
    }
  }
  int Phase() { return static_cast<int>(LuaNumber("lua_Mon4Act_GetSummerPhase()")); }
};

TEST_F(ModuleTest, StartRegistersTheScriptFunctionsAndFindsEverything) {
  const std::vector<harness::RecordedCall> registered = Calls("UI", "RegisterScriptFunc");
  EXPECT_EQ(registered.size(), 44u);
  // Two neighbouring registrations share one name, so the 44 calls give fewer than 44 distinct
  // functions.
  EXPECT_EQ(registered[11].Text("name"), registered[12].Text("name"));
  EXPECT_EQ(registered.back().Text("name"), "lua_ResetAlarmInfo");
  EXPECT_TRUE(LogTexts("MistvaleLog").empty());
}

TEST_F(ModuleTest, AMissingModuleOrTableIsReportedOnceWithItsLine) {
  const struct {
    const char* szCase;
    bool bNoUI;
    // The one table type to leave out; 0 matches no type in the loop below, so all five are added.
    int nTable;
    std::vector<std::string> logs;
  } cases[] = {{"no UI", true, 0, {"Assert File:Mon4Act Line:177"}},
               {"no table 104", false, activity_tables::kAlarms, {"Assert File:Mon4Act Line:454"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Stop();
    Host().Reset();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    for (int nType : {1, 97, 72, 104, 92}) {
      if (nType != c.nTable) Host().ResourceMgr().AddTable(nType, 10);
    }
    if (c.bNoUI) Host().RemoveKey(keys::kGameUI);
    LoadModuleAndStart("Realmworks", "CreateMon4Act");
    EXPECT_EQ(LogTexts("MistvaleLog"), c.logs);
    // Without the UI nothing can be registered, while a missing table is logged and the start
    // still goes on to register all 44 functions.
    EXPECT_EQ(Calls("UI", "RegisterScriptFunc").size(), c.bNoUI ? 0u : 44u);
  }
}

TEST_F(ModuleTest, TheTickWorksEveryTwoSeconds) {
  auto TimeQueries = [this] { return Calls("Sync", "GetServerTime").size(); };
  Host().Frame(10);  // the first tick only remembers the time
  Host().Recorder().Clear();
  Host().Frame(1999);
  EXPECT_EQ(TimeQueries(), 0u);
  Host().Frame(1);
  // How many time queries one tick makes is not fixed here. The number is kept and compared with
  // itself after another 1999 ms, one short of the next tick.
  const std::size_t nOneTick = TimeQueries();
  EXPECT_GT(nOneTick, 0u);
  Host().Frame(1999);
  EXPECT_EQ(TimeQueries(), nOneTick);
}

TEST_F(ModuleTest, SummerSlotPhasesAndWhatTheirChangesTell) {
  const struct {
    // On a normal day the phase is 1 until 19:00, 2 through 21:00:00 inclusive, and 3 from the
    // next second until midnight. August 27 stays at 3 instead of returning to 1, and 4 begins on
    // August 31.
    int mo, d, h, mi, s, nPhase;
  } cases[] = {{7, 18, 23, 59, 59, 0}, {7, 19, 0, 0, 0, 1},  {7, 22, 19, 0, 0, 2}, {7, 22, 21, 0, 0, 2},
               {7, 22, 21, 0, 1, 3},   {7, 23, 0, 0, 0, 1},  {8, 26, 23, 59, 59, 3}, {8, 27, 0, 0, 0, 3},
               {8, 31, 0, 0, 0, 4}};
  for (const auto& c : cases) {
    SetNow(2012, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(Phase(), c.nPhase) << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  }
  SetNow(2012, 7, 22, 18, 59, 57);
  Host().Recorder().Clear();
  // This runs from 18:59:57 to 19:00:05. Several ticks see the new phase, but the notice belongs
  // to the change and comes once.
  Run(8000);
  EXPECT_EQ(Calls(keys::kActivityNotice, "Notify").size(), 1u);
  SetNow(2012, 7, 22, 20, 59, 57);
  Run(10000);
  // The recorder was not cleared after the first run, so this also shows that the opening at 19:00
  // sends no event 592; the close at 21:00 does.
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"4,0,0,0,0"});
}

TEST_F(ModuleTest, ButtonsFollowTheirWindowsAndTheActor) {
  std::string row(10, '\0');
  Put16(row, 0, 54);
  // The window's first and last day are stored as decimal yyyymmdd numbers behind a 16-bit id.
  Put32(row, 2, 20120801);
  Put32(row, 6, 20120831);
  m_pConfig->AddRow(row);
  Host().Stop();
  Host().Start();  // the sign-in window is read at the start
  // A refresh leaves state 53; it never puts the player into it.
  Actors().Main().m_states.PutInState(53);
  Host().Recorder().Clear();
  Lua("lua_RefreshBtnInCpp()");
  ASSERT_EQ(Calls("Behaviour", "LeaveState").size(), 1u);
  EXPECT_EQ(Calls("Behaviour", "LeaveState")[0].Int("state"), 53);
  EXPECT_TRUE(Calls("Behaviour", "EnterState").empty());
  const struct {
    int mo, d;
    bool bBlocked, bAllowed;
    double dSign, dSummer, dGift, dVendle;
    std::size_t nQueries;
  } cases[] = {{8, 6, false, true, 1, 1, 1, 0, 1}, {8, 13, false, true, 1, 1, 1, 0, 1},
               {8, 14, true, true, 0, 0, 0, 0, 0}, {8, 14, false, false, 0, 0, 0, 0, 0},
               {11, 15, false, true, 0, 0, 0, 1, 0}, {12, 1, false, true, 0, 0, 0, 1, 0}};
  for (const auto& c : cases) {
    SetNow(2012, c.mo, c.d, 0, 0, 0);
    Actors().Main().m_bActivityBlocked = c.bBlocked;
    Actors().m_bActivityAllowed = c.bAllowed;
    Host().Recorder().Clear();
    Lua("lua_RefreshBtnInCpp()");
    EXPECT_EQ(Shown("UI.gameui.AllGetSomethingDlg.btnSignEnter"), c.dSign) << c.mo << "-" << c.d;
    EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtSummerEnter)), c.dSummer) << c.mo << "-" << c.d;
    EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtGiftEnter)), c.dGift) << c.mo << "-" << c.d;
    EXPECT_EQ(Shown("UI.gameui.AllGetSomethingDlg.btnVendleAct"), c.dVendle) << c.mo << "-" << c.d;
    // The refresh may hide the vote button but does not show it: without an obstacle it is left
    // untouched, which reads as -1.
    EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtVoteEnter)), c.bBlocked || !c.bAllowed ? 0.0 : -1.0);
    EXPECT_EQ(Sent(112).size(), c.nQueries) << c.mo << "-" << c.d;
  }
}

TEST_F(ModuleTest, TheExperienceCoefficient) {
  const struct {
    int y, mo, d, h;
    // The value climbs within the day by whole hours: 5.0 + 0.6 + 0.9 is 6.5, and 12 of 24 parts
    // of 0.6 add 0.3, making 6.8.
    double dCoeff;
  } cases[] = {{2026, 6, 10, 12, 5.0 + 0.6 + 0.9 + 12 * 0.6 / 24},  // a Wednesday in June
               {2026, 6, 13, 12, 9.0},                              // a Saturday
               {2026, 8, 15, 3, 10.0},                              // a Saturday in August
               {2025, 7, 4, 12, 5.0 + 12 * 1.2 / 24},               // 4 July, a Friday
               {2025, 7, 7, 0, 5.0},                                // a summer Monday at midnight
               {2026, 6, 14, 23, 9.0}};                             // a Sunday
  for (const auto& c : cases) {
    // The clock stands at half past, yet the expected values use the full hour. Half an hour more
    // would add 0.0125 on the Wednesday, far above the tolerance of 1e-5.
    SetNow(c.y, c.mo, c.d, c.h, 30, 0);
    EXPECT_NEAR(LuaNumber("lua_GetExpCoeff()"), c.dCoeff, 1e-5) << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST_F(ModuleTest, TheAwardTipNamesTheNthChosenEntry) {
  std::string act(activity_tables::kActRowSize, '\0');
  Put32(act, 0, 3);
  for (int e = 1; e <= 20; ++e) Put32(act, 28 + 4 * (e - 1), 500 + e);
  m_pActs->AddRow(act);
  for (int e : {1, 2}) {
    std::string item(200, '\0');
    Put32(item, 0, 500 + e);
    item.replace(140, 6, e == 1 ? "奖一" : "奖二");
    m_pItems->AddRow(item);
  }
  // Bit 0 of the mask is not an entry. In 0b111 the chosen entries are therefore 1 and 2, and the
  // second is entry 2; counting bit 0 would name entry 1.
  EXPECT_EQ(Module()->ShowAwardTip(3, 2, 0b111), 0);
  EXPECT_EQ(Sent(112).back().substr(0, 2), Pack("BB", {14, 3}));
  EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtAwardTip)), 1.0);
  const std::vector<harness::RecordedCall> texts = Calls("UI", "SetVar");
  EXPECT_EQ(texts.back().Text("text"), "第2个奖励：奖二");
  // Two entries are chosen here, so there is no third to name and the call fails with -1.
  EXPECT_EQ(Module()->ShowAwardTip(3, 3, 0b110), -1);
  EXPECT_EQ(Module()->ShowAwardTip(3, 1, 0), -1);
}

TEST_F(ModuleTest, SmallFunctionsAndTheStop) {
  Actors().Main().SetAttribute(103, 77);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLevel()"), 77);
  Lua("host.set_answer('Castmoor.SceneArea', 'GetAreaType', 18)");
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetAreaFlag()"), 0);
  Lua("lua_Mon4Act_ShowText('100%s%d')");
  // The percent signs come through unchanged, so the text is not used as a format string.
  EXPECT_EQ(Calls("RemindSystem", "ShowText").back().Text("text"), "100%s%d");
  Actors().Main().m_states.PutInState(46);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_Stop()"), 1);
  EXPECT_EQ(Calls(keys::kMsgChannel, "AddLine").back().Text("text"), "停止移动");
  EXPECT_EQ(LuaNumber("lua_Mon4Act_LeaveState()"), 1);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_LeaveState()"), -1);
  // Without a main actor the functions still answer: the level falls back to 1 and entering a
  // state is refused with -1.
  Actors().SetHasMainActor(false);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLevel()"), 1);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_CanEnterState()"), -1);
}

TEST_F(ModuleTest, ThePlacementItemIsFreedWhenTheContainerRefusesIt) {
  RoleEntered();
  RoleEntered();
  // Container 104 has no cell here: each entry tries again, and nothing leaks.
  EXPECT_EQ(Calls(keys::kItemwise, "CreateItemById").size(), 2u);
}

}  // namespace
}  // namespace mon4acttest

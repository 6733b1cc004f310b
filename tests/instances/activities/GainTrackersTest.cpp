// The map gain trackers: the common in-map total, the closing messages,
// the connect-four time bonus, the tiger-god platform's report handed
// over by the hub, and the trackers of map types 39 and 43.
#include "contracts/Realmworks.h"
#include "protocol/activities/PanelNames.h"
#include "tests/instances/activities/PanelTest.h"

namespace paneltest {
namespace {

// Plays map entries, gains and server messages to the gain trackers and reads their totals through
// Lua functions and UI events. A fixture chooses its module in BeforeStart; one of them loads two
// modules together, so that a report passes from the first to the second. This helper builds the
// message 43 body they share, zero-filled, with a 16-bit result at 0 and the kind at 2.
std::string PWorldReply(int nResult, int nKind) {
  std::string body(panel_msg::kPWorldReplySize, '\0');
  Put16(body, 0, nResult);
  body[2] = static_cast<char>(nKind);
  return body;
}

class ShiTuTongLeTest : public PanelTest {
 protected:
  void BeforeStart() override { m_strFactory = "CreateShiTuTongLe"; }
};

TEST_F(ShiTuTongLeTest, CountsPositiveGainsInItsMapUntilLeft) {
  Enter(10000);
  Gain(100);
  EXPECT_TRUE(UiEventTexts(240).empty());
  EXPECT_EQ(Enter(290001), 0);
  // Zero and -5 add nothing, and the 100 gained on map 10000 came before the entry, so the total
  // is 100 + 200 = 300.
  for (int nAmount : {100, 0, -5, 200}) Gain(nAmount);
  EXPECT_EQ(LuaNumber("lua_GetShiTuTongLeCurGain()"), 300);
  Host().DeliverMessage(43, PWorldReply(31448, 0));
  // The closing reply does not stop the counting. The total becomes 2147483947, more than a signed
  // 32-bit integer holds.
  Gain(INT32_MAX);
  EXPECT_EQ(LuaNumber("lua_GetShiTuTongLeCurGain()"), 300.0 + INT32_MAX);
  Leave(290001);
  Gain(50);
  Host().DeliverMessage(43, PWorldReply(31448, 0));  // out of the map: nothing
  // One "1" for the entry, then a "0" for the reply and a "0" for leaving. The total below
  // outlives the departure.
  EXPECT_EQ(UiEventTexts(240), (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(LuaNumber("lua_GetShiTuTongLeCurGain()"), 300.0 + INT32_MAX);
}

class SiZiLianZhuTest : public PanelTest {
 protected:
  void BeforeStart() override { m_strFactory = "CreateSiZiLianZhu"; }
};

TEST_F(SiZiLianZhuTest, TimeLeftFollowsThePointsBonus) {
  Enter(9970001);
  // The time starts at 10 minutes and grows by 3 at 70 and again at 150 points. At 400 points it
  // is 22 minutes, so 100 seconds later 20:20 are left. With 0 points, 650 seconds exceed the 600
  // available and the result stops at 0:00; negative points earn no bonus but are still reported.
  const struct {
    int nPoints, nSeconds, nMinutes, nSecondsLeft;
  } cases[] = {{69, 0, 10, 0},  {70, 0, 13, 0},   {149, 0, 13, 0}, {150, 0, 16, 0}, {399, 0, 19, 0},
               {400, 100, 20, 20}, {0, 650, 0, 0}, {-5, 0, 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nPoints);
    SetServerSeconds(1700000000 + c.nSeconds);
    Host().DeliverMessage(155, StateRecord(5, 2, {42, c.nPoints}, 0, {}));
    Lua("m, s, p = lua_GetSiZiLianZhuCurPoint()");
    EXPECT_EQ(LuaNumber("m"), c.nMinutes);
    EXPECT_EQ(LuaNumber("s"), c.nSecondsLeft);
    EXPECT_EQ(LuaNumber("p"), c.nPoints);
  }
  // Another activity, kind or count leaves the points.
  for (const std::string& record : {StateRecord(5, 2, {41, 7}, 0, {}), StateRecord(4, 2, {42, 7}, 0, {}),
                                    StateRecord(5, 3, {42, 7}, 0, {})}) {
    Host().DeliverMessage(155, record);
  }
  // Still the -5 of the last case, since none of the three records matched in activity, kind and
  // count together.
  Lua("m, s, p = lua_GetSiZiLianZhuCurPoint()");
  EXPECT_EQ(LuaNumber("p"), -5);
  Host().DeliverMessage(43, PWorldReply(31309, 0));
  EXPECT_EQ(UiEventTexts(239), (std::vector<std::string>{"1"}));
  EXPECT_EQ(UiEventTexts(237), (std::vector<std::string>{"1", "0"}));
}

TEST_F(SiZiLianZhuTest, TheReportGivesTheLowHalfOfTheTotal) {
  Enter(9970001);
  // Twice 2147483647 is 4294967294; 7 more make 4294967301, whose low 32 bits are 5.
  for (int i = 0; i < 2; ++i) Gain(INT32_MAX);
  Gain(7);  // 2^32 + 5
  Lua("t, p = lua_GetSiZiLianZhuReport()");
  EXPECT_EQ(LuaNumber("t"), 5);
}

// The hub and the platform both from the deliverable: the hub's instance
// reply of type 20 reaches the platform, whose report waits for the
// player's actor.
class HuShenTaiTest : public PanelTest {
 protected:
  void BeforeStart() override {
    // The factory name is emptied because this fixture picks its modules itself. The size check
    // below makes sure that both were found, as the test needs sender and receiver.
    m_strFactory.clear();
    for (const char* szKey : {keys::kMapData}) Host().AddStandIn(szKey);
    const harness::DeliverableSpec* pSpec = harness::FindDeliverable("Realmworks");
    ASSERT_NE(pSpec, nullptr);
    std::vector<harness::ModuleSpec> modules;
    for (const harness::ModuleSpec& module : pSpec->modules) {
      if (module.strFactory == "CreateRealmworks" || module.strFactory == "CreateHuShenTai") modules.push_back(module);
    }
    ASSERT_EQ(modules.size(), 2u);
    ASSERT_GT(Host().LoadLibrary(pSpec->strLibrary, modules), 0);
    Host().Start();
  }
  // The value sits unaligned at offset 7 and the flag at 11, behind the common reply head with
  // kind 20.
  std::string GainReport(int nValue, int nFlag) {
    std::string body = PWorldReply(0, 20);
    Put32(body, 7, nValue);
    body[11] = static_cast<char>(nFlag);
    return body;
  }
  // Gives the name of the Lua function as text, so callers append the parentheses themselves.
  std::string Report() { return UnscrambleText(panel_names::kFnHuShenTaiReport); }
};

TEST_F(HuShenTaiTest, TheHubsReportIsShownOnceTheActorIsReady) {
  // An actor that is not ready holds the report back. The second report replaces the first while
  // both wait, the first frame after the actor is ready shows it, and the next frame does not
  // repeat it.
  Actors().Main().m_bReady = false;
  Enter(260001);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"14,1,52004,0"}));
  SetServerSeconds(1700000000 + 3725);
  Gain(100);
  Host().DeliverMessage(43, GainReport(5, 0));
  Host().DeliverMessage(43, GainReport(77, 1));  // overwrites the first, shown once
  Host().Frame(16);
  EXPECT_TRUE(UiEventTexts(364).empty());
  Actors().Main().m_bReady = true;
  Host().Frame(16);
  Host().Frame(16);
  EXPECT_EQ(UiEventTexts(364), (std::vector<std::string>{"1"}));
  Lua("a, b, h, m, s, f = " + Report() + "()");
  EXPECT_EQ(LuaString("a"), "100");
  EXPECT_EQ(LuaNumber("b"), 77);
  // 3725 seconds since the entry are 1 hour, 2 minutes and 5 seconds. The flag 1 of the second
  // report appears as 10; a flag of 0 gives 0.
  EXPECT_EQ(LuaNumber("h"), 1);
  EXPECT_EQ(LuaNumber("m"), 2);
  EXPECT_EQ(LuaNumber("s"), 5);
  EXPECT_EQ(LuaNumber("f"), 10);
}

TEST_F(HuShenTaiTest, GainsAfterLeavingCountUntilTheNextEntry) {
  Enter(260001);
  Leave(260001);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"14,1,52004,0", "14,0,52004,0"}));
  EXPECT_EQ(UiEventTexts(364), (std::vector<std::string>{"0"}));
  // Leaving does not close the total; the next entry is what sets it back to 0. The reported -5 is
  // raised to 0.
  Gain(100);
  Host().DeliverMessage(43, GainReport(-5, 0));
  Lua("a, b, h, m, s, f = " + Report() + "()");
  EXPECT_EQ(LuaString("a"), "100");
  EXPECT_EQ(LuaNumber("b"), 0);
  EXPECT_EQ(LuaNumber("f"), 0);
  Enter(260001);
  Lua("a = " + Report() + "()");
  EXPECT_EQ(LuaString("a"), "0");
  Host().Recorder().Clear();
  Lua(std::string(UnscrambleText(panel_names::kFnHuShenTaiLeave)) + "()");
  // The second byte is 0x1a, 26, in line with map 260001.
  EXPECT_EQ(Sent(43, 3), (std::vector<std::string>{std::string("\x02\x1a\x00", 3)}));
}

class TianYuanTest : public PanelTest {
 protected:
  void BeforeStart() override {
    m_strFactory = "CreateTianYuan";
    // Table and control are added before the start, so the module finds them when it comes up.
    Host().RecordLoader().AddTable(panel_tables::kQuestionFile, static_cast<int>(panel_tables::kQRowSize));
    Host().UI().AddControl(UnscrambleText(panel_names::kWgtRelation));
  }
};

TEST_F(TianYuanTest, TheTrackersOfMapTypes39And43AcrossMapChanges) {
  Enter(430001);
  Gain(7);
  Host().SendEvent(4300, 6, 3);
  Leave(430001);
  Gain(7);
  EXPECT_EQ(UiEventTexts(368), (std::vector<std::string>{"1", "0"}));
  // A gain and event 4300 each fire once with the changed number in its own place. The 7 gained
  // after leaving fires nothing here.
  EXPECT_EQ(UiEventTexts(369), (std::vector<std::string>{"7, 0, 0, 0", "0, 3, 0, 0"}));
  // Activity 18 opens type-39 counting without a map entry.
  Host().DeliverMessage(155, StateRecord(1, 1, {18}, 0, {}));
  EXPECT_EQ(UiEventTexts(413), (std::vector<std::string>{"1,0"}));
  Gain(5);
  // 12 is 7 + 5: opening the count does not reset it, and just one of the two earlier gains of 7
  // is included.
  EXPECT_EQ(UiEventTexts(366), (std::vector<std::string>{"12,0"}));
  Host().DeliverMessage(155, StateRecord(2, 1, {18}, 0, {}));
  EXPECT_EQ(UiEventTexts(367), (std::vector<std::string>{"1"}));
  Lua(std::string(UnscrambleText(panel_names::kFnTianYuanLeave)) + "()");
  EXPECT_EQ(Sent(43, 3), (std::vector<std::string>{std::string("\x02\x27\x00", 3)}));
  Gain(5);
  // The second state record closed the counting, so this gain fires nothing and the report below
  // stays at 12.
  EXPECT_EQ(UiEventTexts(366).size(), 1u);
  Lua("t, e = " + std::string(UnscrambleText(panel_names::kFnTianYuanReport)) + "()");
  EXPECT_EQ(LuaString("t"), "12");
  EXPECT_EQ(LuaNumber("e"), 3);
}

}  // namespace
}  // namespace paneltest

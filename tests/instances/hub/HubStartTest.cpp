// The hub's start, release and per-frame work: its lookups and failed-check
// reports, its registrations, the countdown, the post board and the actor
// effects with their wait.
#include "harness/core/GameUI.h"
#include "harness/core/RecordTables.h"
#include "harness/image/ImageControl.h"
#include "platform/Clock.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

TEST_F(HubTest, StartFindsEveryModuleInOrderAndReportsNothing) {
  std::vector<std::string> keysLooked;
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "FindModule")) keysLooked.push_back(call.Text("key"));
  const std::vector<std::string> expected = {
      "GameUI", "Castmoor.DebugLog", "Castmoor.Presence", "Logonry.LoginMgr", "Castmoor.ActorMgr", "ResourceMgr",
      "RemindSystem", "NPCSystem", "Castmoor.DrawDevice", "EffectMgr", "Castmoor.EntityMgr", "Device",
      "Castmoor.DrawDevice", "Display", "ItemSystem", "Itemwise.Itemwise", "Sync", "SafeLock", "Realmworks.HuShenTai",
      "Playcore", "Bandhollow.TeamLogic", "Tiefold.BosomBuddyUILogic", "AutoNavi", "GameMap", "Chartwise.MapData",
      "RideSystem", "InputMgr", "Script", "KvTalkSystem", "MallSystem", "VFile", "Kinhearth.Family", "AchieveSystem"};
  // The members find theirs after the hub's own.
  ASSERT_GE(keysLooked.size(), expected.size());
  keysLooked.resize(expected.size());
  EXPECT_EQ(keysLooked, expected);
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "FindModule")) EXPECT_EQ(call.Int("found"), 1) << call.Text("key");
  EXPECT_TRUE(LogTexts("MistvaleLog").empty());

  // The hub's 63, then those its members register in their Init.
  std::vector<harness::RecordedCall> functions = Calls("UI", "RegisterScriptFunc");
  ASSERT_GE(functions.size(), 63u);
  const std::vector<harness::RecordedCall> members(functions.begin() + 63, functions.end());
  functions.resize(63);
  EXPECT_EQ(functions[0].Text("name"), hub_texts::FnMapState());
  EXPECT_EQ(functions[6].Text("name"), "AllowReviveTeammate");
  EXPECT_EQ(functions[61].Text("name"), "lua_ResetVer");
  EXPECT_EQ(functions[62].Text("name"), "lua_PWorld_ReSetPWorldTimer");
  const std::vector<harness::RecordedCall> callbacks = Calls("UI", "RegisterCallback");
  ASSERT_EQ(callbacks.size(), 80u + 1u + 3u + 2u + 1u + 1u  /* the gems' drop, the evaluation's, the marriage's own, the koi's scene drop, the school's box click */);
  for (const harness::RecordedCall& call : members) EXPECT_GT(call.nSeq, callbacks[80].nSeq) << call.Text("name");
  // The last script function comes after every callback.
  EXPECT_GT(functions[62].nSeq, callbacks[79].nSeq);
  EXPECT_LT(functions[61].nSeq, callbacks.front().nSeq);
  const int nId = Host().Module(keys::kRealmworks)->GetId();
  for (const harness::RecordedCall& call : functions) EXPECT_EQ(call.Int("module"), nId);
  for (const harness::RecordedCall& call : callbacks) EXPECT_EQ(call.Int("module"), nId);
}

class HubMissingTest : public HubTest {
 protected:
  void BeforeStart() override { m_bStartInSetUp = false; }
};

// Each missing module is reported with the hub's own source name and line;
// the start goes on and registers everything.
TEST_F(HubMissingTest, MissingModulesAreReportedAndTheStartGoesOn) {
  const struct {
    const char* szMissing;  // a key, or an image path
    std::vector<std::string> reports;
  } cases[] = {
      {keys::kMapData, {"Assert File:Realmworks Line:425"}},
      {keys::kFamily, {"Assert File:Realmworks Line:428"}},
      {keys::kTalkSystem, {"Assert File:Realmworks Line:597"}},
      {keys::kGameUI, {"Assert File:Realmworks Line:597"}},
      {"image", {"Assert File:Realmworks Line:434"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szMissing);
    Host().Reset();
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      Host().AddStandIn(szKey);
    }
    if (std::string(c.szMissing) == "image") {
      Host().Images()->SetMissing(hub_texts::NumberImage2());
    } else if (!Host().RemoveStandIn(c.szMissing)) {
      Host().RemoveKey(c.szMissing);
    }
    LoadModuleAndStart("Realmworks", "CreateRealmworks");
    EXPECT_EQ(HubReports(), c.reports);
    const bool bUi = std::string(c.szMissing) != keys::kGameUI;
    EXPECT_EQ(HubOwnFunctions().size(), bUi ? 63u : 0u);
    EXPECT_EQ(Calls("UI", "RegisterCallback").size(), bUi ? 80u + 1u + 3u + 2u + 1u + 1u : 0u);
  }
}

TEST_F(HubTest, StopLeavesNothingRegisteredLiveOrPlaying) {
  const int nLiveBefore = Host().Images()->LiveImages();
  // The count images, the carnival's dice, the evaluation's pictures and its
  // grey boss picture, the spring roll's select frame, faces and count
  // images, the PVP picture, the fairy's cell frame, the pray wheel's four
  // digits and the anniversary's four colours; the chaos battlefield, the
  // Milky-Way (five), the koi (one) and the new-year die (two) keep theirs
  // until the hub is destroyed.
  EXPECT_EQ(nLiveBefore, 3 + 7 + 23 + 10 + 1 + 1 + 4 + 4 + 9 + 6 + 2);
  // An icon cached and a widget effect playing.
  harness::CUIControl* pIcon = Host().UI().AddControl("UI.icon");
  pIcon->Store({304, 0, 5001.0, ""});
  stDrawCellRecord cell{10, 10, 40, 40, 1586, 0, 0};
  Host().Callback(UICB_DRAW_CELL, 1586, &cell, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pIcon)));
  harness::CUIControl* pEffect = Host().UI().AddControl("UI.fx");
  pEffect->Store({301, 0, 1.0, ""});
  pEffect->Store({502, 0, 0.0, "TX.eff"});
  stDrawDialogRecord dialog;
  dialog.nDialogId = 116;
  Host().Callback(UICB_DRAW_DIALOG, 116, &dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pEffect)));
  harness::CEffectMgrStandIn& effects = Host().Pack<harness::CItemsPack>().Effects();
  EXPECT_EQ(effects.RunningEffects(), 4);  // with the pray highlight and the recharge draw's two

  Host().Stop();
  const std::vector<harness::RecordedCall> unregister = Calls("UI", "UnregisterAll");
  ASSERT_EQ(unregister.size(), 1u);
  EXPECT_EQ(unregister[0].Int("module"), Host().Module(keys::kRealmworks)->GetId());
  EXPECT_FALSE(Host().UI().HasScriptFunc("lua_GetCurCommDate"));
  EXPECT_EQ(Host().Images()->LiveImages(), 9 + 6 + 2);
  EXPECT_EQ(effects.RunningEffects(), 0);
}

// ---- the countdown

std::string Timer(int nActive, int nRestart, int nStart, int nEnd, const std::string& strTitle, int nLineFlag = 0,
                  int nLineNumber = 0, const std::string& strLine = "") {
  std::string body(hub_msg::kTimerReplySize, '\0');
  body[2] = static_cast<char>(nActive);
  body[3] = static_cast<char>(nRestart);
  Put32(body, 4, nStart);
  Put32(body, 8, nEnd);
  body.replace(12, std::min<std::size_t>(strTitle.size(), 32), strTitle.substr(0, 32));
  body[44] = static_cast<char>(nLineFlag);
  Put32(body, 45, nLineNumber);
  body.replace(49, std::min<std::size_t>(strLine.size(), 31), strLine.substr(0, 31));
  return body;
}

class HubTimerTest : public HubTest {
 protected:
  void BeforeStart() override { platform::SetManualClock(true, 1000000); }
  void TearDown() override {
    HubTest::TearDown();
    platform::SetManualClock(false);
  }
  std::string LastTimer() {
    const std::vector<std::string> texts = UiEventTexts(433);
    return texts.empty() ? "" : texts.back();
  }
};

TEST_F(HubTimerTest, CountsDownAndStaysAtTheEnd) {
  Deliver(hub_msg::kMsgPWorldTimer, Timer(1, 1, 90, 0, "副本"));
  EXPECT_EQ(LastTimer(), "1, '副本：01:30', ''");
  Host().Frame(1000, 30);
  EXPECT_EQ(LastTimer(), "1, '副本：01:00', ''");
  Host().Frame(1000, 70);
  EXPECT_EQ(LastTimer(), "1, '副本：00:00', ''");
}

TEST_F(HubTimerTest, LongFormAndSecondLine) {
  Deliver(hub_msg::kMsgPWorldTimer, Timer(1, 1, 3599, 3600, "", 1, 7, "击杀"));
  EXPECT_EQ(LastTimer(), "1, '00:59:59', '击杀：7'");
  Host().Frame(1000, 2);
  EXPECT_EQ(LastTimer(), "1, '01:00:00', '击杀：7'");
}

// Without the restart flag the running count keeps its values and takes
// the new second line.
TEST_F(HubTimerTest, AnUpdateWithoutRestartKeepsTheRunningCount) {
  Deliver(hub_msg::kMsgPWorldTimer, Timer(1, 1, 600, 0, "甲"));
  Host().Frame(1000, 10);
  Deliver(hub_msg::kMsgPWorldTimer, Timer(1, 0, 50, 40, "乙", 1, 3, "波次"));
  EXPECT_EQ(LastTimer(), "1, '甲：09:50', '波次：3'");
  Deliver(hub_msg::kMsgPWorldTimer, Timer(0, 0, 0, 0, ""));
  EXPECT_EQ(LastTimer(), "0, '', ''");
  Lua("lua_PWorld_ReSetPWorldTimer()");
  EXPECT_EQ(UiEventTexts(433).back(), "0, '', ''");
}

// A full 32-byte title without terminator, with a quote and a backslash,
// reaches the UI's handler intact and cut to 31 bytes.
TEST_F(HubTimerTest, TitlesAreBoundedAndEscaped) {
  Lua("function OnShowPWorldTimer(a, b, c) shown = b end");
  const std::string strTitle = "it's a\\b" + std::string(24, 'x');
  ASSERT_EQ(strTitle.size(), 32u);
  Deliver(hub_msg::kMsgPWorldTimer, Timer(1, 1, 10, 0, strTitle));
  EXPECT_EQ(LuaString("shown"), strTitle.substr(0, 31) + "：00:10");
}

// ---- the post board

class HubPostBoardTest : public HubTest {
 protected:
  void BeforeStart() override {
    Actors().SetMapIds(30010001, 0);
    harness::CRecordTable& levels = Host().ResourceMgr().AddTable(hub_msg::kLevelTable, 72);
    for (const auto& row : {std::vector<int>{3001, 2, 100, 200, 10}, std::vector<int>{3001, 2, 111, 222, 50},
                            std::vector<int>{3002, 2, 7, 7, 7}}) {
      std::string bytes(72, '\0');
      Put16(bytes, 0, row[0]);
      Put16(bytes, 2, row[1]);
      Put32(bytes, 44, row[2]);
      Put32(bytes, 52, row[3]);
      Put32(bytes, 64, row[4]);
      levels.AddRow(bytes);
    }
  }
  static std::string Board(int nKey, int nE, int nF) {
    std::string body = PWorldReply(0, 1);
    Put32(body, 8, 1);  // A
    body[12] = static_cast<char>(nKey);
    Put32(body, 14, 8);  // D
    Put16(body, 18, nE);
    Put16(body, 20, nF);
    Put16(body, 22, 2);   // G
    Put16(body, 24, 3);   // H
    Put32(body, 26, 5);   // I
    Put16(body, 30, 6);   // J
    Put32(body, 32, 9);   // K
    return body;
  }
  std::string Tip() {
    stTooltipRecord tip;
    tip.nContainer = 1207;
    Host().Callback(UICB_TOOLTIP, 1207, &tip);
    return tip.szText;
  }
};

// The last matching row gives B, C and the cap; the count is E x F.
TEST_F(HubPostBoardTest, FiresWithTheLastMatchingRowAndCapsTheCount) {
  Deliver(hub_msg::kMsgPWorld, Board(2, 4, 5));
  EXPECT_EQ(UiEventTexts(244), (std::vector<std::string>{"1,2,3,111,5,6,222,8,9"}));
  char szCount[64];
  std::snprintf(szCount, sizeof szCount, hub_texts::BoardTipCount(), 20);
  EXPECT_EQ(Tip(), szCount);
  Deliver(hub_msg::kMsgPWorld, Board(2, 10, 10));
  char szCapped[64];
  std::snprintf(szCapped, sizeof szCapped, hub_texts::BoardTipCapped(), 50);
  EXPECT_EQ(Tip(), szCapped);
  // No matching row: B and C are 0 and the count stays.
  Deliver(hub_msg::kMsgPWorld, Board(9, 1, 1));
  EXPECT_EQ(UiEventTexts(244).back(), "1,2,3,0,5,6,0,8,9");
  EXPECT_EQ(Tip(), szCapped);
}

TEST_F(HubPostBoardTest, WaitsForTheGamePageWithTheLastValues) {
  Host().UI().SetCurrentName("loading");
  Deliver(hub_msg::kMsgPWorld, Board(2, 1, 1));
  Deliver(hub_msg::kMsgPWorld, Board(3, 1, 1));
  Host().Frame(20, 2);
  EXPECT_TRUE(UiEventTexts(244).empty());
  Host().UI().SetCurrentName("gameui");
  Host().Frame(20, 2);
  EXPECT_EQ(UiEventTexts(244), (std::vector<std::string>{"1,2,3,0,5,6,0,8,9"}));
}

// ---- actor effects

class HubActorEffectTest : public HubTest {
 protected:
  void BeforeStart() override {
    platform::SetManualClock(true, m_nClockStart);
    harness::CActorStandIn& npc = Actors().Other(9001);
    npc.m_nActorId = 77;
    npc.m_nKind = 5;
    npc.m_nNpcKind = 1;
    npc.m_nTemplateId = 900;
    harness::CRecordTable& templates = Host().ResourceMgr().AddTable(harness::CResourceMgr::kTemplateRecordTable, 160);
    std::string row(160, '\0');
    Put32(row, 0, 900);
    row[156] = 1;
    templates.AddRow(row);
  }
  void TearDown() override {
    HubTest::TearDown();
    platform::SetManualClock(false);
  }
  std::uint32_t m_nClockStart = 5000;
};

TEST_F(HubActorEffectTest, OneEffectPerActorAndTheWaitEndsAfterTenSeconds) {
  Lua("host.clear()");  // the members' effects of the start
  Event(2600, 1142, 77);
  Event(2600, 1142, 77);
  const std::vector<harness::RecordedCall> created = Calls(keys::kEffectMgr, "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), hub_texts::ActorEffect());
  EXPECT_EQ(created[0].Int("loop"), -1);
  EXPECT_EQ(created[0].Int("layer"), 100);
  EXPECT_EQ(Calls(keys::kEntityMgr, "AttachEffect").size(), 1u);
  EXPECT_EQ(SentEvents(3500), (std::vector<std::string>{"3500,5,3", "3500,5,3"}));
  Host().Frame(1000, 10);
  EXPECT_EQ(SentEvents(3500).size(), 2u);
  Host().Frame(1000, 1);
  EXPECT_EQ(SentEvents(3500).back(), "3500,5,1");
  Host().Frame(1000, 20);
  EXPECT_EQ(SentEvents(3500).size(), 3u);
}

// A start at tick 0 or just before the wrap still ends the wait.
class HubActorEffectWrapTest : public HubActorEffectTest {
 protected:
  void BeforeStart() override {
    m_nClockStart = 0xFFFFFFF0u;
    HubActorEffectTest::BeforeStart();
  }
};

TEST_F(HubActorEffectWrapTest, TheWaitEndsAcrossTheWrap) {
  Event(2600, 1142, 77);
  Host().Frame(1000, 11);
  EXPECT_EQ(SentEvents(3500), (std::vector<std::string>{"3500,5,3", "3500,5,1"}));
}

TEST_F(HubActorEffectTest, ActorsWithoutTheTemplateFlagGetNothing) {
  Lua("host.clear()");  // the members' effects of the start
  for (int nActor : {12345, 1}) Event(2600, 1142, nActor);  // unknown; the player (kind 2)
  Host().Frame(1000, 12);
  EXPECT_TRUE(Calls(keys::kEffectMgr, "CreateEffect").empty());
  EXPECT_TRUE(SentEvents(3500).empty());
}

}  // namespace
}  // namespace hubtest

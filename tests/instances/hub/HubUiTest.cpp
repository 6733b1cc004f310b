// The hub's script functions and UI callbacks: the calendar, the requests
// of the script side, the routing of the callback kinds, the common item
// icon with its cache, the widget effects of dialog 116 and the customised
// messages.
#include "harness/image/ImageControl.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

using testsupport::Get64;

class HubUiTest : public HubTest {
 protected:
  // Runs before the hub is loaded, so the three count backgrounds already have a known size when
  // it starts. The 20 by 12 pixels go into the count's expected position in the icon test;
  // changing them here moves that text.
  void BeforeStart() override {
    for (const char* szPath : {hub_texts::NumberImage1(), hub_texts::NumberImage2(), hub_texts::NumberImage3()}) {
      Host().Images()->SetFixture(szPath, 20, 12, 1);
    }
  }
  harness::CAnswers& DebugLog() { return Host().Pack<harness::CMapsPack>().DebugLog().Answers(); }
  // Each pair is a property number and its value. The file goes into property 502 and is left
  // unset when empty, so an icon control carries no file property at all.
  harness::CUIControl* Control(const std::string& strPath, std::initializer_list<std::pair<int, double>> numbers,
                               const std::string& strFile = "") {
    harness::CUIControl* pControl = Host().UI().AddControl(strPath);
    for (const auto& n : numbers) pControl->Store({n.first, 0, n.second, ""});
    if (!strFile.empty()) pControl->Store({502, 0, 0.0, strFile});
    return pControl;
  }
  int DrawWidget(int nWidget, harness::CUIControl* pControl, int x = 100, int y = 50, int w = 40, int h = 40) {
    stDrawCellRecord cell{x, y, w, h, nWidget, 0, 0};
    // The cast to IUIControl* comes before the one to an integer because the receiver gets a bare
    // number: a derived pointer reinterpreted directly could hold a different address from its
    // base part.
    return Host().Callback(UICB_DRAW_CELL, nWidget, &cell, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
  }
  int PaintDialog(int nDialog, harness::CUIControl* pControl) {
    stDrawDialogRecord dialog;
    dialog.nDialogId = nDialog;
    return Host().Callback(UICB_DRAW_DIALOG, nDialog, &dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
  }
  // Sources in drawing order since the recorder was last cleared.
  std::vector<std::string> DrawnImages() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) out.push_back(call.Text("source"));
    return out;
  }
};

TEST_F(HubUiTest, CalendarTextsOfPackedDates) {
  // A packed date is YYMMDDhhmm: 1305011305 reads as 13, 05, 01, 13, 05, so 1 May 2013, 13:05.
  // Zero minutes drop out of the text, zero hours and minutes leave the date alone, and minutes
  // are not padded, hence "13:5".
  const struct {
    const char* szCall;
    const char* szText;  // nil: no table
  } cases[] = {
      {"lua_GetCurCommDate(1305010000)", "2013年5月1日"},
      {"lua_GetCurCommDate(1305011300)", "2013年5月1日 13时"},
      {"lua_GetCurCommDate(1305011305)", "2013年5月1日 13:5"},
      {"lua_GetCurCommDate(2299999999)", nullptr},  // beyond a packed date
      {"lua_GetCurCommDate(1313010000)", nullptr},  // month 13
      {"lua_GetCurCommDate(-5)", nullptr},
      {"lua_GetCurCommDate(1305010000, 1)", "now"},  // two arguments: the server's time now
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCall);
    // A refused date gives nil instead of a table; the Lua expression turns that into the text
    // 'nil' so both outcomes can be compared as strings.
    Lua(std::string("t = ") + c.szCall + "; result = t and t.strTableTime or 'nil'");
    if (std::string(c.szText != nullptr ? c.szText : "") == "now") {
      // The text depends on the current time, so the check stops at a table having come back.
      EXPECT_NE(LuaString("result"), "nil");
    } else {
      EXPECT_EQ(LuaString("result"), c.szText != nullptr ? c.szText : "nil");
    }
  }
  Lua("t = lua_GetCurCommDate(1305011305)");
  EXPECT_EQ(LuaNumber("t.nMon"), 5);
  EXPECT_EQ(LuaNumber("t.wDay"), 3);  // a Wednesday
  EXPECT_EQ(LuaNumber("t.TableTime"), 1305011305);
  // The expected seconds come from mktime in the local zone, so the test holds in whatever zone it
  // runs. tm counts years from 1900 and months from 0, which makes 2013 into 113 and May into 4,
  // while t.nMon above is 5; tm_isdst -1 lets the library work out daylight saving.
  std::tm tm{};
  tm.tm_year = 113;
  tm.tm_mon = 4;
  tm.tm_mday = 1;
  tm.tm_hour = 13;
  tm.tm_min = 5;
  tm.tm_isdst = -1;
  EXPECT_EQ(LuaNumber("t.SecFrom1970"), static_cast<double>(std::mktime(&tm)));
}

TEST_F(HubUiTest, MapTypeFunctionsAndTheAirshipEntry) {
  // The two answers are not opposites: 40100001 and 40120001 refuse both the revive and the guild
  // war.
  const struct {
    int nMapId;
    int nRevive, nGuildWar;
  } cases[] = {{40030001, 0, 1}, {40100001, 0, 0}, {40120001, 0, 0}, {30010001, 1, 0}, {3, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMapId);
    Actors().SetMapIds(c.nMapId, 0);
    EXPECT_EQ(LuaNumber("AllowReviveTeammate()"), c.nRevive);
    EXPECT_EQ(LuaNumber("IsInGuildWar()"), c.nGuildWar);
  }
  // With an argument the entry is refused before any request goes out; the call without one sends
  // the single request checked below.
  Lua("result = tostring(lua_AskForEnterPWorld_AirShip(1))");
  EXPECT_EQ(LuaString("result"), "false");
  EXPECT_TRUE(Sent(hub_msg::kMsgActivity).empty());
  Lua("result = tostring(lua_AskForEnterPWorld_AirShip())");
  EXPECT_EQ(LuaString("result"), "true");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgActivity);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Head(sent[0], 2), std::string("\x0b\x01", 2));
}

// The box answers the hub takes are accepted answers of type 1.
TEST_F(HubUiTest, ConfirmAnswersOfTypeOneOnly) {
  // The first three cases each fail one condition: the type is 2, the answer is 0, or box 99 is
  // not one the hub handles. Box 54 is taken yet sends no PVP request, so the one request found
  // below belongs to box 35.
  const struct {
    stBoxAnswerRecord answer;
    int nResult;
  } cases[] = {
      {{2, 1, 35, 4, 2, 0}, 0}, {{1, 0, 35, 4, 2, 0}, 0}, {{1, 1, 99, 0, 0, 0}, 0},
      {{1, 1, 54, 0, 0, 0}, 1}, {{1, 1, 35, 0x104, 0x202, 0}, 1},
  };
  for (const auto& c : cases) {
    stBoxAnswerRecord answer = c.answer;
    EXPECT_EQ(Host().Callback(UICB_BOX_ANSWER, 0, &answer), c.nResult) << answer.nType << answer.nAnswer << answer.nBoxId;
  }
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
  ASSERT_EQ(sent.size(), 1u);
  // 0x104 leaves low byte first, as 04 01 00. The explicit length keeps the zero byte, where a
  // plain literal would end.
  EXPECT_EQ(Head(sent[0], 7), std::string("\x0e\x02\x01\xff\x04\x01\x00", 7));
}

TEST_F(HubUiTest, CallbackRoutingResults) {
  stAmountRecord amount;
  amount.nSrcContainer = 1581;
  amount.nDstContainer = 1944;
  EXPECT_EQ(Host().Callback(UICB_DROP_AMOUNT, 0, &amount), 0);
  stHoverRecord hover;
  hover.nContainer = 1586;
  EXPECT_EQ(Host().Callback(UICB_HOVER, 1586, &hover), 1);
  EXPECT_EQ(hover.bTipRequest, 1);
  // A fresh record, since the previous call left bTipRequest set to 1.
  hover = stHoverRecord{};
  hover.nContainer = 4242;  // nobody's
  EXPECT_EQ(Host().Callback(UICB_HOVER, 4242, &hover), 0);
  // These two callbacks are answered with 1 even though no record is passed.
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, nullptr), 1);
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, 36, nullptr), 1);
  // Routed widgets answer 1 even while their member draws nothing.
  stDrawCellRecord cell{0, 0, 10, 10, 1922, 0, 0};
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1922, &cell), 1);
}

TEST_F(HubUiTest, TheCommonIconDrawsTheItemAndItsCount) {
  // For the common icon, 304 is the item id, 303 the count and 302 the flag that shows a count of
  // 0.
  harness::CUIControl* pIcon = Control("UI.icon", {{304, 5001}, {303, 12}, {302, 0}});
  DrawWidget(1586, pIcon);
  DrawWidget(1586, pIcon);
  EXPECT_EQ(Calls(keys::kItemwise, "CreateItemById").size(), 1u);  // cached
  EXPECT_EQ(Calls(keys::kItemwise, "DisplayView.Draw").size(), 2u);
  const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text("text"), "12");
  // The count sits at the cell's lower right corner, inset by the background's size and 2 more
  // pixels: x is 118 and y is 76.
  EXPECT_EQ(texts[0].Int("x"), 100 + 40 - 20 - 2);
  EXPECT_EQ(texts[0].Int("y"), 50 + 40 - 12 - 2);
  EXPECT_EQ(texts[0].Int("font"), 12);
  EXPECT_EQ(texts[0].Int("align"), 5);

  // The background by the count's digits.
  const struct {
    double dCount;
    const char* szImage;
  } counts[] = {{9, hub_texts::NumberImage1()}, {10, hub_texts::NumberImage2()}, {100, hub_texts::NumberImage3()},
                {1000, hub_texts::NumberImage3()}};
  for (const auto& c : counts) {
    // Cleared on each round so that DrawnImages holds this draw alone. Four digits still use the
    // three-digit background.
    Host().Recorder().Clear();
    pIcon->Store({303, 0, c.dCount, ""});
    DrawWidget(1586, pIcon);
    EXPECT_EQ(DrawnImages(), std::vector<std::string>{c.szImage}) << c.dCount;
  }
  // No count and no flag: no count drawn; the flag alone draws 0.
  Host().Recorder().Clear();
  pIcon->Store({303, 0, 0.0, ""});
  DrawWidget(1586, pIcon);
  EXPECT_TRUE(Calls("Draw", "DrawText").empty());
  pIcon->Store({302, 0, 1.0, ""});
  DrawWidget(1586, pIcon);
  EXPECT_EQ(Calls("Draw", "DrawText").size(), 1u);

  Answers(keys::kItemwise).SetText("DisplayView.BuildTip", "好东西");
  stTooltipRecord tip;
  tip.nContainer = 1586;
  // The control travels as the extra parameter, as it does when drawing; the tip's text is written
  // into the caller's record.
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1586, &tip, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pIcon))), 1);
  EXPECT_STREQ(tip.szText, "好东西");
}

// At most 200 views are kept; an entry is freed once its minute is over.
TEST_F(HubUiTest, TheIconCacheHoldsTwoHundredForAMinute) {
  harness::CUIControl* pIcon = Control("UI.icon", {{304, 0}});
  // The 201st id finds the cache full and is neither created nor drawn, so both counts stop at
  // 200.
  for (int nId = 1; nId <= 201; ++nId) {
    pIcon->Store({304, 0, static_cast<double>(nId), ""});
    DrawWidget(1586, pIcon);
  }
  EXPECT_EQ(Calls(keys::kItemwise, "CreateItemById").size(), 200u);
  EXPECT_EQ(Calls(keys::kItemwise, "DisplayView.Draw").size(), 200u);
  // Lines the members printed at the start are not the cache's.
  const std::size_t nBefore = Calls(keys::kDebugLog, "Print").size();
  // One millisecond short of the minute nothing is freed. Each freed entry prints one debug line,
  // so the lines added since nBefore count the entries gone: 199 after the next millisecond, then
  // the renewed id 7 a full minute later.
  Host().Frame(59999);
  EXPECT_EQ(Calls(keys::kDebugLog, "Print").size(), nBefore);
  pIcon->Store({304, 0, 7.0, ""});
  DrawWidget(1586, pIcon);  // a hit renews its minute
  Host().Frame(1);
  EXPECT_EQ(Calls(keys::kDebugLog, "Print").size() - nBefore, 199u);
  Host().Frame(60000);
  EXPECT_EQ(Calls(keys::kDebugLog, "Print").size() - nBefore, 200u);
  // Room again: a new id is made.
  pIcon->Store({304, 0, 201.0, ""});
  DrawWidget(1586, pIcon);
  EXPECT_EQ(Calls(keys::kItemwise, "CreateItemById").size(), 201u);
}

TEST_F(HubUiTest, WidgetEffectsPlayAtTheCentreAndStopWhenDone) {
  Lua("host.clear()");  // the members' effects of the start
  // In dialog 116 the same numbers mean something else: 304 and 303 shift the effect in x and y,
  // 302 is the loop count, 301 the play flag and 502 the effect file.
  harness::CUIControl* pFx = Control("UI.fx", {{304, 5}, {303, -3}, {302, 1}, {301, 1}}, "TX61.eff");
  pFx->SetRect(100, 200, 50, 31);
  harness::CEffectMgrStandIn& effects = Host().Pack<harness::CItemsPack>().Effects();
  // Clearing the recorder does not stop effects that are already running, so the later checks
  // count from this baseline.
  const int nMembers = effects.RunningEffects();  // the draws' effects of the start
  EXPECT_EQ(PaintDialog(116, pFx), 1);
  EXPECT_EQ(PaintDialog(116, pFx), 1);
  const std::vector<harness::RecordedCall> created = Calls(keys::kEffectMgr, "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), "TX61.eff");
  EXPECT_EQ(created[0].Int("loop"), 1);
  EXPECT_EQ(Calls(keys::kEffectMgr, "Play").size(), 1u);
  const std::vector<harness::RecordedCall> moved = Calls(keys::kEffectMgr, "SetPos");
  // The second paint moves the running effect but neither creates nor plays it again.
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].Int("x"), 100 + 25 + 5);
  // The odd height of 31 pins the rounding: half of it is 15, which gives y = 212.
  EXPECT_EQ(moved[0].Int("y"), 200 + 15 - 3);
  // A repeat-once effect whose lifetime reaches exactly 0 stops, and its
  // widget's play flag is reset.
  Host().Frame(599999);
  EXPECT_EQ(effects.RunningEffects(), nMembers + 1);
  Host().Frame(1);
  EXPECT_EQ(effects.RunningEffects(), nMembers);
  stUIVar flag;
  flag.nProp = 301;
  pFx->GetVar(flag);
  EXPECT_EQ(flag.dValue, 0.0);

  // Playing again, then the file property emptied: stopped at the next paint.
  pFx->Store({301, 0, 1.0, ""});
  PaintDialog(116, pFx);
  EXPECT_EQ(effects.RunningEffects(), nMembers + 1);
  pFx->Store({502, 0, 0.0, ""});
  PaintDialog(116, pFx);
  EXPECT_EQ(effects.RunningEffects(), nMembers);
  // Other dialogs are not the widget effects'.
  EXPECT_EQ(PaintDialog(117, pFx), 0);
}

TEST_F(HubUiTest, CustomisedMessagesFindTheReceiverAndSend) {
  // The id needs more than 32 bits, so a shortened one would fail the comparison below.
  DebugLog().Set("FindPlayerByIds", 0x1122334455LL);
  Answers(keys::kItemwise).Set("GetPair.pA", 7);
  Answers(keys::kItemwise).Set("GetPair.pB", 9);
  Lua("lua_SendCustomizeMessage(3, '', '12', '34')");
  const std::vector<harness::RecordedCall> found = Calls(keys::kDebugLog, "FindPlayerByIds");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Int("a"), 12);
  EXPECT_EQ(found[0].Int("b"), 34);
  EXPECT_EQ(UiEventTexts(271), std::vector<std::string>{"0"});
  EXPECT_EQ(UiEventTexts(520), std::vector<std::string>{"0"});
  const std::vector<std::string> sent = Sent(hub_msg::kMsgCustomize);
  ASSERT_EQ(sent.size(), 1u);
  // The body holds a 1, the receiver's id in bytes 1 to 8, the pair's 7 as two bytes and its 9 as
  // one, another 1, and from byte 13 the script's first argument.
  EXPECT_EQ(sent[0][0], 1);
  EXPECT_EQ(Get64(sent[0], 1), 0x1122334455LL);
  EXPECT_EQ(Head(sent[0].substr(9), 4), std::string("\x07\x00\x09\x01", 4));
  EXPECT_EQ(testsupport::Get32(sent[0], 13), 3);

  // Ids that are no numbers, and no name: nobody to send to.
  Host().Recorder().Clear();
  // FindPlayerByIds would still answer with a player here, so the missing call shows that the ids
  // are turned down before the lookup.
  Lua("lua_SendCustomizeMessage(3, '', 'x', '-3')");
  EXPECT_TRUE(Calls(keys::kDebugLog, "FindPlayerByIds").empty());
  EXPECT_EQ(Reminders(), std::vector<int>{hub_msg::kCustTipNoReceiver});
  EXPECT_TRUE(Sent(hub_msg::kMsgCustomize).empty());
  // By name.
  DebugLog().Set("FindPlayerByName", 99);
  // With both ids '0' the name decides the receiver.
  Lua("lua_SendCustomizeMessage(1, '阿秀', '0', '0')");
  EXPECT_EQ(Calls(keys::kDebugLog, "FindPlayerByName").at(0).Text("name"), "阿秀");
  EXPECT_EQ(Sent(hub_msg::kMsgCustomize).size(), 1u);
}

TEST_F(HubUiTest, CustomisedMessageRepliesShowTheirTip) {
  Lua("host.clear()");  // the members' effects of the start
  // The result code comes first, low byte first, and 0 is success. The length must be given
  // because the text starts with a zero byte and would otherwise be empty.
  Deliver(hub_msg::kMsgCustomize, std::string("\0\0\x01", 3));
  EXPECT_EQ(Reminders(), std::vector<int>{hub_msg::kCustTipSent});
  const std::vector<harness::RecordedCall> created = Calls(keys::kEffectMgr, "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), hub_texts::RoseEffect());
  EXPECT_EQ(Calls(keys::kEntityMgr, "AttachEffect").at(0).Int("a"), 3);
  // A failure is the marriage's: the hub shows nothing.
  Host().Recorder().Clear();
  Deliver(hub_msg::kMsgCustomize, std::string("\x05\0\x01", 3));
  EXPECT_TRUE(Reminders().empty());
}

TEST_F(HubUiTest, ThePreffleSwitchAndTheBattlePowerThroughTheContract) {
  // Both arguments appear in the event's second and third places, after a leading 2.
  Hub()->EnablePreffle(4, 1);
  EXPECT_EQ(UiEventTexts(593), std::vector<std::string>{"2,4,1,0,0"});
  EXPECT_EQ(Hub()->GetPulseTrainBattlePower(), 0);
  EXPECT_FALSE(Hub()->IsMarried());
  // A null buffer is accepted here and the count is 0.
  EXPECT_EQ(Hub()->GetXosMapPoints(nullptr, 10), 0);
}

}  // namespace
}  // namespace hubtest

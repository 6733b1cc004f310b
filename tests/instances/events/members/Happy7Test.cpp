// Happy7: lighting through its confirmation box, the replies by operation,
// the dialog's icons and effects, and the welfare switch that reaches the
// scheduled events through the hub.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/members/Happy7.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

// Runs CHappy7 inside a hub started in the test process and judges it by the calls the host
// records. A test hands a reply to OnActivityMsg through Reply, then calls the script functions or
// the widget callbacks and reads back the texts, boxes, effects and request bytes. Today's ball
// and its lit state come from those replies, so a reply has to precede the lighting and dialog
// steps. The host's record grows until host.clear(), which is why steps clear it before they
// count.
class Happy7Test : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
    // The hub registers Happy7's script functions.
    Host().UI().RegisterScriptFunc("lua_Light", &CHappy7::lua_Light, kHubId);
    Host().UI().RegisterScriptFunc("lua_OnShowHappy7Dlg", &CHappy7::lua_OnShowHappy7Dlg, kHubId);
    Host().UI().RegisterScriptFunc("lua_GetHappy7Award", &CHappy7::lua_GetHappy7Award, kHubId);
    Host().UI().RegisterScriptFunc("lua_UpdateHappy7WelfareStat", &CHappy7::lua_UpdateHappy7WelfareStat, kHubId);
  }
  CHappy7& Happy7() { return *CHappy7::GetSingleton(); }
  // The operation sits at byte 5 and the meaning of the two bytes after it depends on it. For
  // operations 1 and 2 they are the ball and whether it is lit: Reply(0, 1, 3, 0) is ball 3 unlit,
  // Reply(0, 2, 3, 1) is ball 3 just lit.
  void Reply(int nError, int nOp, int nByte6, int nByte7) {
    Happy7().OnActivityMsg(Body(Pack("bhHBbB", "4, " + std::to_string(nError) + ", 122, " + std::to_string(nOp) + ", " +
                                                   std::to_string(nByte6) + ", " + std::to_string(nByte7))));
  }
  // A request starts with 2, then 122 as a little-endian 16-bit number (7a 00), then the
  // operation. The length 3 is needed because the literal holds a zero byte.
  static std::string Op(int n) { return std::string("\x02\x7a\x00", 3) + static_cast<char>(n); }
};

TEST_F(Happy7Test, OnlyTodaysBallOpensTheBoxAndTheAnswerLightsTheBallAskedFor) {
  Reply(0, 1, 3, 0);  // today is ball 3, not lit yet
  struct Case {
    int nBall;
    const char* szText;  // null: the box opens
  };
  // The order matters: ball 4 comes after ball 3 has opened the box, so 4 is the last ball asked
  // for when the box is confirmed below. Balls before today's, even -1, get the already-lit text.
  const Case cases[] = {{2, "这个彩球已经点亮"}, {-1, "这个彩球已经点亮"}, {3, nullptr}, {4, "每天只能点亮1个彩球"}};
  for (const Case& c : cases) {
    Lua("host.clear(); lua_Light(" + std::to_string(c.nBall) + ")");
    const auto boxes = Calls("UI", "MessageBox");
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), c.szText ? std::vector<std::string>{c.szText} : std::vector<std::string>{})
        << c.nBall;
    ASSERT_EQ(boxes.size(), c.szText ? 0u : 1u) << c.nBall;
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].Text("text"), "点亮彩球需要花费50金子，确定点亮吗？");
      EXPECT_EQ(boxes[0].Text("caption"), "提示");
      EXPECT_EQ(boxes[0].Int("type"), 1);
      EXPECT_EQ(boxes[0].Int("v1"), 54);
      EXPECT_EQ(boxes[0].Int("v2"), 54);
      EXPECT_EQ(boxes[0].Text("name"), "Check Message");
    }
  }
  // The box was opened for ball 3, but ball 4 was chosen since: no gold is spent.
  Lua("host.clear()");
  Happy7().OnConfirm();
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
  Lua("lua_Light(3)");
  Happy7().OnConfirm();
  EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 112).size(), 1u);
  EXPECT_EQ(LuaString("host.call('LoginMgr', 'GetMsgBuffer'):sub(1, 4)"), Op(2));
  // No reply has been handed in since the confirm, so the effect does not wait for the server's
  // answer.
  const auto effects = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].Text("file"), "TX60_31169.eff");
  EXPECT_EQ(effects[0].Int("loop"), -1);
  EXPECT_EQ(effects[0].Int("layer"), 80);
  EXPECT_EQ(Calls("EffectMgr", "EffectFunc.Prepare").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "Play").size(), 1u);

  // Lit today: the next try is refused, also from an old box.
  Lua("host.clear()");
  Reply(0, 2, 3, 1);
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"成功点亮彩球！"});
  Lua("host.clear(); lua_Light(3)");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"每天只能点亮1个彩球"});
  Happy7().OnConfirm();
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
}

TEST_F(Happy7Test, RepliesByOperationWithMinusOneAsSuccessAndTheWelfareSwitch) {
  struct Case {
    int nError, nOp, nByte6;
    std::vector<std::string> texts;
    std::vector<std::string> enabled;  // UI 593
    int nReminder;
  };
  // Errors 0 and -1 both give the success text, while 31000 gives a reminder instead. Operation 5
  // fires UI event 593 only when its byte is 1, and operation 9 does nothing.
  const Case cases[] = {
      {0, 3, 0, {"领取7天点点乐奖励成功！"}, {}, 0},
      {-1, 4, 0, {"领取周充值礼包成功！"}, {}, 0},
      {31000, 3, 0, {}, {}, 31000},
      {0, 5, 1, {}, {"2,22,1,0,0"}, 0},
      {0, 5, 0, {}, {}, 0},
      {0, 9, 1, {}, {}, 0},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    Reply(c.nError, c.nOp, c.nByte6, 0);
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), c.texts) << c.nOp;
    EXPECT_EQ(UiEventTexts(593), c.enabled) << c.nOp;
    EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), c.nReminder != 0 ? 1u : 0u) << c.nOp;
  }
  // Without the reminder module a reply is not looked at (the hub finds
  // its host modules once, at its start).
  StopHub();
  Host().RemoveKey("RemindSystem");
  StartHub();
  Reply(0, 1, 5, 0);
  StopHub();
  Host().RestoreServices();
  StartHub();
  Lua("host.clear(); lua_Light(5)");
  EXPECT_TRUE(Calls("UI", "MessageBox").empty());

  EXPECT_EQ(SentBy("lua_GetHappy7Award(1)", 112, 4), Op(4));
  EXPECT_EQ(SentBy("lua_GetHappy7Award(0)", 112, 4), Op(3));
  EXPECT_EQ(SentBy("lua_UpdateHappy7WelfareStat()", 112, 4), Op(5));
  // Each call has one argument too few or too many, and none of them may send.
  EXPECT_EQ(SentBy("lua_Light(); lua_GetHappy7Award(); lua_UpdateHappy7WelfareStat(1)", 112, 4), "");
  // The filler shows how far the request writes: bytes 1 to 4 become the request for operation 1
  // and byte 5 keeps its 0x55.
  FillBuffer(0x55);
  Happy7().OnDayChange();
  EXPECT_EQ(LuaString("host.call('LoginMgr', 'GetMsgBuffer'):sub(1, 5)"), Op(1) + "\x55") << "not cleared";
}

TEST_F(Happy7Test, TheDialogShowsItsIconsAndEffectsAndReleasesThemEvenWhenTheHubStopsIt) {
  Lua("host.set_answer('Itemwise', 'DisplayView.BuildTip', 'reward tip')");
  Reply(0, 1, 3, 0);
  Lua("host.clear()");
  EXPECT_EQ(SentBy("lua_OnShowHappy7Dlg(1)", 112, 4), Op(1));
  std::vector<int> made;
  for (const auto& call : Calls("Itemwise", "CreateItemById")) made.push_back(static_cast<int>(call.Int("id")));
  EXPECT_EQ(made, (std::vector<int>{20747455, 21902126, 21902127, 21902128, 21902129}));
  const auto effects = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].Text("file"), "TX61_31169.eff");
  EXPECT_EQ(effects[0].Int("loop"), 1);
  EXPECT_EQ(effects[0].Int("layer"), 120);

  stItemCell cell;
  // The cell's centre is (10 + 40 / 2, 20 + 40 / 2) = (30, 40); the expected position (31, 59)
  // lies 1 to the right of it and 19 below.
  cell.x = 10, cell.y = 20, cell.nWidth = 40, cell.nHeight = 40, cell.nContainer = 1930, cell.nIndex = 2;
  Lua("host.clear()");
  EXPECT_EQ(Happy7().OnDrawWidget(&cell, 0, 0, 0), 1);
  const auto moved = Calls("EffectMgr", "SetPos");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].Int("x"), 31);
  EXPECT_EQ(moved[0].Int("y"), 59);
  cell.nIndex = 8;
  Happy7().OnDrawWidget(&cell, 0, 0, 0);
  // The count covers both draws since the clear, so cell 2 drew no icon. Cell 8 draws the second
  // of the five items made above.
  ASSERT_EQ(Calls("Itemwise", "DisplayView.Draw").size(), 1u);
  EXPECT_EQ(Calls("Itemwise", "DisplayView.Draw")[0].Int("id"), 21902126);
  // Nothing is compared here: the calls only have to return for positions whose sums do not fit an
  // int.
  for (int nLimit : {INT_MAX, INT_MIN}) {
    cell.x = cell.y = cell.nWidth = cell.nHeight = nLimit;
    cell.nIndex = 0;
    Happy7().OnDrawWidget(&cell, 0, 0, 0);
  }

  stHoverRecord hover;
  hover.nContainer = 1930, hover.nIndex = 9;
  EXPECT_EQ(Happy7().OnHitWidget(&hover, 0, 0, 0), 1);
  EXPECT_EQ(hover.bTipRequest, 1);
  // Cell 6 lies just before the icon cells and cell 12, tried below, just after them.
  hover.nIndex = 6, hover.bTipRequest = 0;
  EXPECT_EQ(Happy7().OnHitWidget(&hover, 0, 0, 0), 0);
  struct TipCase {
    int nWidget, nIndex, nResult;
    const char* szText;
  };
  for (const TipCase& c : {TipCase{1930, 7, 1, "reward tip"}, TipCase{1930, 12, 0, ""}, TipCase{1931, 7, 0, ""}}) {
    stTooltipRecord tip;
    tip.nContainer = c.nWidget, tip.nIndex = c.nIndex;
    EXPECT_EQ(Happy7().OnWidgetTip(&tip, 0, 0, 0), c.nResult) << c.nIndex;
    EXPECT_STREQ(tip.szText, c.szText);
  }
  EXPECT_EQ(Happy7().OnWidgetTip(nullptr, 0, 0, 0), 1);

  // Stopped with the dialog open: nothing is left alive.
  StopHub();
  // The dialog was never closed by the script, so its items and effect have to be released by the
  // hub's stop alone.
  EXPECT_EQ(LuaNumber("host.item_counts().live"), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().effects"), 0);
}

}  // namespace

// The school activity through the hub's routing: the reply that fills the
// vibrancy list and the boxes, the queries, the box claims of its own
// click callback, and the box icons that live while the dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/UICallbacks.h"
#include "instances/events/members/SchoolActivity.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

const std::string kQuery("\x02\x84\x00\x01", 4);

class SchoolActivityTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
  }
  // A reply {4, error, 132, kind, vibrancy, online, 17 counts from 14, six
  // states from 34}.
  void Reply(int nError, int nKind, int nVibrancy, int nOnline, const std::vector<int>& counts,
             const std::vector<int>& states) {
    std::string args = "4, " + std::to_string(nError) + ", 132, " + std::to_string(nKind) + ", " +
                       std::to_string(nVibrancy) + ", " + std::to_string(nOnline);
    for (int j = 0; j < 17; ++j) args += ", " + std::to_string(j < static_cast<int>(counts.size()) ? counts[j] : 0);
    for (int i = 0; i < 6; ++i) args += ", " + std::to_string(i < static_cast<int>(states.size()) ? states[i] : 0);
    const std::string format = "bhHBii" + std::string(17, 'b') + "x3" + std::string(6, 'b');
    Send(2700, 112, reinterpret_cast<EventParam>(Body(Pack(format, args))));
  }
  // The rows the script reads: "name|total|now|points", "{}" for an empty
  // table, "none" when nothing is returned.
  std::string Row(const std::string& strArgs) {
    return LuaString("(function() local t = lua_GetVibrancyDesc(" + strArgs +
                     ") if t == nil then return 'none' end if next(t) == nil then return '{}' end "
                     "return t.activityname .. '|' .. t.totaltimes .. '|' .. t.nowtimes .. '|' .. t.vibrancy end)()");
  }
  // The school's requests on message 112 (sub-op 132), first nBytes each.
  std::vector<std::string> SchoolRequests(std::size_t nBytes) const {
    std::vector<std::string> requests;
    for (const std::string& body : RequestBodies("LoginMgr", "SendMsg", 112)) {
      if (body.size() >= 3 && body.compare(1, 2, std::string("\x84\x00", 2)) == 0) {
        requests.push_back(body.substr(0, nBytes));
      }
    }
    return requests;
  }
  // Clicks box nIndex of widget nWidget as the host does (every kind-13
  // callback for the element or for any element); the result.
  int Click(int nWidget, int nIndex) {
    return static_cast<int>(LuaNumber("host.callback(13, " + std::to_string(nWidget) + ", host.pack('ii', " +
                                      std::to_string(nWidget) + ", " + std::to_string(nIndex) + "))"));
  }
};

TEST_F(SchoolActivityTest, AReplyWithDataFillsTheListAndTheBoxesAndTellsTheDialog) {
  EXPECT_EQ(Row("0"), "登录|1|0|10");
  Reply(0, 1, 85, 61, {1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, -1}, {1, 0, 2, -1, 0, 1});
  EXPECT_EQ(UiEventTexts(634),
            std::vector<std::string>{"' item0=1  item1=0  item2=2  item3=-1  item4=0  item5=1 ' ,85, 17, 61"});
  EXPECT_EQ(Row("0"), "登录|1|1|10");
  EXPECT_EQ(Row("2"), "家族任务|10|3|10");
  EXPECT_EQ(Row("13"), "75、90副本|2|2|30");
  EXPECT_EQ(Row("16"), "防守任务|3|-1|15");
  EXPECT_EQ(LuaString("(function() local a, b = lua_GetCountAndOnlineTime() return a .. ',' .. b end)()"), "17,61");
  for (const char* szArgs : {"17", "-1", "2147483648"}) EXPECT_EQ(Row(szArgs), "{}") << szArgs;
  EXPECT_EQ(Row(""), "none");
  EXPECT_EQ(Row("1, 2"), "none");
  EXPECT_EQ(LuaNumber("select('#', lua_GetCountAndOnlineTime(1))"), 0);

  // Kind 2 carries data too; other kinds and errors change nothing, and an
  // error is shown once.
  Reply(0, 2, 90, 62, {}, {1, 1, 1, 1, 1, 1});
  EXPECT_EQ(Row("2"), "家族任务|10|0|10");
  struct Case {
    int nError, nKind;
    std::size_t nReminders;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{5071, 1, 1}, Case{-1, 1, 1}}) {
    Lua("host.clear()");
    Reply(c.nError, c.nKind, 7, 7, {9, 9, 9}, {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(UiEventTexts(634).empty()) << c.nError << "/" << c.nKind;
    const auto reminders = Calls("RemindSystem", "ShowRemind");
    ASSERT_EQ(reminders.size(), c.nReminders) << c.nError << "/" << c.nKind;
    if (!reminders.empty()) {
      EXPECT_EQ(reminders[0].Int("id"), c.nError);
    }
    EXPECT_EQ(Row("2"), "家族任务|10|0|10");
    EXPECT_EQ(LuaNumber("select(2, lua_GetCountAndOnlineTime())"), 62);
  }
  // The boxes kept their states: box 0 is still claimable.
  Lua("host.clear()");
  Click(1943, 0);
  EXPECT_EQ(SchoolRequests(5), std::vector<std::string>{std::string("\x02\x84\x00\x02\x01", 5)});
}

TEST_F(SchoolActivityTest, AClickClaimsOnlyAClaimableBoxAndNeverVetoesTheClick) {
  Reply(0, 1, 100, 10, {}, {0, 1, 2, 1, -1, 1});
  struct Case {
    int nWidget, nIndex;
    const char* szClaim;  // the box byte sent, null: nothing
    bool bReminder;
  };
  const Case cases[] = {{1943, 0, nullptr, true}, {1943, 1, "\x02", false}, {1943, 2, nullptr, false},
                        {1943, 4, nullptr, false}, {1943, 5, "\x06", false}, {1943, 6, nullptr, false},
                        {1943, -1, nullptr, false}, {1942, 1, nullptr, false}};
  for (const Case& c : cases) {
    FillBuffer('\xee');
    Lua("host.clear()");
    EXPECT_EQ(Click(c.nWidget, c.nIndex), 0) << c.nIndex;
    const std::vector<std::string> sent = SchoolRequests(16);
    if (c.szClaim == nullptr) {
      EXPECT_TRUE(sent.empty()) << c.nWidget << "/" << c.nIndex;
    } else {
      // The buffer is cleared before the claim is written.
      EXPECT_EQ(sent, std::vector<std::string>{std::string("\x02\x84\x00\x02", 4) + c.szClaim + std::string(11, '\0')})
          << c.nIndex;
    }
    const auto reminders = Calls("RemindSystem", "ShowRemind");
    ASSERT_EQ(reminders.size(), c.bReminder ? 1u : 0u) << c.nIndex;
    if (c.bReminder) {
      EXPECT_EQ(reminders[0].Int("id"), 25054);
    }
  }
  EXPECT_EQ(CSchoolActivity::OnBoxClick(nullptr, 0, 0, 0), 1);
}

TEST_F(SchoolActivityTest, TheQueryGoesOutAtADayChangeAndFromTheScript) {
  FillBuffer('\xee');
  Lua("host.clear()");
  Send(2900, 21);
  EXPECT_EQ(SchoolRequests(16), std::vector<std::string>{kQuery + std::string(12, '\0')});
  Lua("host.clear(); lua_QuerySchoolActivity(); lua_QuerySchoolActivity(1)");
  EXPECT_EQ(SchoolRequests(4), std::vector<std::string>{kQuery});

  // Without the login manager nothing is sent and nothing breaks.
  StopHub();
  Host().RemoveStandIn("LoginMgr");
  StartHub();
  Lua("host.clear(); lua_QuerySchoolActivity()");
  Send(2900, 21);
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
}

TEST_F(SchoolActivityTest, TheBoxIconsLiveWhileTheDialogIsOpenAndAnswerDrawsHoversAndTips) {
  auto hover = [this](int nIndex) {
    stHoverRecord record;
    record.nContainer = 1943;
    record.nIndex = nIndex;
    const int nResult = CSchoolActivity::GetSingleton()->OnHitWidget(&record, 0, 0, 0);
    return nResult == 1 && record.bTipRequest == 1;
  };
  auto tip = [](int nWidget, int nIndex, std::string& strText) {
    stTooltipRecord record;
    record.nContainer = nWidget;
    record.nIndex = nIndex;
    const int nResult = CSchoolActivity::GetSingleton()->OnWidgetTip(&record, 0, 0, 0);
    strText = record.szText;
    return nResult;
  };
  std::string text;
  // Closed: no icon to draw, hover or tip.
  Lua("host.clear(); host.draw_cell(1943, 0)");
  EXPECT_TRUE(Calls("Itemwise", "DisplayView.Draw").empty());
  EXPECT_FALSE(hover(0));
  EXPECT_EQ(tip(1943, 0, text), 0);

  Lua("lua_OnShowSchoolDlg(1); lua_OnShowSchoolDlg(2)");
  std::vector<int> made;
  for (const auto& call : Calls("Itemwise", "CreateItemById")) made.push_back(static_cast<int>(call.Int("id")));
  EXPECT_EQ(made, (std::vector<int>{21902222, 21902223, 21902224, 21902225, 21902226, 21902227}))
      << "an open dialog makes only the missing icons";

  // Drawn through the hub's routing of widget 1943.
  Lua("host.clear(); host.draw_cell(1943, 5); host.draw_cell(1943, 6); host.draw_cell(1943, -1)");
  const auto draws = Calls("Itemwise", "DisplayView.Draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Int("id"), 21902227);
  EXPECT_TRUE(hover(0));
  EXPECT_TRUE(hover(5));
  EXPECT_FALSE(hover(6));

  // The tip is cut at 1280 characters and terminated.
  const std::string strLong(2000, 'x');
  Lua("host.set_answer('Itemwise', 'DisplayView.BuildTip', '" + strLong + "')");
  EXPECT_EQ(tip(1943, 3, text), 1);
  EXPECT_EQ(text, strLong.substr(0, 1280));
  Lua("host.set_answer('Itemwise', 'DisplayView.BuildTip', 'Box of books')");
  EXPECT_EQ(tip(1943, 0, text), 1);
  EXPECT_EQ(text, "Box of books");
  EXPECT_EQ(tip(1943, 6, text), 0);
  EXPECT_EQ(tip(1930, 0, text), 0);
  EXPECT_EQ(CSchoolActivity::GetSingleton()->OnWidgetTip(nullptr, 0, 0, 0), 1);

  // Closed again: the icons are gone.
  Lua("lua_OnShowSchoolDlg(0); host.clear(); host.draw_cell(1943, 5)");
  EXPECT_EQ(LuaNumber("host.item_counts().live"), 0);
  EXPECT_TRUE(Calls("Itemwise", "DisplayView.Draw").empty());
  EXPECT_FALSE(hover(5));

  // The hub's stop with the dialog open leaves none alive.
  Lua("lua_OnShowSchoolDlg(1)");
  EXPECT_EQ(LuaNumber("host.item_counts().live"), 6);
  Send(2, 4);
  EXPECT_EQ(LuaNumber("host.item_counts().live"), 0);
  m_pHub->Destroy();
  m_pHub = nullptr;

  // Without the item logic there are no icons, and a tip is answered.
  Host().RemoveStandIn("Itemwise");
  StartHub();
  Lua("host.clear(); lua_OnShowSchoolDlg(1)");
  EXPECT_TRUE(Calls("Itemwise", "CreateItemById").empty());
  EXPECT_EQ(tip(1943, 0, text), 1);
}

}  // namespace

// Mutual help: the task list built from the tables, the task rows the
// script reads, the states of a reply, and issuing only through the safe
// lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/UICallbacks.h"
#include "instances/events/members/MutualHelp.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

// Runs the mutual help member on a small set of host tables and checks what it sends, fires, draws
// and returns to scripts. The first refresh turns the table columns into a list; issuing, icons,
// tips and script rows then address tasks by their index in that list. Server replies are handed
// straight to the singleton, and the effects are read back from the host's recorded calls. Tests
// therefore clear the record whenever earlier calls would spoil a count.
class MutualHelpTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // Columns 0..3: ids 501, 0 (left out), 502, 501 (already listed).
    Lua("host.add_table{type = 92, row_size = 42, format = 'hiiiiiiiiii', rows = {"
        "{30, 501, 0, 502, 501, 0, 0, 0, 0, 0, 0}, {31, 10, 11, 12, 13, 0, 0, 0, 0, 0, 0},"
        "{32, 100, 110, 120, 130, 0, 0, 0, 0, 0, 0}, {33, 2110001, 0, 2110002, 0, 0, 0, 0, 0, 0, 0}}}");
    // The name starts at byte 356, after the 4-byte id and 352 zero bytes. Task 502 gets no name,
    // so its script row begins with an empty field.
    Lua("host.add_table{type = 21, row_size = 400, rows = {"
        "host.pack('i', 501) .. string.rep('\\0', 352) .. 'Carry water', host.pack('i', 502)}}");
    Lua("host.set_actor{attrs = {[103] = 2}}");
    StartHub();
  }
  void Reply(const std::string& strArgs) {
    // The layout is type, 16-bit result, operation, ten task states and two further values.
    CMutualHelp::GetSingleton()->OnActivityMsg(Body(Pack("bhBiiiiiiiiiiii", strArgs)));
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> texts;
    for (const auto& call : Calls("UI", "FireUIEvent")) {
      if (call.Int("id") == 162) texts.push_back(call.Text("text"));
    }
    return texts;
  }
  std::string TaskRow(int nIndex) {
    return LuaString("(function() local t = lua_GetMutualHelpItemInfo(" + std::to_string(nIndex) +
                     ") if t == nil then return 'none' end "
                     "return t.actname .. '|' .. t.gold .. '|' .. t.xp .. '|' .. t.btn_issue end)()");
  }
};

TEST_F(MutualHelpTest, TheFirstRefreshBuildsTheListInColumnOrderAndTheReplySetsTheStates) {
  EXPECT_EQ(SentBy("lua_RefreshTaskInfo()", 112, 2), std::string("\x17\x03", 2));
  EXPECT_EQ(Calls("Itemwise", "CreateItemById").size(), 2u);
  Lua("lua_RefreshTaskInfo()");
  EXPECT_EQ(Calls("Itemwise", "CreateItemById").size(), 2u) << "a built list is not built again";

  // Level 2 without table 73: the experience is the base.
  EXPECT_EQ(TaskRow(0), "Carry water|10|100|0");
  // List index 1 is column 2, since column 1 has id 0; hence gold 12 and experience 120.
  EXPECT_EQ(TaskRow(1), "|12|120|0");
  EXPECT_EQ(TaskRow(2), "none");
  EXPECT_EQ(TaskRow(-1), "none");

  Reply("23, 0, 3, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 44, 48");
  // The event carries the reply's last two values in reverse order, 48 before 44.
  EXPECT_EQ(Events(), std::vector<std::string>{"2, 2, 48, 44"});
  // States follow the list index, not the table column: index 1 takes the second state, 8, where
  // column 2 would give 9.
  EXPECT_EQ(TaskRow(1), "|12|120|8");

  // An error only shows the reminder; an unknown operation is ignored.
  Lua("host.clear()");
  // Both replies carry state 1 for the second task, so the 8 still read below proves that neither
  // was stored.
  Reply("23, 7, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
  Reply("23, 0, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
  EXPECT_TRUE(Events().empty());
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 7);
  EXPECT_EQ(TaskRow(1), "|12|120|8");
}

TEST_F(MutualHelpTest, TheExperienceFollowsTheLevelFactorOfTable73) {
  Lua("host.add_table{type = 73, row_size = 20, format = 'iiiii', rows = {{3242, 5, 6, 7, 8}}}");
  StopHub();
  StartHub();
  Lua("lua_RefreshTaskInfo()");
  EXPECT_EQ(TaskRow(0), "Carry water|10|700|0");  // level 2: factor 7
  Lua("host.set_actor{attrs = {[103] = 4}}");
  // No refresh comes between the two reads, so the experience is worked out when the row is read:
  // 100 x 7 before, 100 x 1 now.
  EXPECT_EQ(TaskRow(0), "Carry water|10|100|0") << "a level beyond the row has factor 1";
}

TEST_F(MutualHelpTest, IssuingGoesOnlyThroughTheSafeLockAndTakingIsPlain) {
  Lua("lua_RefreshTaskInfo(); host.clear()");
  // Index 1 is the last of two tasks; 2, -1 and a missing argument must all be refused.
  Lua("lua_IssueTask(1); lua_IssueTask(2); lua_IssueTask(-1); lua_IssueTask()");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u) << "only a listed task is issued";
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 112);
  // The body is type 23, operation 1 and the task id as a little-endian int32: f6 01 00 00 is 502,
  // the id and not the index.
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 6), std::string("\x17\x01\xf6\x01\x00\x00", 6));
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
  FillBuffer('\xee');
  EXPECT_EQ(SentBy("lua_TakeMutualHelpTask()", 112, 3), std::string("\x17\x02\xee", 3)) << "the tail is left as it was";

  // Without the safe lock the gold is not spent by a plain send.
  StopHub();
  Host().RemoveKey("SafeLock");
  StartHub();
  // Index 0 is a listed task, so only the absent lock can stop this issue.
  Lua("lua_RefreshTaskInfo(); host.clear(); lua_IssueTask(0)");
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
}

TEST_F(MutualHelpTest, TheIconsAreDrawnAndAnswerTheirTipsAndGoAtRelease) {
  Lua("lua_RefreshTaskInfo(); host.clear()");
  // The fifth value is the container and the sixth the list index, matching nContainer and nIndex
  // of the tip below.
  const std::string kDraw = Pack("iiiiiiiiii", "0, 0, 32, 32, 1583, 1, 0, 0, 0, 5");
  const std::string kNoIcon = Pack("iiiiiiiiii", "0, 0, 32, 32, 1583, 2, 0, 0, 0, 5");
  std::string record = kDraw;
  CMutualHelp::GetSingleton()->OnDrawWidget(record.data(), 0, 0, 0);
  record = kNoIcon;
  CMutualHelp::GetSingleton()->OnDrawWidget(record.data(), 0, 0, 0);
  const auto draws = Calls("Itemwise", "DisplayView.Draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Int("id"), 2110002);

  Lua("host.set_answer('Itemwise', 'DisplayView.BuildTip', 'A bucket')");
  stTooltipRecord tip;
  tip.nContainer = 1583;
  tip.nIndex = 0;
  EXPECT_EQ(CMutualHelp::GetSingleton()->OnWidgetTip(&tip, 0, 0, 0), 1);
  EXPECT_STREQ(tip.szText, "A bucket");
  // Index 2 is one past the end of the list, so the tip is declined.
  tip.nIndex = 2;
  EXPECT_EQ(CMutualHelp::GetSingleton()->OnWidgetTip(&tip, 0, 0, 0), 0);

  // The release frees the icons and the list.
  CMutualHelp::GetSingleton()->Release();
  Lua("host.clear()");
  record = kDraw;
  CMutualHelp::GetSingleton()->OnDrawWidget(record.data(), 0, 0, 0);
  EXPECT_TRUE(Calls("Itemwise", "DisplayView.Draw").empty());
  // The singleton still answers after its release, but with an empty list.
  EXPECT_EQ(TaskRow(0), "none");
}

}  // namespace

// The activity side panel: its start, the countdown of map type 38, the
// activity buffs and the behaviour states they enter, the map-25 gains
// and the activity-state records, the message-box answers and bad buff
// lists.
#include "tests/instances/activities/PanelTest.h"

namespace paneltest {
namespace {

// A buff list for the main actor: {buff id, level} entries.
std::string BuffList(int nActor, int nForm, const std::vector<std::pair<int, int>>& entries, int nCount = -1) {
  // The actor id is 32-bit at offset 0, the list form a byte at 4 and the count a byte at 11.
  // Entries follow from offset 12, 19 bytes each, with the 16-bit id first and the 16-bit level 2
  // bytes in.
  std::string body(panel_msg::kBuffListSize, '\0');
  Put32(body, 0, nActor);
  body[4] = static_cast<char>(nForm);
  // A count of 0 or more overrides the real number of entries, so a test can claim more entries
  // than the body holds. The default of -1 uses the true size.
  body[11] = static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size() && i < 32; ++i) {
    Put16(body, 12 + 19 * i, entries[i].first);
    Put16(body, 14 + 19 * i, entries[i].second);
  }
  return body;
}

class PBufActivitiesTest : public PanelTest {
 protected:
  // Sends a list of form 1 for the main actor and hands back the module's result; a level of 0 in
  // an entry ends that buff.
  int Buffs(const std::vector<std::pair<int, int>>& entries) {
    return Host().DeliverMessage(panel_msg::kMsgBuffList, BuffList(Actors().Main().GetId(), 1, entries));
  }
};

TEST_F(PBufActivitiesTest, StartRegistersTheRewardCellsAndTheScriptFunctions) {
  std::vector<std::string> callbacks;
  for (const harness::RecordedCall& call : Calls("UI", "RegisterCallback")) {
    callbacks.push_back(std::to_string(call.Int("kind")) + "@" + std::to_string(call.Int("element")));
  }
  // The recorder still holds the calls made during SetUp, and comparing whole vectors checks the
  // order of registration as well as its content.
  EXPECT_EQ(callbacks, (std::vector<std::string>{"17@1402", "31@1402", "10@1402"}));
  std::vector<std::string> names;
  for (const harness::RecordedCall& call : Calls("UI", "RegisterScriptFunc")) names.push_back(call.Text("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"lua_HaverstGetReport", "lua_HaverstGetChgReport", "lua_GetWorldCupData",
                                             "lua_SetWorldCupData", "lua_GetScriptReport"}));
}

TEST_F(PBufActivitiesTest, TheCountdownRunsFrameByFrameToItsEnd) {
  Answers(keys::kPlaycore).Set("GetNetDelay", 300);
  EXPECT_EQ(Enter(380001), 1);
  Host().Frame(100);
  Host().Frame(200000);
  Host().Frame(100);
  // Entering writes the first two texts, and the count starts at 180000 - 300 = 179700. The first
  // frame takes 100 off, the long one passes the end and writes the closing text, and the last
  // frame adds nothing.
  EXPECT_EQ(Panel(), (std::vector<std::string>{"-1,1,38,1", "2,1,179700,0", "2,1,179600,0", "2,0,0,0"}));
  Host().Recorder().Clear();
  EXPECT_EQ(Leave(380001), 1);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"-1,2,38,1", "2,0,0,0"}));
}

TEST_F(PBufActivitiesTest, ADelayOfThreeMinutesOrMoreEndsTheCountdownAtOnce) {
  for (int nDelay : {180000, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(nDelay);
    // Leaving the map at the end of a pass writes panel texts of its own, which would otherwise be
    // counted in the next pass.
    Host().Recorder().Clear();
    Answers(keys::kPlaycore).Set("GetNetDelay", nDelay);
    Enter(380001);
    Host().Frame(100);
    const std::vector<std::string> texts = Panel();
    // A running countdown writes one text on entry and another for the frame. One that is over on
    // entry writes its closing text once, and the frame stays silent.
    ASSERT_EQ(texts.size(), nDelay == INT32_MIN ? 3u : 2u);
    // 180000 minus INT32_MIN is 2147663648, which is above the int limit, so the shown value stops
    // at 2147483647.
    if (nDelay == INT32_MIN) {
      EXPECT_EQ(texts[1], "2,1,2147483647,0");  // held to int range
    } else {
      EXPECT_EQ(texts[1], "2,0,0,0");
    }
    Leave(380001);
  }
}

// Buffs gained and ended: each ended buff leaves the state its gain
// entered, also when the panel shows another buff at its end.
TEST_F(PBufActivitiesTest, BuffsEnterAndLeaveTheirStates) {
  EXPECT_EQ(Buffs({{3181, 4}, {3304, 3}}), 0);
  // Buff 3181 enters state 44 and buff 3304 state 45, in list order; the two endings below must
  // leave exactly these.
  EXPECT_EQ(BehaviourCalls("EnterState"), (std::vector<int>{44, 45}));
  EXPECT_EQ(Reminders(), (std::vector<int>{55158}));
  EXPECT_EQ(Panel(), (std::vector<std::string>{"0,1,1,0", "16,1,11,0"}));
  Host().Recorder().Clear();
  // This list names just the buff that ended. 3181 is absent from it and still keeps its state
  // until its own entry with level 0 arrives.
  Buffs({{3304, 0}});
  EXPECT_EQ(BehaviourCalls("LeaveState"), (std::vector<int>{45}));
  EXPECT_EQ(Panel(), (std::vector<std::string>{"16,0,11,0"}));
  Host().Recorder().Clear();
  Buffs({{3181, 0}});
  EXPECT_EQ(BehaviourCalls("LeaveState"), (std::vector<int>{44}));
  EXPECT_EQ(Panel(), (std::vector<std::string>{"0,0,-1,0"}));
  EXPECT_TRUE(Actors().Main().m_states.EnteredStates().empty());
}

TEST_F(PBufActivitiesTest, SaplingsAreCountedWithoutAPanelEvent) {
  Buffs({{3300, 2}});
  // 3300 enters the same state 45 as buff 3304 does, but writes no panel text on its gain or its
  // end.
  EXPECT_EQ(BehaviourCalls("EnterState"), (std::vector<int>{45}));
  Buffs({{3300, 0}});
  EXPECT_TRUE(Panel().empty());
  EXPECT_TRUE(Actors().Main().m_states.EnteredStates().empty());
  // The index is gone with the last buff: a gain shows no kind 1.
  Gain(50);
  EXPECT_TRUE(Panel().empty());
}

TEST_F(PBufActivitiesTest, BuffListsOfOthersOrOutOfShapeChangeNothing) {
  const int nMe = Actors().Main().GetId();
  // Fills all 32 places with an id that matches no row, so the case with a claimed count of 255
  // tests the bound on the count and not a real buff.
  std::vector<std::pair<int, int>> beyond(32, {1, 1});
  const struct {
    const char* szCase;
    std::string body;
    int nResult;
  } cases[] = {
      {"actor id 0", BuffList(0, 1, {{3181, 4}}), 0},
      {"another actor", BuffList(nMe + 1, 1, {{3181, 4}}), 0},
      {"list form 3", BuffList(nMe, 3, {{3181, 4}}), 1},
      {"no row matches", BuffList(nMe, 1, {{3181, 5}, {9999, 0}}), 0},
      {"count beyond the room", BuffList(nMe, 2, beyond, 255), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(Host().DeliverMessage(panel_msg::kMsgBuffList, c.body), c.nResult);
    EXPECT_TRUE(Calls("Behaviour").empty());
    EXPECT_TRUE(Panel().empty());
  }
  // The same event raised directly, with both arguments 0 in place of a delivered body, must also
  // give 0.
  EXPECT_EQ(Host().SendEvent(2700, panel_msg::kMsgBuffList, 0, 0), 0);
}

TEST_F(PBufActivitiesTest, Map25GainsAndTheActivityStateRecords) {
  Enter(250001);
  Host().Recorder().Clear();
  // The record sets the total to 20, the value of its second list, and the panel text puts that
  // ahead of the 500 from the first list.
  EXPECT_EQ(Host().DeliverMessage(155, StateRecord(4, 1, {500}, 1, {20})), 1);
  Gain(30);
  Gain(-30);
  // Two pairs of texts come from three steps: the record shows 20, the gain of 30 shows 20 + 30 =
  // 50, and the negative gain shows nothing.
  EXPECT_EQ(Panel(), (std::vector<std::string>{"12,0,0,0,0,0", "4,1,20,500,0,0", "12,0,0,0,0,0", "4,1,50,500,0,0"}));
  Host().Recorder().Clear();
  // A kind-3 record runs both handlers; its counts are held to the lists.
  Actors().SetMapIds(250001, 0);
  EXPECT_EQ(Host().DeliverMessage(155, StateRecord(3, 255, {1, 2, -3, 4, 5}, 255, {6, 7})), 1);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"-1,3,25,1", "12,0,0,0,0,0", "5,1,2,0,6,4"}));
  Lua("r = lua_GetScriptReport()");
  EXPECT_EQ(LuaNumber("r.iKind"), 3);
  // The record claims 255 values in each list; the report holds the counts to the list sizes, 5
  // and 2.
  EXPECT_EQ(LuaNumber("r.iFirstCount"), 5);
  EXPECT_EQ(LuaNumber("r.iSecondCount"), 2);
  EXPECT_EQ(LuaNumber("r.iFirst4"), 5);
  EXPECT_EQ(LuaNumber("r.iSecond1"), 7);
  // Names count from 0, so iSecond1 is the last value of the second list and iSecond2 lies past
  // its end, which reads as 0.
  EXPECT_EQ(LuaNumber("r.iSecond2"), 0);
  // Leaving the map drops the stored record, so the script then reads kind 0.
  Leave(250001);
  Lua("r = lua_GetScriptReport()");
  EXPECT_EQ(LuaNumber("r.iKind"), 0);
}

TEST_F(PBufActivitiesTest, Map25TotalsStopAtTheIntLimit) {
  Enter(250001);
  // The total starts at the limit already, so adding the gain in 32 bits would overflow; the panel
  // must go on showing 2147483647.
  Host().DeliverMessage(155, StateRecord(4, 1, {500}, 1, {INT32_MAX}));
  Host().Recorder().Clear();
  Gain(INT32_MAX);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"12,0,0,0,0,0", "4,1,2147483647,500,0,0"}));
}

TEST_F(PBufActivitiesTest, MessageBoxAnswers) {
  // An nMsgNo of 0 means that no request may go out. The first and last rows lie outside the
  // handled answers and return 0, while 66100 and 66150 are handled without sending.
  const struct {
    int nAnswer, nResult, nMsgNo;
    std::string request;
  } cases[] = {
      {66099, 0, 0, ""},
      {66100, 1, 0, ""},  // no buff shown
      {66101, 1, 43, std::string("\x02\x19\x00", 3)},
      {66102, 1, 43, std::string("\x02\x25\x00", 3)},
      {66108, 1, 43, std::string("\x02\x1c\x00", 3)},
      {66150, 1, 0, ""},
      {66199, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nAnswer);
    Host().Recorder().Clear();
    EXPECT_EQ(Host().SendEvent(2600, 1301, c.nAnswer), c.nResult);
    const std::vector<harness::RecordedCall> sent = Calls("LoginMgr", "SendMsg");
    ASSERT_EQ(sent.size(), c.nMsgNo != 0 ? 1u : 0u);
    if (c.nMsgNo != 0) {
      EXPECT_EQ(sent[0].Int("msg"), c.nMsgNo);
      EXPECT_EQ(sent[0].Bytes("body").substr(0, c.request.size()), c.request);
    }
  }
}

TEST_F(PBufActivitiesTest, AnswerDropsTheShownBuffWhileThePlayerHasIt) {
  Buffs({{3182, 4}});
  Host().Recorder().Clear();
  Host().SendEvent(2600, 1301, 66100);
  EXPECT_TRUE(Sent(15).empty());  // the player does not carry the buff
  Actors().Main().m_states.PutInState(3182);
  Host().SendEvent(2600, 1301, 66100);
  ASSERT_EQ(Sent(15).size(), 1u);
  // The buff id follows the leading 7 with its low byte first: 0x6e + 0x0c * 256 = 110 + 3072 =
  // 3182.
  EXPECT_EQ(Sent(15)[0].substr(0, 3), std::string("\x07\x6e\x0c", 3));
}

TEST_F(PBufActivitiesTest, TreeNoticeWhileATreeIsShown) {
  Actors().Main().m_states.PutInState(3304);
  Buffs({{3304, 2}});
  // Gaining buff 3304 raises reminder 55158 too, so the recorder is emptied here to make sure the
  // one found below comes from the notice.
  Host().Recorder().Clear();
  std::string notice(panel_msg::kNoticeSize, '\0');
  notice[0] = 45;
  notice[1] = 1;
  notice[2] = 3;
  EXPECT_EQ(Host().DeliverMessage(15, notice), 1);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"17,0,0,10"}));
  EXPECT_EQ(Reminders(), (std::vector<int>{55158}));
}

}  // namespace
}  // namespace paneltest

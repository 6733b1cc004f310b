// The hub's event map: map enter and leave, NPC functions and the other
// requests it sends, and the instance, activity and miscellaneous channels.
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

using testsupport::Get32;

// Feeds the hub single events and server replies and checks what comes out: the requests sent on
// each channel, the reminders and texts shown, and the value handed back to the dispatcher. Most
// tests walk a table of cases, with neighbouring rows that differ in one value to mark where the
// behaviour changes. The recorder gathers calls across events, so the loops that inspect calls
// clear it before each case. Where a test sends several events without clearing, the recorded
// order ties each request to its event.
TEST_F(HubTest, EnteringAMapAsksForTheInstanceStateExceptInType4012) {
  const struct {
    int nMapId;
    int nType;  // the hub's own map type (0 below 10001)
    bool bAsks;
  } cases[] = {{10000, 0, true}, {10001, 1, true}, {40120005, 4012, false}, {30010001, 3001, true}, {-5, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMapId);
    Host().Recorder().Clear();
    Event(2200, 14, c.nMapId);
    const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
    if (c.bAsks) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], std::string(1, '\x08') + std::string(6, '\0'));  // {8} over a cleared buffer
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
  // The interface's map type is the plain division of the actor's map.
  Actors().SetMapIds(10000, 0);
  EXPECT_EQ(Hub()->GetCurMapType(), 1);
  Actors().SetMapIds(40120005, 0);
  EXPECT_EQ(Hub()->GetCurMapType(), 4012);
}

TEST_F(HubTest, NpcFunctionsSendTheirRequests) {
  const struct {
    int nFunction;
    int nLevel;
    int nMsgNo;
    std::string head;  // empty: nothing sent
  } cases[] = {
      {94, 10, hub_msg::kMsgActivity, std::string("\x08", 1)},
      {103, 10, hub_msg::kMsgActivity, std::string("\x0b\x05", 2)},
      {108, 10, hub_msg::kMsgPWorld, std::string("\x0c", 1)},
      {122, 74, hub_msg::kMsgActivity, std::string("\x0f\x02", 2)},
      {122, 75, hub_msg::kMsgActivity, ""},
      {500, 10, hub_msg::kMsgActivity, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nFunction);
    Host().Recorder().Clear();
    Actors().Main().SetAttribute(103, c.nLevel);
    EXPECT_EQ(Event(3100, 9, 0, c.nFunction), 0);
    const std::vector<std::string> sent = Sent(c.nMsgNo);
    if (c.head.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // One byte more than the expected head is compared and has to be zero, so a stray value
      // right behind the head would fail too.
      EXPECT_EQ(Head(sent[0], c.head.size() + 1), c.head + std::string(1, '\0'));
    }
  }
}

TEST_F(HubTest, InstanceRequestsOfTheMenuAndItemEvents) {
  // The last argument travels low byte first, so 0x1234 appears as 34 12 in the request. Six
  // events follow, but the second and the fourth send nothing, which leaves four requests in the
  // order of the others.
  EXPECT_EQ(Event(3100, 2, 6, 0, 0x1234), 1);
  EXPECT_EQ(Event(3100, 2, 6, 1, 0x1234), 0);  // another entry: not the hub's
  EXPECT_EQ(Event(3200, 4, 4, 2, 7), 1);
  EXPECT_EQ(Event(3200, 4, 4, 3, 7), 1);  // handled, nothing sent
  // A negative number and one wider than 16 bits show that the whole signed int reaches the
  // request.
  EXPECT_EQ(Event(4300, 3, -2), 1);
  EXPECT_EQ(Event(4300, 8, 65536), 1);
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(Head(sent[0], 3), std::string("\x01\x34\x12", 3));
  EXPECT_EQ(Head(sent[1], 3), std::string("\x02\x07\x00", 3));
  EXPECT_EQ(sent[2][0], 6);
  EXPECT_EQ(Get32(sent[2], 1), -2);
  EXPECT_EQ(sent[3][0], 11);
  EXPECT_EQ(Get32(sent[3], 1), 65536);
}

// Result codes shown or kept quiet, and the reply types the hub reads.
TEST_F(HubTest, InstanceRepliesByResultCodeAndType) {
  std::string named = PWorldReply(hub_msg::kCodeNamed, 9);
  named.replace(11, 4, "小明");
  std::string gain = PWorldReply(0, 20);
  // The value is an int at byte 7 and the flag a byte at 11; both are looked up in the report
  // after the loop.
  Put32(gain, 7, 77);
  gain[11] = 1;
  std::string tip = PWorldReply(0, 12);
  // The tip's number is a signed 16-bit value at byte 3, so it has to come out as -9 and not as
  // 65527.
  Put16(tip, 3, -9);
  const struct {
    const char* szCase;
    std::string body;
    std::vector<int> reminders;
    std::vector<std::string> texts;  // "style:text"
  } cases[] = {
      // The activity shows the code as a reminder; the hub itself shows nothing.
      {"type 24 goes to the activity whatever the code", PWorldReply(21343, 24), {21343}, {}},
      {"full party", PWorldReply(21343, 5), {}, {"21343:" + [] {
                                                  char sz[64];
                                                  // Built from the hub's own format string, so the
                                                  // expectation follows any change to the wording.
                                                  std::snprintf(sz, sizeof sz, hub_texts::TipFullParty(), 5);
                                                  return std::string(sz);
                                                }()}},
      {"named, type 9", named, {}, {"21380:小明"}},
      {"named, another type", PWorldReply(hub_msg::kCodeNamed, 5), {}, {}},
      {"silent 21242", PWorldReply(21242, 5), {}, {}},
      {"silent 21324", PWorldReply(21324, 1), {}, {}},
      {"any other code", PWorldReply(555, 5), {555}, {}},
      {"stage end", PWorldReply(31309, 5), {31309}, {}},
      {"value tip", tip, {}, {"21392:-9"}},
      {"gain report", gain, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    EXPECT_EQ(Deliver(hub_msg::kMsgPWorld, c.body), 0);
    EXPECT_EQ(Reminders(), c.reminders);
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      EXPECT_EQ(call.Int("reserved"), 12);
      texts.push_back(std::to_string(call.Int("style")) + ":" + call.Text("text"));
    }
    EXPECT_EQ(texts, c.texts);
  }
  // The recorder is cleared at the start of each case, so these are the calls of the last one. The
  // gain report therefore has to stay the last row of the table.
  const std::vector<harness::RecordedCall> reports = Calls(keys::kHuShenTai, "SetGainReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Int("value"), 77);
  EXPECT_EQ(reports[0].Int("flag"), 1);
}

// What the dispatcher gets back: 1 for the channels' own groups.
TEST_F(HubTest, ChannelResults) {
  const struct {
    int nMsgNo;
    std::string body;
    int nResult;
  } cases[] = {
      {hub_msg::kMsgMisc, "/", 1},  {hub_msg::kMsgMisc, "0", 1},  {hub_msg::kMsgMisc, ":", 1},
      {hub_msg::kMsgMisc, "8", 1},  {hub_msg::kMsgMisc, "3", 0},  {hub_msg::kMsgMisc, std::string(1, '\x1f'), 0},
      {hub_msg::kMsgMisc, std::string(1, '\0'), 0},
      {hub_msg::kMsgActivity, std::string("\x04\0\0\xe7\x03", 5), 0},  // group 4, sub-operation 999
      {hub_msg::kMsgActivity, std::string("\x13\0\0\x07", 4), 0},      // group 19, kind 7
      {hub_msg::kMsgDraw, std::string("\0\0\x05", 3), 1},
      {hub_msg::kMsgDraw, std::string("\0\0\x06", 3), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMsgNo);
    EXPECT_EQ(Deliver(c.nMsgNo, c.body), c.nResult);
  }
  EXPECT_EQ(Event(4300, 9), 1);
  EXPECT_EQ(Event(5400, 4, 6, 1), 1);
  EXPECT_EQ(Event(5400, 4, 6, 2), 0);  // another sender's guard answer
  EXPECT_EQ(Event(5400, 2, 6, 1), 1);
}

TEST_F(HubTest, ReconnectionShowsTheWenwenWidget) {
  // The control has to exist before the event arrives, since the event is expected to show it.
  harness::CUIControl* pControl = Host().UI().AddControl("UI.gameui.wenwen");
  Event(2700, hub_msg::kMsgReconnected);
  stUIVar var;
  // The property is chosen before GetVar, which then fills in the value for it.
  var.nProp = UIVAR_SHOWN;
  pControl->GetVar(var);
  EXPECT_EQ(var.dValue, 1.0);
}

// The bag-list event reaches the other modules as the item logic's record
// with operation 255.
TEST_F(HubTest, TheBagListRequestSendsTheZeroedListRecord) {
  // Event 3100/21 goes out again exactly once, as event 2700/8 with 0 as its first parameter.
  Event(3100, 21);
  const std::vector<harness::RecordedCall> sent = Calls("ModuleMgr", "SendEvent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Int("class"), 2700);
  EXPECT_EQ(sent[0].Int("id"), 8);
  EXPECT_EQ(sent[0].Int("p1"), 0);
}

}  // namespace
}  // namespace hubtest

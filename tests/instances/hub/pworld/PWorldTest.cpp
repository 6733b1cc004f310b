// The instance activity itself: messages held back across the loading page
// and replayed, the named result codes, the experience counters, map enter
// and leave, the request by key.
#include "tests/instances/hub/pworld/PWorldTest.h"

namespace hubtest {
namespace {

using testsupport::Get16;
using testsupport::Get32;

// Stage information with a countdown of nSeconds sent at nSentAt.
std::string StageInfo(int nSeconds, int nSentAt) {
  std::string body(400, '\0');
  body[2] = 21;
  Put32(body, 309, nSeconds);
  Put32(body, 313, nSentAt);
  body[317] = 5;
  body[318] = 1;
  return body;
}

TEST_F(PWorldTest, MessagesHeldOnTheLoadingPageReplayInOrderWithTheTransitTimeOfTheReplay) {
  SetPage("loading");
  SetServerTime(1000);
  Deliver(hub_msg::kMsgPWorld, StageInfo(100, 1000));
  Deliver(hub_msg::kMsgPWorld, PWorldReply(555, 16));
  Deliver(hub_msg::kMsgPWorld, PWorldReply(556, 24));
  Host().Frame(1000, 3);
  EXPECT_TRUE(UiEventTexts(232).empty());  // still loading: nothing, however long

  SetPage("gameui");
  SetServerTime(1029);  // 30 s later at the replay, a second of frames on
  Actors().SetMapIds(9990001, 0);
  Host().Frame(999);
  EXPECT_TRUE(UiEventTexts(232).empty());
  EXPECT_TRUE(Reminders().empty());
  Host().Frame(1);
  EXPECT_EQ(UiEventTexts(232), std::vector<std::string>{"1, 1, 5, 1"});
  EXPECT_EQ(Reminders(), (std::vector<int>{555, 556}));  // arrival order, one frame
  // The countdown left 70 s: the replay's frame starts its last 69.
  ASSERT_FALSE(UiEventTexts(233).empty());
  EXPECT_EQ(UiEventTexts(233).front().substr(0, 8), "'01:09',");
}

TEST_F(PWorldTest, AnEndlessLoadingPageKeepsOnlyTheNewestMessages) {
  SetPage("loading");
  for (int i = 0; i < 300; ++i) Deliver(hub_msg::kMsgPWorld, PWorldReply(1000 + i, 16));
  SetPage("gameui");
  Host().Frame(1000);
  const std::vector<int> shown = Reminders();
  ASSERT_EQ(shown.size(), 256u);
  EXPECT_EQ(shown.front(), 1044);
  EXPECT_EQ(shown.back(), 1299);
}

TEST_F(PWorldTest, NamedResultCodesOfTheStageShowTheNameOrTheOwnName) {
  Actors().Main().m_strName = "Self";
  std::string named = PWorldReply(21380, 14);
  PutText(named, 11, std::string(32, 'n'));  // no terminator inside its 32 bytes
  named[43] = 'X';
  std::string text = PWorldReply(21414, 16);
  PutText(text, 11, "o'k");
  const struct {
    const char* szCase;
    std::string body;
    std::vector<std::string> texts;
    std::vector<int> reminders;
  } cases[] = {
      {"empty name: the player's", PWorldReply(21396, 14), {"21396:Self"}, {}},
      {"the name, cut at its width", named, {"21380:" + std::string(32, 'n')}, {}},
      {"another type: a reminder", PWorldReply(21328, 16), {}, {21328}},
      {"21414 with a text", text, {"21414:o'k"}, {}},
      {"21414 without", PWorldReply(21414, 16), {}, {}},
      {"21242: nothing", PWorldReply(21242, 14), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    Deliver(hub_msg::kMsgPWorld, c.body);
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      texts.push_back(std::to_string(call.Int("style")) + ":" + call.Text("text"));
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(Reminders(), c.reminders);
  }
}

TEST_F(PWorldTest, ExperienceCountsPerMapTypeAndOnlyGains) {
  Event(2200, 14, 130001);
  EXPECT_EQ(UiEventTexts(472), std::vector<std::string>{"13,130001"});
  Event(2600, 1144, 400);
  Event(2600, 1144, 0);
  Event(2600, 1144, -50);
  Event(2200, 14, 130002);  // the same type keeps the sum
  Event(2600, 1144, 2000000000);
  Event(2600, 1144, 2000000000);
  EXPECT_EQ(UiEventTexts(570), (std::vector<std::string>{"400", "2000000400", "4000000400"}));
  Event(2200, 14, 470001);  // another type starts again
  Event(2600, 1144, 7);
  EXPECT_EQ(UiEventTexts(570).back(), "7");
  Event(2200, 12, 470001);
  EXPECT_EQ(UiEventTexts(362), std::vector<std::string>{"0"});  // the double tower's report closes
  EXPECT_EQ(UiEventTexts(473), std::vector<std::string>{"47,470001"});
}

TEST_F(PWorldTest, TowerReportWaitsForTheCharacterAndFallsBackToTheMapExperience) {
  SetServerTime(5000);
  Event(2200, 14, 130001);
  Event(2600, 1144, 900);
  Actors().Main().m_bSceneReady = false;
  std::string tower = PWorldReply(0, 17);
  Put32(tower, 7, -3);
  Deliver(hub_msg::kMsgPWorld, tower);
  Host().Frame(16);
  EXPECT_TRUE(UiEventTexts(361).empty());
  Actors().Main().m_bSceneReady = true;
  Host().Frame(16, 2);
  EXPECT_EQ(UiEventTexts(361), std::vector<std::string>{"1"});  // once
  SetServerTime(5000 + 3723);
  Lua("xp, value, h, m, s = " + std::string(hub_texts::FnDefenceReport()) + "()");
  EXPECT_EQ(LuaString("xp"), "900");
  EXPECT_EQ(LuaNumber("value"), 0);  // a negative value reads 0
  EXPECT_EQ(LuaNumber("h * 10000 + m * 100 + s"), 10203);
}

TEST_F(PWorldTest, InstanceRequestByKeyFindsTheRowOrSendsNothing) {
  std::string row(40, '\0');
  Put16(row, 0, 321);
  Put32(row, 34, 7777);
  std::string zero(40, '\0');
  Put32(zero, 34, 8888);  // a row whose id is 0
  auto& table = Host().ResourceMgr().AddTable(30, 40);
  table.AddRow(zero);
  table.AddRow(row);
  Event(4300, 5, 7777, -9);
  Event(4300, 5, 8888, 1);
  Event(4300, 5, 1234, 1);
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 9);
  EXPECT_EQ(Get16(sent[0], 1), 321);
  EXPECT_EQ(Get32(sent[0], 3), -9);
}

TEST_F(PWorldTest, ProgressEventAndNoticeGroup) {
  EXPECT_EQ(Event(3900, 3, 31593), 0);
  EXPECT_EQ(UiEventTexts(615), std::vector<std::string>{"-120"});
  Deliver(hub_msg::kMsgActivity, ActivityReply(6));
  std::string failed = ActivityReply(7);
  Put16(failed, 1, 777);
  Deliver(hub_msg::kMsgActivity, failed);
  EXPECT_EQ(Reminders(), (std::vector<int>{54145, 777}));
  EXPECT_TRUE(UiEventTexts(273).empty());  // a failed block is not shown
}

}  // namespace
}  // namespace hubtest

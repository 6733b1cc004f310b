// Team instances through the hub: the lock requests, the locks and the
// start check, the spin with its step periods and confirmation, and the
// team-mate slots that follow the party.
#include <algorithm>

#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

class TeamPWorldTest : public HubTest {
 protected:
  // An instance reply of one of the team's types.
  int Instance(int nType, std::uint8_t nByte3 = 0, std::int32_t nMask = 0) {
    std::string body = PWorldReply(0, nType);
    if (nType == 28) {
      Put32(body, 3, nMask);
    } else {
      body[3] = static_cast<char>(nByte3);
    }
    return Deliver(hub_msg::kMsgPWorld, body);
  }
  void Frames(int nCount, int nMs) {
    Host().Frame(static_cast<std::uint32_t>(nMs), nCount);
  }
  // The lua team: the player (actor id of the main actor) and two mates.
  void SetParty(const std::string& strMembers, int nState = 0) {
    Lua("host.set_team{state = " + std::to_string(nState) + ", members = {" + strMembers + "}}");
  }
};

TEST_F(TeamPWorldTest, LockSelectSendsOnlySelectionsZeroToSeven) {
  Lua("lua_LockSelect(3) lua_LockSelect(7) lua_LockSelect(8) lua_LockSelect(-1) lua_StartPWorld()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], std::string("\x0d\x03", 2) + std::string(5, '\0'));  // a cleared buffer
  EXPECT_EQ(Head(sent[1], 2), std::string("\x0d\x07", 2));
  EXPECT_EQ(sent[2], std::string(1, '\x0e') + std::string(6, '\0'));
}

TEST_F(TeamPWorldTest, MaskGivesTheLocksAndTheStartCheckFollowsTheLeader) {
  const int nOwn = Actors().Main().GetId();
  const struct {
    std::int32_t nMask;
    bool bActive;
    bool bLeader;
    std::string last;
  } cases[] = {
      {0, true, true, "1 ,1,1,1,1,1,1,1,1"},          // mask 0: every lock set
      {0x55, true, false, "1 ,0,0,1,0,1,0,1,0"},      // bits 0, 2, 4, 6 open; not the leader
      {-1, false, false, "1 ,1,0,0,0,0,0,0,0"},       // an inactive party: anyone may start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMask);
    Lua(std::string("host.set_team{active = ") + (c.bActive ? "true" : "false") + ", members = {[" +
        std::to_string(nOwn) + "] = {key = 1, leader = " + (c.bLeader ? "true" : "false") + "}}}");
    Host().Recorder().Clear();
    Instance(28, 0, c.nMask);
    EXPECT_EQ(UiEventTexts(149), (std::vector<std::string>{"3", "2", c.last}));
  }
  // Without a party nobody may start.
  Lua("host.set_team(false)");
  Host().Recorder().Clear();
  Instance(28, 0, 0);
  EXPECT_EQ(UiEventTexts(149).back(), "1 ,0,1,1,1,1,1,1,1");
}

TEST_F(TeamPWorldTest, SpinStopsOnTheTargetAndConfirmsAfterTheTotal) {
  Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 4711)");
  SetParty("[1] = {key = 1}", 2);
  Instance(29, 7);  // target 7 stops on position 2
  EXPECT_EQ(UiEventTexts(149), (std::vector<std::string>{"3"}));
  Frames(950, 10);
  const std::vector<std::string> steps = UiEventTexts(151);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps.back(), "2 ,1");
  EXPECT_EQ(steps[steps.size() - 2], "1");
  EXPECT_TRUE(Sent(hub_msg::kMsgPWorld).empty());  // the total of 10 s is not over yet
  Frames(60, 10);
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string(1, '\x0f') + std::string("\x67\x12\0\0", 4) + std::string(2, '\0'));
  EXPECT_EQ(UiEventTexts(151).size(), steps.size());  // nothing after the stop
}

TEST_F(TeamPWorldTest, StepPeriodsGrowBy60UpTo450) {
  Instance(29, 4);
  std::vector<int> gaps;
  int nSince = 0;
  for (int i = 0; i < 800 && gaps.size() < 8; ++i) {
    Host().Recorder().Clear();
    Frames(1, 10);
    nSince += 10;
    if (!UiEventTexts(151).empty()) {
      gaps.push_back(nSince);
      nSince = 0;
    }
  }
  EXPECT_EQ(gaps, (std::vector<int>{150, 210, 270, 330, 390, 450, 450, 450}));
}

TEST_F(TeamPWorldTest, ConfirmationOnlyInTeamState2AndAnUnsignedTarget) {
  for (int nState : {2, 1}) {
    SCOPED_TRACE(nState);
    SetParty("[1] = {key = 1}", nState);
    Instance(29, 0xFE);  // 254 % 5 = 4; a signed byte would never stop
    Host().Recorder().Clear();
    Frames(1100, 10);
    const std::vector<std::string> steps = UiEventTexts(151);
    ASSERT_FALSE(steps.empty());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "4 ,1"), steps.end());
    EXPECT_EQ(Sent(hub_msg::kMsgPWorld).size(), nState == 2 ? 1u : 0u);
  }
}

TEST_F(TeamPWorldTest, ScriptedRunStepsEvery150msAndNeverStops) {
  Lua("lua_StartRun(true)");
  Frames(300, 10);  // 3 s
  EXPECT_EQ(UiEventTexts(151).size(), 20u);
  for (const std::string& text : UiEventTexts(151)) EXPECT_EQ(text.find(','), std::string::npos);
  Lua("lua_StartRun(false)");
  Host().Recorder().Clear();
  Frames(100, 10);
  EXPECT_TRUE(UiEventTexts(151).empty());
}

TEST_F(TeamPWorldTest, SlotsFollowThePartyAndValuesArriveById) {
  const int nOwn = Actors().Main().GetId();
  const std::int64_t nOwnKey = Actors().Main().GetGid();
  SetParty("[" + std::to_string(nOwn) + "] = {key = " + std::to_string(nOwnKey) +
           ", name = 'me'}, [901] = {key = 11, name = 'Ann'}, [902] = {key = 12, name = \"O'Neil\"},"
           " [903] = {key = 13, name = 'Cy'}");
  Lua("lua_UpdateTeamMateInfo()");
  std::string value = PWorldReply(0, 30);
  testsupport::Put64(value, 3, 12);
  Put32(value, 11, 77);
  Deliver(hub_msg::kMsgPWorld, value);
  EXPECT_EQ(UiEventTexts(150).back(), "'Ann', -1 , 'O\\'Neil', 77 , 'Cy', -1 , '', -1");
  // Ann leaves: the slots below move up, a newcomer takes the free one.
  SetParty("[" + std::to_string(nOwn) + "] = {key = " + std::to_string(nOwnKey) +
           "}, [902] = {key = 12, name = 'Oona'}, [903] = {key = 13, name = 'Cy'}, [904] = {key = 14, name = 'Di'}");
  std::string reply(hub_msg::kTeamPWorldReplySize, '\0');
  reply[2] = 9;
  Deliver(hub_msg::kMsgTeamPWorld, reply);
  EXPECT_EQ(UiEventTexts(150).back(), "'Oona', 77 , 'Cy', -1 , 'Di', -1 , '', -1");
  // A value for an unknown id changes nothing.
  Put32(value, 11, 5);
  testsupport::Put64(value, 3, 99);
  Deliver(hub_msg::kMsgPWorld, value);
  EXPECT_EQ(UiEventTexts(150).back(), "'Oona', 77 , 'Cy', -1 , 'Di', -1 , '', -1");
}

TEST_F(TeamPWorldTest, OwnPlayerReplyAndErrors) {
  std::string reply(hub_msg::kTeamPWorldReplySize, '\0');
  reply[2] = 8;
  testsupport::Put64(reply, 4, Actors().Main().GetGid());
  Deliver(hub_msg::kMsgTeamPWorld, reply);
  testsupport::Put64(reply, 4, Actors().Main().GetGid() + 1);
  Deliver(hub_msg::kMsgTeamPWorld, reply);
  Put16(reply, 0, 3);  // an error: nothing
  Deliver(hub_msg::kMsgTeamPWorld, reply);
  EXPECT_EQ(UiEventTexts(152), (std::vector<std::string>{"1 ", "0 "}));
}

}  // namespace
}  // namespace hubtest

// PVP matching through the hub: the bracket check at the NPC, the replies
// with their texts and countdown, the team score, the special items through
// the message box, the looping effect and the script functions after the
// hub's release.
#include <algorithm>

#include "instances/hub/pvp/PVPBattle.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

// Fixture that sets up the NPC and the party, delivers replies and turns the recorded texts into
// strings that can be compared as a list.
class PVPBattleTest : public HubTest {
 protected:
  // The NPC the player talks to, of a bracket template, and a party of these levels.
  void AtNpc(int nTemplate, const std::vector<int>& levels) {
    // The id here and the open NPC's id below must be the same number, since the bracket is found
    // by going from the open NPC to its actor and on to the template.
    Lua("host.add_actor{gid = 880001, id = 4711, template = " + std::to_string(nTemplate) + "}");
    Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 4711)");
    std::string members;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // Builds Lua table entries such as \"[900] = {key = 100, level = 75},\"; Lua accepts the
      // comma after the last one. Index and key differ on purpose of lookup, 900 up and 100 up.
      members += "[" + std::to_string(900 + i) + "] = {key = " + std::to_string(100 + i) +
                 ", level = " + std::to_string(levels[i]) + "},";
    }
    Lua("host.set_team{members = {" + members + "}}");
  }
  int Reply(int nResult, int nOp, const std::string& data = "") {
    std::string body(3, '\0');
    Put16(body, 0, nResult);
    body[2] = static_cast<char>(nOp);
    return Deliver(hub_msg::kMsgPvp, body + data);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      // Style and text are joined, as in \"53000:...\", so one comparison covers both along with
      // the order of the calls.
      out.push_back(std::to_string(call.Int("style")) + ":" + call.Text("text"));
    }
    return out;
  }
};

// The cases pin the edges: the first template takes 75 to 94 inclusive, the second 95 and above
// with no upper limit, and a single member outside is enough to refuse the party. An NPC with
// another template is refused with the text but without a tip.
TEST_F(PVPBattleTest, MatchCheckKeepsEveryMemberInTheBracket) {
  const struct {
    int nTemplate;
    std::vector<int> levels;
    int nTip;  // 0: none
    bool bSent;
  } cases[] = {
      {49400161, {75, 94, 80}, 0, true},
      {49400161, {75, 95}, 55277, false},
      {49400161, {74}, 55277, false},
      {49400162, {95, 200}, 0, true},
      {49400162, {94}, 55278, false},
      {12345, {80}, 0, false},  // another NPC
      {49400161, {INT_MIN}, 55277, false},
      {49400162, {INT_MAX}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nTemplate);
    AtNpc(c.nTemplate, c.levels);
    // AtNpc runs before this, so nothing it causes is counted for the case.
    Host().Recorder().Clear();
    EXPECT_EQ(Event(3100, 9, 0, 119), 0);  // the hub's own result
    EXPECT_EQ(Reminders(), c.nTip != 0 ? std::vector<int>{c.nTip} : std::vector<int>{});
    const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
    if (c.bSent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Head(sent[0], 2), std::string("\x06\0", 2));
      EXPECT_TRUE(Texts().empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Texts(), (std::vector<std::string>{"53000:不满足匹配条件"}));
    }
  }
}

TEST_F(PVPBattleTest, QueueRequestCarriesTheBracketAndTheRankingFollowsIt) {
  AtNpc(49400161, {80});
  Event(3100, 9, 0, 120);
  AtNpc(49400162, {100});
  Event(3100, 9, 0, 120);
  // The answer points to an id for which no actor was added, so the third event must leave the
  // count of requests at two.
  Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 4712)");  // no such actor: nothing
  Event(3100, 9, 0, 120);
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Head(sent[0], 3), std::string("\x0d\x01\0", 3));
  // The byte after 0x0d is the bracket, 1 for the first template and 2 for the second, so the
  // request follows the NPC open at that moment.
  EXPECT_EQ(Head(sent[1], 3), std::string("\x0d\x02\0", 3));
  // The ranking after a queue request is shown once; later blocks update silently.
  std::string block(CPVPBattle::kStateSize, '\0');
  // Byte 0 and byte 2 come out in reverse order in the event text, \"3, 9\". The same block is
  // sent twice, and the single event shows that the second was silent.
  block[0] = 9;
  block[2] = 3;
  Reply(0, 13, block);
  Reply(0, 13, block);
  EXPECT_EQ(UiEventTexts(577), (std::vector<std::string>{"3, 9"}));
}

TEST_F(PVPBattleTest, RepliesShowTheirTextsAndTheCountdownIsClamped) {
  std::string countdown(4, '\0');
  for (int nSeconds : {10, 120, 400}) {
    Put32(countdown, 0, nSeconds);
    Reply(0, 9, countdown);
  }
  // The time is kept between 30 and 340 seconds: 10 is raised to 30, 120 passes and 400 is lowered
  // to 340.
  EXPECT_EQ(UiEventTexts(579), (std::vector<std::string>{"30", "120", "340"}));
  // The style follows from the clamped time as 54916 plus the seconds: 54946 for 30, 55036 for 120
  // and 55256 for 340.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"54946:", "55036:", "55256:"}));
  Host().Recorder().Clear();
  // Eight failed replies give seven texts. The last text is the one for the ranking, type 13, so
  // type 14 fails silently.
  for (int nOp : {6, 8, 9, 10, 11, 12, 13, 14}) Reply(5, nOp);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"53000:开始匹配出错", "53000:邀请进入pvp战场出错",
                                               "53000:请求进入pvp战场出错", "53000:设置队伍分数出错",
                                               "53000:PVP战斗分数出错", "53000:PVP结算出错", "53000:PVP排行榜出错"}));
  Reply(-1, 7);
  Reply(321, 7);
  Reply(0, 7);
  Reply(0, 6);
  EXPECT_EQ(UiEventTexts(573), (std::vector<std::string>{"false", "false", "true"}));
  // A positive result is used as the tip's number, which 321 shows; -1 gives no tip.
  EXPECT_EQ(Reminders(), (std::vector<int>{321}));
  // The 13 bytes are one byte, four int16 and an int32, printed in that order after \"true\". The
  // -2 checks that the int16 are read as signed.
  std::string settlement(13, '\0');
  settlement[0] = 1;
  Put16(settlement, 1, -2);
  Put16(settlement, 7, 700);
  Put32(settlement, 9, 123456);
  Reply(0, 12, settlement);
  EXPECT_EQ(UiEventTexts(576), (std::vector<std::string>{"true, 1,-2,0,0,700,123456"}));
}

TEST_F(PVPBattleTest, TeamScoreNeedsTenArgumentsAndCapsThePartyAtFive) {
  // The party reports 7 members, but a request has room for five, so the count byte must be 5.
  Lua("host.set_team{count = 7, members = {}}");
  const char* szCall =
      "result = lua_PVPTeamSetScore('1', 10, '2', 20, '3', 30, '4', 40, '1099511627776', 250)";
  Lua(szCall);
  // With nine arguments the call returns false and sends nothing, which the single request below
  // confirms.
  Lua("r9 = lua_PVPTeamSetScore('1', 10, '2', 20, '3', 30, '4', 40, '5')");
  EXPECT_EQ(LuaString("tostring(r9)"), "false");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
  ASSERT_EQ(sent.size(), 1u);
  std::string expected = "\x0a\x05";
  // The ids travel as text in the script call and as 64 bits in the request. The last one is 2 to
  // the power 40, which would be lost in 32 bits, and its score of 250 fits a byte just when that
  // is unsigned.
  const std::int64_t ids[] = {1, 2, 3, 4, 1099511627776LL};
  for (int i = 0; i < 5; ++i) {
    std::string entry(9, '\0');
    entry[0] = static_cast<char>(i < 4 ? 10 * (i + 1) : 250);
    testsupport::Put64(entry, 1, ids[i]);
    expected += entry;
  }
  EXPECT_EQ(sent[0], expected);
  // Without a party nothing goes out.
  Lua("host.set_team{count = 0, members = {}}");
  Lua(szCall);
  EXPECT_EQ(Sent(hub_msg::kMsgPvp).size(), 1u);
}

TEST_F(PVPBattleTest, EnterMapSendsTheMapIdHalvesButNotZero) {
  // Text that is no number is refused like zero. 4294967301 is 2 to the power 32 plus 5, so the
  // low half is 5 and the high half 1, sent in that order.
  Lua("a = lua_PVPEnterMap('0') b = lua_PVPEnterMap('abc') c = lua_PVPEnterMap('4294967301')");
  EXPECT_EQ(LuaString("tostring(a) .. tostring(b) .. tostring(c)"), "falsefalsetrue");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Head(sent[0], 9), std::string("\x09\x05\0\0\0\x01\0\0\0", 9));
}

TEST_F(PVPBattleTest, SpecialItemGoesThroughTheBoxAndItsAnswer) {
  // Kind 1 is expected to use the first pair: its 17 appears in the request as 0x11, followed by
  // the 1.
  Answers(keys::kItemwise).SetText("CollectItems.242.2", "17:1,20:1");
  Lua("lua_PVPUseSpecailItem(1) lua_PVPUseSpecailItem(2) lua_PVPUseSpecailItem(3)");
  EXPECT_EQ(Reminders(), (std::vector<int>{55281}));  // kind 2 has no item; kind 3 does nothing
  const std::vector<harness::RecordedCall> boxes = Calls("UI", "MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text("caption"), "提示");
  // Opening the box must not send anything yet; the request waits for the answer 1.
  EXPECT_TRUE(Sent(hub_msg::kMsgPvp).empty());
  Lua("host.answer_box(1)");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPvp);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Head(sent[0], 6), std::string("\x0e\x01\x01\xff\x11\x01", 6));
  // A refused box sends nothing.
  Lua("lua_PVPUseSpecailItem(1) host.answer_box(0)");
  EXPECT_EQ(Sent(hub_msg::kMsgPvp).size(), 1u);
}

TEST_F(PVPBattleTest, LoopingEffectIsStoppedBeforeTheNextAndAtRelease) {
  // The effects the other members made at the start are theirs.
  std::vector<long long> others;
  // Needed to tell this member's effect from the others at the release, and it has to run before
  // the clear below.
  for (const harness::RecordedCall& call : Calls("EffectMgr", "CreateEffect")) others.push_back(call.Int("handle"));
  Host().Recorder().Clear();
  for (int nValue : {1, -1, 0}) Reply(0, 17, std::string(1, static_cast<char>(nValue)));
  EXPECT_EQ(UiEventTexts(583), (std::vector<std::string>{"300", "300", "300"}));
  std::vector<std::string> order;
  for (const harness::RecordedCall& call : Calls("EffectMgr")) {
    if (call.strOp == "CreateEffect") order.push_back("create " + call.Text("file"));
    if (call.strOp == "Stop") order.push_back("stop");
  }
  // Three replies create two effects, with one stop between them. The order matters: if the second
  // were created first, two loops would run at once.
  EXPECT_EQ(order, (std::vector<std::string>{"create TX63_31148.eff", "stop", "create TX64_31148.eff"}));
  Host().Recorder().Clear();
  Host().SendEvent(2, 4);
  std::size_t nOwnStops = 0;
  for (const harness::RecordedCall& call : Calls("EffectMgr", "Stop")) {
    nOwnStops += std::count(others.begin(), others.end(), call.Int("handle")) == 0 ? 1u : 0u;
  }
  // The one stop belongs to the second effect, which was still running when the hub was released.
  EXPECT_EQ(nOwnStops, 1u);
}

TEST_F(PVPBattleTest, ScriptTextsAndNothingAfterTheRelease) {
  // The block has a 19-byte head: rank at 1, count at 2, wins and losses as int16 at 3 and 5, then
  // three int32 from 7. The entries follow, with the name at 8 and the score at 40 within the
  // first.
  std::string block(CPVPBattle::kStateSize, '\0');
  block[1] = 4;
  block[2] = static_cast<char>(250);  // more than the 200 entries the block has
  Put16(block, 3, 12);
  Put16(block, 5, 3);
  Put32(block, 7, 50);
  Put32(block, 11, 60);
  Put32(block, 15, 70);
  std::memcpy(&block[19 + 8], "Zed", 3);
  Put32(block, 19 + 40, 999);
  block[19 + 44] = 5;
  Reply(0, 13, block);
  EXPECT_EQ(LuaString("lua_PVPAskForSelfInfo()"),
            "rank = 4 , win = 12 , lost = 3 , morale = 50 , point = 60 , score = 70 ");
  // Valid indexes run from 0 to 199. The count of 250 in the block must not widen that, so 200
  // gives nil just like -1.
  EXPECT_EQ(LuaString("tostring(lua_PVPAskForRankInfo(-1)) .. tostring(lua_PVPAskForRankInfo(200))"), "nilnil");
  // Compares the first 33 characters, which end with the start of the next field's name.
  EXPECT_EQ(LuaString("lua_PVPAskForRankInfo(0)").substr(0, 33), " nickname = Zed , score = 999 , b");
  Host().SendEvent(2, 4);
  for (const char* szName : {"lua_PVPAskForSelfInfo", "lua_PVPAskForRankInfo", "lua_PVPEnterMap",
                             "lua_PVPTeamSetScore", "lua_PVPCancelMatch", "lua_PVPUseSpecailItem",
                             "lua_PVPLeavePWorld"}) {
    // A global that is not set reads as nil in Lua, so this shows that the functions were
    // unregistered and a late script call cannot reach the released hub.
    EXPECT_EQ(LuaString(std::string("tostring(") + szName + ")"), "nil") << szName;
  }
}

}  // namespace
}  // namespace hubtest

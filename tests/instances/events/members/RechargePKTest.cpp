// The points carnival: a whole dice match with every request and UI
// event, replies at and beyond their limits, the shop through its input and
// box, the dice panels and the carnival's cells, and the tips file merged
// with the file another client wrote, also by two client processes at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/members/RechargePK.h"
#include "platform/Clock.h"
#include "tests/instances/events/TwoClients.h"
#include "tests/instances/events/members/InProcessHub.h"
#include "tests/support/Records.h"

namespace {

// Both 32-bit halves are set, so an id cut to its low half would no longer match the player.
constexpr std::int64_t kPlayer = 0x0000000200000001LL;  // the stand-in's main character
constexpr std::int64_t kOpponent = 4242;
constexpr const char* kTipsFile = "Config/Original/RechargePKTip.dat";

// The bytes are 2, then 123 (0x7b) as a 16-bit number, low byte first, then the operation. The
// length 3 keeps the zero that would otherwise end the literal.
std::string Head(int nOp) { return std::string("\x02\x7b\x00", 3) + static_cast<char>(nOp); }
std::string Int64(std::int64_t n) {
  std::string s(8, '\0');
  testsupport::Put64(s, 0, n);
  return s;
}
// A dice record: round, won, player, six dice, cheats used.
std::string Dice(int nRound, int nWon, std::int64_t nPlayer, const std::string& faces, int nCheats = 0) {
  // The record has 49 bytes: round at 0, won at 1, player id at 2, dice at 10 to 15 and cheats at
  // 16. faces must be six bytes long, since another length would shift what follows.
  std::string record(49, '\0');
  record[0] = static_cast<char>(nRound);
  record[1] = static_cast<char>(nWon);
  testsupport::Put64(record, 2, nPlayer);
  record.replace(10, 6, faces);
  record[16] = static_cast<char>(nCheats);
  return record;
}
std::string Faces(std::initializer_list<int> faces) {
  std::string s;
  for (int n : faces) s += static_cast<char>(n);
  return s;
}
std::string Opponent(std::int64_t nId, const std::string& name, int nStake) {
  // The block is 8 + 32 + 1 = 41 bytes with the stake at 40. A name of 32 bytes or more fills its
  // field, so the stake follows it without a zero between.
  std::string block = Int64(nId) + name.substr(0, 32);
  block.resize(40, '\0');
  return block + static_cast<char>(nStake);
}
// A tip record of the file: winner, loser, coupons, time.
std::string Tip(const std::string& winner, const std::string& loser, int nAmount, std::int64_t nTime) {
  // Each name has a field of 32 bytes. The amount is at 64 and the time at 72; the four bytes
  // between them stay zero.
  std::string tip(80, '\0');
  tip.replace(0, winner.size(), winner);
  tip.replace(32, loser.size(), loser);
  testsupport::Put32(tip, 64, nAmount);
  testsupport::Put64(tip, 72, nTime);
  return tip;
}
std::string TipsBytes(const std::vector<std::string>& tips, int nVersion = 1, int nCount = -1) {
  // The magic and its zero take 18 bytes, the version is at 18, the count at 22, and the tips
  // start at 26. nCount lets the header claim a number that the file does not hold.
  std::string bytes = std::string("Mv5RechargePKInfo") + std::string(1, '\0') + std::string(8, '\0');
  testsupport::Put32(bytes, 18, nVersion);
  testsupport::Put32(bytes, 22, nCount >= 0 ? nCount : static_cast<int>(tips.size()));
  for (const std::string& tip : tips) bytes += tip;
  return bytes;
}
std::vector<std::string> WinnersOf(const std::string& bytes) {
  std::vector<std::string> winners;
  // Walks the records by the size of the file and ignores the count in the header, which the tests
  // check on its own. A cut last record is left out.
  for (std::size_t at = 26; at + 80 <= bytes.size(); at += 80) {
    winners.push_back(std::string(CByteReader(bytes.data(), bytes.size()).Text(at, 32)));
  }
  return winners;
}

class RechargePKTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // One answer serves for all item names, so tests that tell items apart look at the ids
    // instead.
    Lua("host.set_answer('Itemwise', 'GetColoredItemName', '/C05Gem/C00')");
    StartHub();
    Lua("host.clear()");
  }
  CRechargePK& PK() { return *CRechargePK::GetSingleton(); }
  void Reply(int nOp, const std::string& data, int nResult = 0) {
    // The head is 6 bytes: 4, the 16-bit result, 123 and the operation. The operation's own data
    // follows directly.
    std::string body = testsupport::Pack("bhHB", {4, nResult, 123, nOp}) + data;
    PK().OnActivityMsg(Body(body));
  }
  void Points(int nPoints, int nCoupons = 0) { Reply(5, testsupport::Pack("ii", {nPoints, nCoupons})); }
  // Counts since the last clear, so a test that expects a number has to clear first.
  std::size_t Sent() { return RequestCalls("LoginMgr", "SendMsg", 112).size(); }
  // Shows the message written last; when two are sent in a row this is the second.
  std::string Buffer(std::size_t n) { return std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), n); }
  void Frames(int nCount, int nMs) {
    for (int i = 0; i < nCount; ++i) m_pHub->Update(static_cast<unsigned>(nMs));
  }
  // Every UI event since the last clear, as "id:text".
  std::vector<std::string> Events() {
    // The events are kept in the order they were fired, so comparing the whole list also checks
    // the order and that nothing else was fired.
    std::vector<std::string> out;
    for (const auto& call : Calls("UI", "FireUIEvent")) out.push_back(std::to_string(call.Int("id")) + ":" + call.Text("text"));
    return out;
  }
};

TEST_F(RechargePKTest, AWholeMatchFromFormingToItsResult) {
  Points(100, 3);
  EXPECT_EQ(Events(), std::vector<std::string>{"156:100,3"});
  Lua("host.clear()");
  // Without an opponent's id the choice goes out as operation 1. With one, as below, it is
  // operation 2 with the id before the stake type.
  EXPECT_EQ(SentBy("lua_ChosePKType(2)", 112, 5), Head(1) + "\x02");
  EXPECT_EQ(SentBy("lua_ChosePKType(3)", 112, 5), "") << "within 600 ms";
  Lua("host.frame(600)");
  EXPECT_EQ(SentBy("lua_ChosePKType(3, '12345')", 112, 13), Head(2) + Int64(12345) + "\x03");
  Reply(1, "");
  EXPECT_EQ(Events(), std::vector<std::string>{"157:-1, 0"});

  // Formed: the dialog, the buttons, and a query.
  Lua("host.clear()");
  Reply(10, Opponent(kOpponent, "O'Neil", 2));
  // The name goes into a quoted script argument, so its apostrophe must be escaped. Stake type 2
  // is shown as 20 points.
  EXPECT_EQ(Events(), (std::vector<std::string>{"158:1,'O\\'Neil','4242',20, 2", "157:-1, 0, 1"}));
  EXPECT_EQ(Buffer(4), Head(6));

  // Round 1: the player's dice come without a request and roll.
  Lua("host.clear()");
  Reply(3, Dice(1, 0, kPlayer, Faces({6, 6, 3, 1, 6, 2})));
  // Rounds are counted from 0 in this event, and the sum of -1 keeps the player's total hidden
  // while the cheat is still open.
  EXPECT_EQ(Events(), (std::vector<std::string>{"154:0", "163:1, -1"}));
  EXPECT_EQ(SentBy("lua_CarnivalCheat()", 112, 4), Head(4));
  Lua("host.clear()");
  // The new dice add up to 6 + 6 + 5 + 4 + 6 + 1 = 28, the sum shown from here on.
  Reply(4, Int64(kPlayer) + Faces({6, 6, 5, 4, 6, 1}) + std::string(1, '\x01'));
  EXPECT_EQ(Events(), (std::vector<std::string>{"159:2", "163:1, 28"}));
  EXPECT_EQ(Buffer(4), Head(6));
  Lua("host.clear()");
  Frames(15, 200);  // the cheat window closes after 3000 ms
  EXPECT_EQ(Events(), (std::vector<std::string>{"159:-1", "163:1, 28"}));
  Lua("host.clear()");
  Reply(3, Dice(1, 1, kOpponent, Faces({1, 2, 3, 4, 5, 6})));
  // The round's event carries the opponent's sum first, 21, and then the player's, 28.
  EXPECT_EQ(Events(), (std::vector<std::string>{"155:0, 'O\\'Neil', 21, 28, 4", "163:0, 21", "159:-2"}));
  Lua("host.clear()");
  // The 15 frames above already took 3000 ms. These 49 bring it to 12800, still short, and the
  // next one reaches 13000.
  Frames(49, 200);
  EXPECT_EQ(Sent(), 0u);
  Frames(1, 200);  // 13000 ms after the player's dice: the next round is asked for
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(Buffer(4), Head(3));

  // Rounds 2 and 3: the player's dice are held 5000 ms before they show.
  for (int nRound : {2, 3}) {
    Lua("host.clear()");
    Reply(3, Dice(nRound, 1, kPlayer, Faces({5, 5, 5, 5, 5, 5})));
    // 24 frames are 4800 ms, and the 25th reaches the 5000 ms for which the dice are held.
    Frames(24, 200);
    EXPECT_TRUE(Events().empty()) << nRound;
    Frames(1, 200);
    EXPECT_EQ(Events(), (std::vector<std::string>{"154:" + std::to_string(nRound - 1), "163:1, -1"})) << nRound;
    Frames(15, 200);
    Reply(3, Dice(nRound, 1, kOpponent, Faces({1, 1, 1, 1, 1, 1})));
    // With the 25 and 15 frames before them, these 50 make 18000 ms since the reply: the 5000 of
    // holding and the 13000 after which a round is asked for. Round 3 is the last, so it needs no
    // such wait.
    if (nRound == 2) Frames(50, 200);
  }
  Lua("host.clear()");
  Reply(11, "");
  // The result gives the opponent's rounds first: 0 against the player's 3.
  EXPECT_EQ(Events(), std::vector<std::string>{"155:-1, 'O\\'Neil', 0, 3, 4"});
  // No round is asked for after the result.
  Frames(100, 200);
  // 100 frames are 20000 ms, longer than the 13000 after which a running match asks for its next
  // round.
  EXPECT_EQ(Sent(), 0u);

  // The next match starts from nothing: its first opponent dice show no old sum.
  Reply(10, Opponent(7, "Next", 1));
  Lua("host.clear()");
  Reply(3, Dice(1, 0, 7, Faces({2, 2, 2, 2, 2, 2})));
  // The player has no dice yet in this match, so the sum is 0 and not the 30 of the last round
  // before.
  EXPECT_EQ(Events(), (std::vector<std::string>{"155:0, 'Next', 12, 0, 1", "163:0, 12", "159:-2"}));
  Lua("host.clear()");
  Reply(11, "");
  // With no round won by the player the result reads 3 to 0, although dice came for one round:
  // what the player did not win counts for the opponent.
  EXPECT_EQ(Events(), std::vector<std::string>{"155:-1, 'Next', 3, 0, 1"});
}

TEST_F(RechargePKTest, RepliesAndChoicesAtAndBeyondTheirLimits) {
  Points(100);
  // Rounds outside 1..3 index nothing; a cheat result before any dice does nothing.
  for (int nRound : {0, 4, -1}) {
    Lua("host.clear()");
    Reply(3, Dice(nRound, 1, kPlayer, Faces({1, 2, 3, 4, 5, 6})));
    Reply(4, Int64(kPlayer) + Faces({6, 6, 6, 6, 6, 6}));
    Frames(100, 200);
    EXPECT_TRUE(Events().empty()) << nRound;
    EXPECT_EQ(Sent(), 0u) << nRound;
  }
  // Stake types the client does not know stake nothing.
  struct StakeCase {
    int nStake;
    const char* szInvited;
    const char* szFormed;
  };
  // Type 4 is the known type shown as 1000 points; 5 and -1 lie on either side of the known ones
  // and give 0, while the type itself is passed on unchanged.
  for (const StakeCase& c : {StakeCase{5, "160:1,'Inv', 0,'4242'", "158:1,'Inv','4242',0, 5"},
                             StakeCase{-1, "160:1,'Inv', 0,'4242'", "158:1,'Inv','4242',0, -1"},
                             StakeCase{4, "160:1,'Inv', 1000,'4242'", "158:1,'Inv','4242',1000, 4"}}) {
    Lua("host.clear()");
    Reply(8, Opponent(kOpponent, "Inv", c.nStake));
    Reply(10, Opponent(kOpponent, "Inv", c.nStake));
    const std::vector<std::string> events = Events();
    // Forming a match fires more events than the dialog, so just the first two are compared.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], c.szInvited);
    EXPECT_EQ(events[1], c.szFormed);
  }
  // A name of 32 bytes without its terminator is read within its field.
  Lua("host.clear()");
  // The stake byte follows the 32 letters directly, so reading on would add it to the name. Type 1
  // is shown as 5 points.
  Reply(8, Opponent(kOpponent, std::string(32, 'n'), 1));
  EXPECT_EQ(Events(), std::vector<std::string>{"160:1,'" + std::string(32, 'n') + "', 5,'4242'"});

  // An invitation is answered once, only when one came.
  EXPECT_EQ(SentBy("lua_CarnivalInviteReply(1)", 112, 13), Head(8) + Int64(kOpponent) + "\x01");
  EXPECT_EQ(SentBy("lua_CarnivalInviteReply(2)", 112, 13), "");
  Reply(8, Opponent(99, "Inv", 1));
  // Answers that are unknown or absent send nothing and leave the invitation open, so the 3 below
  // still answers id 99, with a last byte of 0.
  EXPECT_EQ(SentBy("lua_CarnivalInviteReply(4); lua_CarnivalInviteReply()", 112, 13), "");
  EXPECT_EQ(SentBy("lua_CarnivalInviteReply(3)", 112, 13), Head(8) + Int64(99) + std::string(1, '\0'));

  struct ChoiceCase {
    const char* szLua;
    std::string request;
  };
  // An id that is not a number is dropped, and the choice goes out as if none had been given. For
  // playing again, types 1 and 4 pass and 0 and 5 do not, and a call without its third argument is
  // ignored.
  const ChoiceCase choices[] = {
      {"lua_ChosePKType(2, 'abc')", Head(1) + "\x02"},
      {"lua_ChosePKType(0)", Head(7)},
      {"lua_ChosePKType(5)", ""},
      {"lua_ChosePKType(-1)", ""},
      {"lua_ChosePKType()", ""},
      {"lua_PKAgain(1, '77', 1)", Head(12) + Int64(77) + "\x01\x01"},
      {"lua_PKAgain(4, '-9', 0)", Head(12) + Int64(-9) + "\x04" + std::string(1, '\0')},
      {"lua_PKAgain(0, '77', 1)", ""},
      {"lua_PKAgain(5, '77', 1)", ""},
      {"lua_PKAgain(1, '77')", ""},
      {"lua_RefreshPointsInfo()", Head(6)},
  };
  for (const ChoiceCase& c : choices) {
    // The wait of 600 ms keeps the limit between two requests from hiding a request or faking a
    // refusal.
    Lua("host.frame(600)");
    EXPECT_EQ(SentBy(c.szLua, 112, c.request.empty() ? 4 : c.request.size()), c.request) << c.szLua;
  }
  // Fewer than five points: no stake, 0 included.
  Points(4);
  Lua("host.frame(600); host.clear()");
  EXPECT_EQ(SentBy("lua_ChosePKType(0)", 112, 4), "");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"积分不够，不能选择本场次"});

  // An error is shown and changes nothing; notice 13 shows its reminder.
  Lua("host.clear()");
  // The reply carries 900 points, but with an error they are not taken over, so no points event is
  // fired.
  Reply(5, testsupport::Pack("ii", {900, 9}), 31200);
  Reply(13, std::string(10, '\0'));
  // Of the ten bytes the last one decides: with 0 the notice stays silent, with 1 it shows the
  // reminder.
  Reply(13, std::string(9, '\0') + "\x01");
  std::vector<int> shown;
  for (const auto& call : Calls("RemindSystem", "ShowRemind")) shown.push_back(static_cast<int>(call.Int("id")));
  EXPECT_EQ(shown, (std::vector<int>{31200, 25031}));
  EXPECT_TRUE(UiEventTexts(156).empty());

  // The dice do not wait for the debug log.
  StopHub();
  Host().RemoveKey("Castmoor.DebugLog");
  StartHub();
  Lua("host.clear()");
  Reply(3, Dice(1, 0, kPlayer, Faces({1, 1, 1, 1, 1, 1})));
  EXPECT_EQ(UiEventTexts(154), std::vector<std::string>{"0"});
}

TEST_F(RechargePKTest, TheShopOffersWhatThePointsBuyAndBuysWhatTheBoxSaid) {
  struct Case {
    int nPoints, nIndex;
    const char* szOffer;  // null: "积分不足"
  };
  // The offer is points divided by price, rounded down: item 1 costs 10, so 35 points buy 3 and 9
  // buy none. Item 0 costs 1, and the offer stops at 99 even with 2000 points.
  for (const Case& c : {Case{35, 1, "3,3,1581,0,1581,0, 1"}, Case{35, 0, "35,35,1581,0,1581,0, 0"},
                        Case{2000, 0, "99,99,1581,0,1581,0, 0"}, Case{0, 0, nullptr}, Case{9, 1, nullptr}}) {
    Points(c.nPoints);
    Lua("host.clear(); lua_BuyRechargeShopItem(" + std::to_string(c.nIndex) + ", 1)");
    EXPECT_EQ(UiEventTexts(56), c.szOffer ? std::vector<std::string>{c.szOffer} : std::vector<std::string>{});
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), c.szOffer ? std::vector<std::string>{} : std::vector<std::string>{"积分不足"});
  }
  // Without asking, one is bought.
  Points(35);
  // Two messages go out, the purchase and then a points query, and SentBy answers "several" for
  // that. The buffer holds the second.
  EXPECT_EQ(SentBy("lua_BuyRechargeShopItem(0)", 112, 12), "several");
  EXPECT_EQ(Buffer(4), Head(6));

  // The input opens the box; a count above what the points buy is held to it.
  Lua("host.clear()");
  // With 35 points and a price of 10 the first amount fits, and the 50 is cut to 3, as the last
  // value of the second box shows.
  for (int nAmount : {2, 50}) {
    stAmountRecord input;
    input.nAmount = nAmount, input.nSrcContainer = 1581, input.nDstContainer = 1581, input.nParam1 = 1;
    EXPECT_EQ(PK().OnAmountInput(&input, 0, 0, 0), 1);
  }
  const auto boxes = Calls("UI", "MessageBox");
  ASSERT_EQ(boxes.size(), 2u);
  // The colour codes run into the numbers: /C16 is followed by 20, the cost of two at 10, and /C12
  // by 2, the count.
  EXPECT_EQ(boxes[0].Text("text"), "是否消耗 /C1620 /C00积分 购买 /C122 /C00个 /C05Gem/C00");
  EXPECT_EQ(boxes[0].Text("caption"), "提示");
  EXPECT_EQ(boxes[0].Int("v1"), 56);
  EXPECT_EQ(boxes[0].Int("v2"), 56);
  EXPECT_EQ(boxes[0].Int("v3"), 1);
  EXPECT_EQ(boxes[0].Int("v4"), 2);
  EXPECT_EQ(boxes[1].Int("v4"), 3);
  // The three records differ from a good one in one value each: an item index of 2, an amount of 0
  // and another target container. None may open a box.
  for (const stAmountRecord& bad : {stAmountRecord{2, 1581, 0, 1581, 0, 2, 0}, stAmountRecord{0, 1581, 0, 1581, 0, 1, 0},
                                    stAmountRecord{2, 1581, 0, 1587, 0, 1, 0}}) {
    PK().OnAmountInput(const_cast<stAmountRecord*>(&bad), 0, 0, 0);
  }
  EXPECT_EQ(Calls("UI", "MessageBox").size(), 2u);

  // The answer buys what the box said, never more than the points buy now.
  Lua("host.clear()");
  stBoxAnswerRecord answer;
  // The box hands back what it was opened with: nData1 is the item and nData2 the count.
  answer.nType = 1, answer.nAnswer = 1, answer.nBoxId = 56, answer.nData1 = 1, answer.nData2 = 2;
  PK().OnConfirm(&answer, 0, 0, 0);
  const auto buys = RequestBodies("LoginMgr", "SendMsg", 112);
  // The purchase and the points query that follows it make two messages.
  ASSERT_EQ(buys.size(), 2u);
  EXPECT_EQ(Buffer(4), Head(6));
  Points(10);
  // Ten points buy one of this item, so a box answered with 9 has to be held to what can be paid
  // at that moment.
  answer.nData2 = 9;
  EXPECT_EQ(SentBy("", 112, 4), "");
  Lua("host.clear()");
  PK().OnConfirm(&answer, 0, 0, 0);
  EXPECT_EQ(Sent(), 2u);
  answer.nAnswer = 0;
  Lua("host.clear()");
  PK().OnConfirm(&answer, 0, 0, 0);
  EXPECT_EQ(Sent(), 0u);

  // Coupons.
  Points(10, 0);
  Lua("host.clear()");
  // -1 asks for all coupons and is refused when there are none.
  EXPECT_EQ(SentBy("lua_GetLingLi(-1)", 112, 4), "");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"没有福券，无法兑换"});
  // A stated number is sent as it is, although the client knows of no coupons here.
  EXPECT_EQ(SentBy("lua_GetLingLi(5)", 112, 8), Head(14) + testsupport::Pack("i", {5}));
  Points(10, 7);
  EXPECT_EQ(SentBy("lua_GetLingLi(-1)", 112, 8), Head(14) + testsupport::Pack("i", {7}));
  Lua("host.clear()");
  // The reply holds the new points, the new coupons and the amount gained; the first two go to the
  // points event and the 70 follows /C16 in the text.
  Reply(14, testsupport::Pack("iii", {11, 0, 70}));
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"/C27获得/C1670/C27灵力"});
  EXPECT_EQ(UiEventTexts(156), std::vector<std::string>{"11,0"});
}

TEST_F(RechargePKTest, TheShopItemsComeFromTheTableAndAPriceOfZeroOffersNothing) {
  StopHub();
  // The row lists item 1 before item 0: 777 at a price of 0 is index 1, and 555 at 2 is index 0.
  // The hub is stopped first so that it starts with this row in place.
  Host().ResourceMgr().AddTable(92, 18).AddRow(testsupport::Pack("Hiiii", {34, 777, 0, 555, 2}));
  StartHub();
  Points(35);
  Lua("host.clear(); lua_BuyRechargeShopItem(1, 1); lua_BuyRechargeShopItem(0, 1)");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"积分不足"});
  // 35 points at a price of 2 buy 17. The item with the price of 0 must be refused before any
  // division.
  EXPECT_EQ(UiEventTexts(56), std::vector<std::string>{"17,17,1581,0,1581,0, 0"});
  stItemCell cell;
  cell.nContainer = 1581, cell.nIndex = 0;
  Lua("host.clear()");
  PK().OnDrawWidget(&cell, 0, 0, 0);
  EXPECT_EQ(UiEventTexts(153), (std::vector<std::string>{"0, '/C05Gem/C00', 2", "1, '/C05Gem/C00', 0"}));
  std::vector<int> made;
  for (const auto& call : Calls("Itemwise", "CreateItemById")) made.push_back(static_cast<int>(call.Int("id")));
  // Drawing the first shop cell creates both items, index 0 first.
  EXPECT_EQ(made, (std::vector<int>{555, 777}));
}

TEST_F(RechargePKTest, DicePanelsAndTheCarnivalsCellsDraw) {
  Reply(10, Opponent(kOpponent, "O", 1));
  Reply(3, Dice(1, 0, kOpponent, Faces({1, 2, 3, 4, 5, 6})));
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.dice");
  pPanel->SetRect(100, 50, 300, 40);
  stDrawDialogRecord dialog;
  dialog.nDialogId = 111;
  Lua("host.clear()");
  // The control is cast to its interface before it becomes a number, since the handler can only
  // cast it back to that type; the address of the derived object may differ.
  EXPECT_EQ(PK().OnDrawPanel(&dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pPanel)), 0, 0), 1);
  std::vector<std::string> drawn;
  for (const auto& call : Calls("Image", "Draw")) {
    // The last nine characters of the source are the file name, such as Roll1.gsa, which tells the
    // face shown.
    drawn.push_back(call.Text("source").substr(call.Text("source").size() - 9) + "@" + std::to_string(call.Int("a1")) + "," +
                    std::to_string(call.Int("a2")));
  }
  // Cells of 50 pixels, centres at 125, 175, ...; the 32-pixel pictures centred.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Roll1.gsa@109,54", "Roll2.gsa@159,54", "Roll3.gsa@209,54", "Roll4.gsa@259,54",
                                             "Roll5.gsa@309,54", "Roll6.gsa@359,54"}));
  // Nothing is compared here: the drawing has to get through extreme positions and sizes without
  // failing.
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    pPanel->SetRect(r.x, r.y, r.w, r.h);
    dialog.nDialogId = 112;
    PK().OnDrawPanel(&dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pPanel)), 0, 0);
  }

  // The rank rows: five texts per row below the row count.
  std::string rank = testsupport::Pack("bhBBi", {17, 0, 2, 9, 123456});
  // After the 9 bytes of the head come two rows of 38: the name in 32 bytes, a 32-bit number and
  // two single bytes. The second row is filled, and the first stays empty.
  rank.resize(3 + 6 + 2 * 38, '\0');
  rank.replace(3 + 6 + 38, 5, "Zhang");
  testsupport::Put32(rank, 3 + 6 + 38 + 32, 880);
  rank[3 + 6 + 38 + 36] = 60;
  rank[3 + 6 + 38 + 37] = 2;
  Lua("host.clear(); host.set_answer('LoginMgr', 'GetProfessionName2', 'Mage')");
  PK().OnActivityMsg(Body(rank));
  EXPECT_EQ(Events(), (std::vector<std::string>{"598:1", "599:2,9,123456"}));
  Lua("host.clear()");
  // Two rows were received, so index 1 is the last that draws; 2 and -1 must add no text.
  for (int nIndex : {1, 2, -1}) {
    stDrawCellRecord cell{10, 20, 400, 22, 1684, nIndex, 0};
    PK().OnDrawWidget(&cell, 0, 0, 0);
  }
  std::vector<std::string> texts;
  for (const auto& call : Calls("Draw", "DrawText")) texts.push_back(std::to_string(call.Int("x")) + ":" + call.Text("text"));
  // The first text is the rank, the index plus one. The last byte of the row, 2, is shown as the
  // profession name.
  EXPECT_EQ(texts, (std::vector<std::string>{"10:2", "57:Zhang", "144:880", "220:60", "282:Mage"}));
}

// A settling die steps a frame every 80 ms up to 12, then plays the effect
// once, a frame of it every 80 ms.
TEST_F(RechargePKTest, ASettlingDieStepsItsFramesThenPlaysTheEffectOnce) {
  StopHub();
  // The effect picture gets four frames, and it is set while the hub is stopped so that the start
  // already finds it.
  Lua("host.set_image('res/uires/Activities/ThreeYear/siceEff.gsa', 64, 64, 4); host.set_clock(100000)");
  StartHub();
  Reply(10, Opponent(kOpponent, "O", 1));
  Reply(3, Dice(1, 0, kOpponent, Faces({3, 3, 3, 3, 3, 3})));
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.dice");
  pPanel->SetRect(0, 0, 60, 20);
  stDrawDialogRecord dialog;
  dialog.nDialogId = 111;
  std::vector<std::string> steps;
  // Each pass moves the clock by 81 ms, just over the 80 of a step, so no pass advances more than
  // one frame.
  for (int i = 0; i < 13; ++i) {
    Lua("host.clear()");
    PK().OnDrawPanel(&dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pPanel)), 0, 0);
    std::string step;
    for (const auto& call : Calls("Image", "Draw")) {  // the first die: up to its face
      const bool bEffect = call.Text("source").find("siceEff") != std::string::npos;
      step += (bEffect ? "e" : "f") + std::to_string(call.Int("a3"));
      // The effect is drawn before its die, so stopping at the first face collects the first die's
      // pictures and leaves out the other five.
      if (!bEffect) break;
    }
    steps.push_back(step);
    Lua("host.frame(81)");
  }
  // The die runs from frame 6 to 12 and rests there; the effect is seen over it in three passes
  // and does not come again.
  EXPECT_EQ(steps, (std::vector<std::string>{"f6", "f7", "f8", "f9", "f10", "f11", "f12", "f12", "f12", "e1f12", "e2f12",
                                             "e3f12", "f12"}));
}

TEST_F(RechargePKTest, WinNoticesBecomeTipsTheListScrollsAndFades) {
  Lua("host.set_server_time(1798455600)");
  struct Case {
    std::string text;
    std::string winner, loser;
    int nAmount;
  };
  // Missing names and a missing amount get defaults, an amount that is no number becomes 0, and a
  // name of 40 or 31 bytes is cut to 30, which leaves room for a terminator in its field.
  const Case cases[] = {
      {"甲 乙 300", "甲", "乙", 300},
      {"甲", "甲", "路人乙", 1000},
      {"", "路人甲", "路人乙", 1000},
      {"甲 乙 abc", "甲", "乙", 0},
      {std::string(40, 'w') + " " + std::string(31, 'l') + " 5", std::string(30, 'w'), std::string(30, 'l'), 5},
  };
  for (const Case& c : cases) {
    // The text starts at offset 6, after the 32-bit id and two zero bytes.
    std::string notice = testsupport::Pack("i", {31644}) + std::string(2, '\0') + c.text;
    PK().OnBroadcast(Body(notice));
    const std::string tip = PK().Tips().back();
    const CByteReader record(tip.data(), tip.size());
    EXPECT_EQ(record.TextString(0, 32), c.winner) << c.text;
    EXPECT_EQ(record.TextString(32, 32), c.loser) << c.text;
    EXPECT_EQ(record.I32(64), c.nAmount) << c.text;
  }
  // The player's own win is told.
  Lua("host.clear()");
  PK().OnBroadcast(Body(testsupport::Pack("i", {31644}) + std::string(2, '\0') + "Tester Other 70"));
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"/C27赢得/C1670/C27福券"});
  // These 31 tips carry the amounts 0 to 30. With a limit of 30 the tips from above and the one
  // with 0 are gone, so the front holds 1.
  for (int i = 0; i < 31; ++i) PK().OnBroadcast(Body(testsupport::Pack("i", {31644}) + std::string(2, '\0') + "A B " + std::to_string(i)));
  ASSERT_EQ(PK().Tips().size(), 30u);
  EXPECT_EQ(CByteReader(PK().Tips().front().data(), 80).I32(64), 1) << "the oldest went";

  // A list taller than the cell scrolls 10 pixels a second, the top rows fading.
  Lua("host.clear()");
  stDrawCellRecord cell{0, 0, 600, 100, 1580, 0, 0};
  // The first draw sets the start of the scrolling; the 1500 ms that follow move the list by 15
  // pixels.
  PK().OnDrawWidget(&cell, 0, 0, 0);
  Lua("host.frame(1500)");
  Lua("host.clear()");
  PK().OnDrawWidget(&cell, 0, 0, 0);
  const auto texts = Calls("Draw", "DrawText");
  // Four rows of six texts each, so indexes 0, 6 and 12 are the first texts of the first three
  // rows.
  ASSERT_EQ(texts.size(), 4u * 6u);
  EXPECT_EQ(texts[0].Int("y"), 20 - 15);
  // The top byte of the colour is the opacity. It grows over the first 40 pixels: a row at 5 gets
  // 31, one at 25 gets 159, and one at 45 is past the fade with 255.
  EXPECT_EQ(static_cast<std::uint32_t>(texts[0].Int("color")) >> 24, static_cast<std::uint32_t>((20 - 15) / 40.0 * 255));
  EXPECT_EQ(static_cast<std::uint32_t>(texts[6].Int("color")) >> 24, static_cast<std::uint32_t>((40 - 15) / 40.0 * 255));
  EXPECT_EQ(static_cast<std::uint32_t>(texts[12].Int("color")) >> 24, 255u);
  EXPECT_EQ(static_cast<std::uint32_t>(texts[0].Int("color")) & 0xFFFFFF, 0x30E926u);
  EXPECT_EQ(static_cast<std::uint32_t>(texts[1].Int("color")) & 0xFFFFFF, 0xFFD800u);
  EXPECT_EQ(texts[1].Text("text"), "在积分嘉年华活动中击败");
  // Centred on the whole text, 6 pixels a byte: "A在...击败B赢得<n>福券".
  EXPECT_EQ(texts[1].Int("x") - texts[0].Int("x"), 6);
}

TEST_F(RechargePKTest, TheTipsFileKeepsTheOtherClientsTipsOnceInTimeOrder) {
  // Times in milliseconds: the server's now is 1798455600 s.
  constexpr std::int64_t kOld = 1798455000000, kLater = 1798455300000, kOther = 1798455900000;
  Lua("host.set_server_time(1798455600)");
  StopHub();
  m_folder.Write(kTipsFile, TipsBytes({Tip("Old", "X", 1, kOld), Tip("Other", "Y", 2, kOther)}));
  StartHub();
  EXPECT_EQ(PK().Tips().size(), 2u);
  // Another client adds its tips while this one runs; one of them is ours too.
  m_folder.Write(kTipsFile, TipsBytes({Tip("Old", "X", 1, kOld), Tip("Other", "Y", 2, kOther), Tip("Later", "Z", 3, kLater)}));
  PK().OnBroadcast(Body(testsupport::Pack("i", {31644}) + std::string(2, '\0') + "Mine Them 4"));
  StopHub();
  std::string bytes;
  ASSERT_TRUE(m_folder.Read(kTipsFile, bytes));
  // "Old" and "Other" were both in memory and in the file and appear once. "Mine" came last but
  // stands by its time, not at the end.
  EXPECT_EQ(WinnersOf(bytes), (std::vector<std::string>{"Old", "Later", "Mine", "Other"}));
  EXPECT_EQ(CByteReader(bytes.data(), bytes.size()).I32(22), 4);

  // Files that do not match give no tips and are replaced at the next save.
  struct Case {
    const char* szWhat;
    std::string bytes;
    std::size_t nTips;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back(Tip("W" + std::to_string(100 + i), "L", i, 5000 + i));
  // A wrong version or magic rejects the whole file. A count beyond the data is held to the three
  // tips present, and 50 of a tip's 80 bytes do not make one.
  const Case cases[] = {
      {"another version", TipsBytes({Tip("A", "B", 1, 1)}, 2), 0},
      {"a prefix of the magic", std::string("Mv5RechargePKInf") + std::string(9, '\0'), 0},
      {"a count of 1000 with three tips", TipsBytes({Tip("A", "B", 1, 1), Tip("C", "D", 1, 2), Tip("E", "F", 1, 3)}, 1, 1000), 3},
      {"forty tips: the newest thirty", TipsBytes(many), 30},
      {"cut inside a tip", TipsBytes({Tip("A", "B", 1, 1)}).substr(0, 26 + 50), 0},
      {"empty", "", 0},
  };
  // Each pass starts a hub on the prepared file and stops it, which writes the file anew with
  // version 1 and the true count, whatever stood there before.
  for (const Case& c : cases) {
    m_folder.Write(kTipsFile, c.bytes);
    StartHub();
    EXPECT_EQ(PK().Tips().size(), c.nTips) << c.szWhat;
    StopHub();
    ASSERT_TRUE(m_folder.Read(kTipsFile, bytes));
    EXPECT_EQ(CByteReader(bytes.data(), bytes.size()).I32(18), 1) << c.szWhat;
    EXPECT_EQ(static_cast<std::size_t>(CByteReader(bytes.data(), bytes.size()).I32(22)), c.nTips) << c.szWhat;
  }
  // The empty file was the last case, so bytes now holds a header without tips.
  EXPECT_EQ(WinnersOf(bytes).size(), 0u);
}

// Two client processes, each its own host and hub on the one client folder,
// add their win notices and save at once, many times.
TEST(RechargePKTwoClients, EveryTipOfBothClientsSurvives) {
  testsupport::CTempClientFolder folder;
  // Two clients with 15 tips each make 30, exactly as many as the file keeps; with more rounds
  // tips would be dropped for their age and the test would fail without a lost update.
  constexpr int kRounds = 15;
  EXPECT_TRUE(eventstest::RunTwoClientsAtOnce([](int nClient) {
    // The host is built inside the function that each process runs, so the two share nothing but
    // the files in the folder.
    harness::CStandInHost host;
    host.AddStandIn("LoginMgr");
    host.AddStandIn("Itemwise");
    // Each round is a full client life: create, start, one notice, stop, destroy. The file is thus
    // read and written 15 times per process, which gives the two many chances to overlap.
    for (int i = 0; i < kRounds; ++i) {
      auto* pHub = static_cast<CRealmworks*>(CreateRealmworks(&host.Kernel(), &host.ModuleMgr(), "Realmworks.Realmworks"));
      if (pHub == nullptr) return 3;
      pHub->SetId(4242);
      stEvent start;
      start.nClass = 2, start.nId = 1;
      pHub->DispatchEvent(&start);
      // The block is zeros beyond the text, so the notice ends in a terminator.
      std::string notice(256, '\0');
      // 31644 is 0x7B9C, stored low byte first.
      notice[0] = static_cast<char>(0x9C), notice[1] = 0x7B;  // 31644
      // The names are A10 to A24 and B10 to B24, so each tip can be traced to its client and
      // round.
      const std::string text = std::string(1, static_cast<char>('A' + nClient)) + std::to_string(10 + i) + " L 1";
      notice.replace(6, text.size(), text);
      // The singleton is looked up again in each round, because the hub of the round before has
      // been destroyed.
      CRechargePK::GetSingleton()->OnBroadcast(notice.data());
      stEvent stop;
      stop.nClass = 2, stop.nId = 4;
      pHub->DispatchEvent(&stop);
      pHub->Destroy();
    }
    return 0;
  }));
  std::string bytes;
  ASSERT_TRUE(folder.Read(kTipsFile, bytes));
  const std::vector<std::string> winners = WinnersOf(bytes);
  const std::set<std::string> kept(winners.begin(), winners.end());
  // The list has 30 entries and each of the 30 names is found below, so nothing was lost and
  // nothing was stored twice.
  EXPECT_EQ(winners.size(), 2u * kRounds);
  for (int nClient = 0; nClient < 2; ++nClient) {
    for (int i = 0; i < kRounds; ++i) {
      const std::string name = std::string(1, static_cast<char>('A' + nClient)) + std::to_string(10 + i);
      EXPECT_EQ(kept.count(name), 1u) << name;
    }
  }
}

}  // namespace

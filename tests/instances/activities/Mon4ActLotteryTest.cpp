// Vote and lottery through the stand-in host: the requests and their local
// checks, the three replies parsed into their records, the matching and
// the order of the sets, counts beyond their room.
#include "harness/packs/net/NetPack.h"
#include "protocol/activities/Mon4ActNames.h"
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// Without an hour and minute the date means midnight at its start, so a window ending on such a
// date does not include that day's daytime.
int Packed(int y, int mo, int d, int h = 0, int mi = 0) { return stDateTime(y, mo, d, h, mi, 0).Pack(); }

// A set mask of entries (1..20).
std::int64_t Mask(std::initializer_list<int> entries, int nFlag = 0) {
  // Entry e is bit e, and bit 0 is no entry but a flag: Mask({1, 2, 3, 4, 5}, 1) is 62 + 1 = 63.
  // The shift is done in 64 bits so that high entries cannot overflow an int.
  std::int64_t m = nFlag;
  for (int e : entries) m |= std::int64_t{1} << e;
  return m;
}

// Builds replies byte by byte and hands them to the module as message 112, then reads the parsed
// records through the Lua functions. Both activity rows and the twenty items are in place before
// the start, and the tests choose a phase by moving the clock against the rows' dates.
class LotteryTest : public Mon4ActTest {
 protected:
  void BeforeStart() override {
    // June 10 lies in the vote window of activity 1 (June 1 to 20) and after that of activity 2
    // (May 1 to 2). Tests that need another phase set their own time.
    SetNow(2021, 6, 10, 12, 0, 0);
    for (int e = 1; e <= 20; ++e) {
      std::string item(200, '\0');
      Put32(item, 0, 1000 + e);
      Put32(item, 8, e <= 18 ? e : 1);  // entries 19 and 20 share entry 1's value
      item.replace(66, 4, "text");
      const std::string strName = "物" + std::to_string(e);
      item.replace(140, strName.size(), strName);
      m_pItems->AddRow(item);
    }
    // The six dates are d0 to d5. Voting runs from d0 to d1, the opening countdown is taken
    // against d2, and a choice is accepted between d4 and d5.
    m_pActs->AddRow(ActRow(1, {Packed(2021, 6, 1), Packed(2021, 6, 20), Packed(2021, 6, 25, 20, 30), Packed(2021, 6, 26),
                               Packed(2021, 6, 27), Packed(2021, 6, 30)}));
    m_pActs->AddRow(ActRow(2, {Packed(2021, 5, 1), Packed(2021, 5, 2), Packed(2021, 5, 3), Packed(2021, 7, 1),
                               Packed(2021, 7, 2), Packed(2021, 7, 3)}));
  }
  // Row layout: the id at 0, six dates at 4 to 27, then twenty item ids from 28. The caller must
  // pass at least six dates, since the loop reads that many without a check.
  static std::string ActRow(int nId, std::vector<int> dates) {
    std::string row(activity_tables::kActRowSize, '\0');
    Put32(row, 0, nId);
    for (int i = 0; i < 6; ++i) Put32(row, 4 + 4 * i, dates[static_cast<std::size_t>(i)]);
    for (int e = 1; e <= 20; ++e) Put32(row, 28 + 4 * (e - 1), 1000 + e);
    return row;
  }
  // The parameters are not in wire order: the flag is packed before the activity. A negative
  // nCount means the true number of sets; another value is sent as it is, even if it does not fit
  // the sets that follow.
  static std::string VoteReply(int nError, int nAct, int nFlag, std::vector<std::int64_t> sets, int nCount = -1) {
    std::string body = Pack("BhBBBiB", {14, nError, 1, nFlag, nAct, 7, nCount >= 0 ? nCount : static_cast<int>(sets.size())});
    for (std::int64_t s : sets) body += Pack("I", {s});
    return body;
  }
  static std::string LotteryReply(int nAct, int nDrawn, std::vector<std::int64_t> sets, std::int64_t nDrawnMask,
                                  int nCount = -1) {
    std::string body = Pack("BhBBbB", {14, 0, 3, nAct, nDrawn, nCount >= 0 ? nCount : static_cast<int>(sets.size())});
    // Five set slots are written whatever the count says, with 0 in the unused ones, because the
    // drawn mask and the amounts follow at fixed places.
    for (std::size_t i = 0; i < 5; ++i) body += Pack("I", {i < sets.size() ? sets[i] : 0});
    body += Pack("I", {nDrawnMask});
    body += Pack("iiiiiiii", {800000, 600000, 400000, 200000, 1000, 2000, 3000, 4000});
    return body;
  }
  // Returns the sets in display order, each as set * 10 + class, so 24 is set 2 with class 4. Sets
  // are numbered from 1, which lets 0 mark an empty place.
  std::vector<int> Order() {
    Lua("l = lua_Mon4Act_GetLotteryInfo()");
    std::vector<int> out;
    for (int j = 0; j < 5; ++j) {
      const int o = static_cast<int>(LuaNumber("l.nSetNo" + std::to_string(j) + " or 0"));
      if (o != 0) out.push_back(o * 10 + static_cast<int>(LuaNumber("l.nSetClass" + std::to_string(j))));
    }
    return out;
  }
  std::vector<std::string> Asserts() const { return LogTexts("MistvaleLog"); }
};

TEST_F(LotteryTest, VoteReplyAndSubmissionWithItsChecks) {
  Items().SetText("CollectItems.245.2", "7:1");
  Host().DeliverMessage(112, VoteReply(0, 1, 1, {Mask({1, 2, 3, 4, 5}, 1)}));
  EXPECT_EQ(UiEventTexts(588).size(), 1u);
  EXPECT_EQ(Reminders(), std::vector<int>{55308});
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetVoteActId()"), 1);
  EXPECT_EQ(LuaString("lua_Mon4Act_GetVoteInfo().szSet0_4"), "物5");
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetVoteInfo().nMon1 * 100 + lua_Mon4Act_GetVoteInfo().nDay1"), 620);
  Host().Recorder().Clear();
  Lua("lua_Mon4Act_SubmitVote(1, 2, 3, 31, 40)");  // 40 chooses no bit
  ASSERT_EQ(Sent(112).size(), 1u);
  // The ticket "7:1" travels as the bytes 7 and 1. The mask has bits 1, 2, 3 and 31: 2 + 4 + 8 +
  // 0x80000000 = 0x8000000E. Seven bytes and the 32-bit mask make the 11 compared.
  EXPECT_EQ(Sent(112)[0].substr(0, 11), Pack("BBBBBBBI", {14, 1, 1, 1, 255, 7, 1, 0x8000000ELL}));
  const struct {
    const char* szCase;
    std::string reply;
    std::int64_t nCollect;
    int nRemind;
  } refusals[] = {
      {"five sets", VoteReply(0, 1, 0, {2, 4, 8, 16, 32}), 0, 55309},
      {"outside d0..d1", VoteReply(0, 2, 0, {2}), 0, 55311},
      {"no ticket", VoteReply(0, 1, 0, {2}), -1, 55310},
  };
  for (const auto& c : refusals) {
    Host().DeliverMessage(112, c.reply);
    if (c.nCollect < 0) Items().SetText("CollectItems.245.2", "");
    // Clearing after the reply leaves just what the submission itself causes.
    Host().Recorder().Clear();
    Lua("lua_Mon4Act_SubmitVote(1, 2, 3, 4, 5)");
    EXPECT_TRUE(Sent(112).empty()) << c.szCase;
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase;
  }
}

TEST_F(LotteryTest, VoteInPhase3KeepsQuietAndAClosedVoteEmptiesTheLottery) {
  SetNow(2021, 6, 25, 21, 0, 0);  // phase 3 of activity 1
  Host().DeliverMessage(112, VoteReply(0, 1, 0, {Mask({1})}));
  EXPECT_TRUE(UiEventTexts(588).empty());
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetActPhase(1)"), 3);
  // Activity 9 has no row, and 255 is the answer for that.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetActPhase(9)"), 255);
  Host().UI().AddControl(UnscrambleText(mon4act_names::kWgtVoteEnter));
  Host().DeliverMessage(112, VoteReply(24635, 1, 0, {}));
  EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtVoteEnter)), 0.0);
  EXPECT_TRUE(Reminders().empty());
  // This reply carries a full winning set, yet the record must come out empty, because the vote
  // reply with error 24635 came before it. The UI is still told by event 589.
  Host().DeliverMessage(112, LotteryReply(1, 5, {Mask({1, 2, 3, 4, 5})}, Mask({1, 2, 3, 4, 5})));
  EXPECT_EQ(UiEventTexts(589).size(), 1u);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryInfo().nSetNum"), 0);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryOpenSec()"), -1);
}

TEST_F(LotteryTest, SetsAreClassedByMatchesAndPrizeWinnersComeFirst) {
  const struct {
    std::vector<std::int64_t> sets;
    std::vector<int> order;  // set * 10 + class
  } cases[] = {
      {{Mask({1, 2, 3, 4, 5}), Mask({1, 2, 10, 11, 12}), Mask({10, 11, 12, 13, 14})}, {11, 24, 30}},
      {{Mask({10, 11, 12, 13, 14}), Mask({1, 2, 3, 10, 11}), Mask({1, 2, 3, 4, 10})}, {32, 23, 10}},
      // Entry 19 has entry 1's value: it matches too.
      {{Mask({19, 2, 10, 11, 12})}, {14}},
  };
  for (const auto& c : cases) {
    Host().DeliverMessage(112, LotteryReply(1, 5, c.sets, Mask({1, 2, 3, 4, 5})));
    EXPECT_EQ(Order(), c.order);
  }
  // These checks read the reply of the last case, whose one set is of class 4 and so takes the
  // fourth amount, 200000.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryInfo().nSetPrize0"), 200000);
  EXPECT_EQ(LuaString("lua_Mon4Act_GetLotteryInfo().szDrawName4"), "物5");
  EXPECT_EQ(LuaString("lua_Mon4Act_GetLotteryInfo().szDrawValue4"), "5");
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryInfo().nSecond4"), 4000);
  // Now - d2 (2021-06-25 20:30) and now - d5.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryOpenSec()"), Seconds(2021, 6, 10, 12) - Seconds(2021, 6, 25, 20, 30));
  // The result is negative while the date is ahead: from June 10 12:00 to June 30 0:00 is 19.5
  // days, so -1684800.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetLotteryEndSec()"), Seconds(2021, 6, 10, 12) - Seconds(2021, 6, 30));
}

TEST_F(LotteryTest, CountsBeyondTheirRoomAreHeldToIt) {
  // A sixth entry in a set is reported and dropped.
  Host().DeliverMessage(112, LotteryReply(1, -3, {Mask({1, 2, 3, 4, 5, 6})}, Mask({1, 2}), 200));
  Lua("l = lua_Mon4Act_GetLotteryInfo()");
  // The reply claims 200 sets and -3 drawn entries; the record holds 5 and 0.
  EXPECT_EQ(LuaNumber("l.nSetNum"), 5);
  EXPECT_EQ(LuaNumber("l.nDrawNum"), 0);
  EXPECT_EQ(LuaString("l.szSetName0_4"), "物5");
  EXPECT_EQ(Asserts(), std::vector<std::string>{"Assert File:Mon4Act Line:906"});
  std::string history = Pack("BhBB", {14, 0, 2, 255});
  // Six complete records are sent, so the 4 expected below comes from the room for records and not
  // from the data running out.
  for (int k = 0; k < 6; ++k) history += Pack("BIIIIIIiiii", {5, Mask({1, 2}), 0, 0, 0, 0, Mask({1, 2, 3, 4, 5}), 9, 9, 9, 9});
  Host().DeliverMessage(112, history);
  Lua("h = lua_Mon4Act_GetHistoryInfo()");
  EXPECT_EQ(LuaNumber("h.nNum"), 4);
  EXPECT_EQ(LuaNumber("h.h0_nSetNum"), 5);
  EXPECT_EQ(LuaNumber("h.h0_nSetClass0"), 4);  // set 1 matches two
  EXPECT_EQ(LuaNumber("h.h1_nSetNum"), 5);
  // Records belong to activities 1, 2, 3 and so on by position, and the third has no row. The "or
  // -1" tells a stored 0 from a missing field.
  EXPECT_EQ(LuaNumber("h.h2_nSetNum or -1"), 0);  // no activity row 3
  EXPECT_EQ(UiEventTexts(590).size(), 1u);
}

TEST_F(LotteryTest, DrawsNeedTheSilverAndGoThroughTheSafeLockZeroed) {
  const struct {
    int nDraws;
    std::int64_t nSilver;
    bool bSent;
    // A draw costs 10000, so 29999 is refused for three and 30000 is enough. Counts outside a
    // byte's 1 to 255 are dropped without a reminder. Read as signed, the last amount would be -1
    // and the draw would be refused.
    bool bRefused;
  } cases[] = {{3, 29999, false, true}, {3, 30000, true, false}, {1, 0, false, true},
               {0, 100000, false, false}, {-1, 100000, false, false}, {256, 100000, false, false},
               {3, 0xFFFFFFFFLL, true, false}};  // silver is unsigned
  for (const auto& c : cases) {
    Items().Set("GetMoney4", c.nSilver);
    Host().Recorder().Clear();
    Lua("lua_Mon4Act_DrawLottery(" + std::to_string(c.nDraws) + ")");
    const std::vector<harness::RecordedCall> guarded = Calls("SafeLock", "SendGuarded");
    EXPECT_EQ(guarded.size(), c.bSent ? 1u : 0u) << c.nDraws << " " << c.nSilver;
    EXPECT_EQ(Reminders() == std::vector<int>{55314}, c.bRefused) << c.nDraws << " " << c.nSilver;
    if (guarded.empty()) continue;
    EXPECT_EQ(guarded[0].Int("kind"), 6);
    EXPECT_EQ(guarded[0].Int("msg"), 112);
    std::string body = Pack("BBB", {14, 5, 3});
    // The whole 256-byte body is compared, so leftover bytes after the three used ones would fail
    // the test.
    body.resize(256, '\0');
    EXPECT_EQ(guarded[0].Bytes("body"), body);
  }
  // The recorder is cleared for each case, so this covers the last one: its draw went through the
  // lock and was not also sent directly.
  EXPECT_TRUE(Sent(112).empty());
}

TEST_F(LotteryTest, ChoiceOnlyBetweenD4AndD5AndTheQueries) {
  Lua("lua_Mon4Act_ChooseLottery(1, 300)");
  EXPECT_EQ(Reminders(), std::vector<int>{55312});
  SetNow(2021, 6, 28, 0, 0, 0);
  Lua("lua_Mon4Act_ChooseLottery(1, 300) lua_Mon4Act_QueryVote() lua_Mon4Act_QueryHistory() lua_Mon4Act_QueryLottery()");
  const std::vector<std::string> sent = Sent(112);
  // The recorder was not cleared, so four messages also prove that the refused choice on June 10
  // sent nothing.
  ASSERT_EQ(sent.size(), 4u);
  // The second argument is cut to one byte: 300 - 256 = 44.
  EXPECT_EQ(sent[0].substr(0, 7), Pack("BBiB", {14, 4, 1, 44}));
  EXPECT_EQ(sent[1].substr(0, 3), Pack("BBB", {14, 1, 0}));
  EXPECT_EQ(sent[2].substr(0, 2), Pack("BB", {14, 2}));
  EXPECT_EQ(sent[3].substr(0, 2), Pack("BB", {14, 3}));
}

}  // namespace
}  // namespace mon4acttest

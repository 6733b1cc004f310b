// Pulse training: pages and stars from the replies, the battle power, the
// animation of a new star, the hole check, taking stars back through the
// safe lock, the script getters and the two gem grids.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/ui/UICallbacks.h"
#include "instances/events/members/PulseTrain.h"
#include "tests/instances/events/members/InProcessHub.h"
#include "tests/support/Records.h"

namespace {
using Entry = std::array<int, 4>;  // point id, stars of kinds 0, 1 and 2

// A page record of 38 bytes; nClaimed replaces the entry count.
std::string PageRecord(int nPage, int nLeft, const std::vector<Entry>& entries, int nHoleOpen = 0, int nHoleValue = 0,
                       int nClaimed = -1) {
  // Byte 0 is the page, 1 the points left, 2 the entry count, 3 to 34 eight entries of four bytes,
  // 35 the hole flag and 36 to 37 the hole value.
  std::string record(38, '\0');
  record[0] = static_cast<char>(nPage);
  record[1] = static_cast<char>(nLeft);
  // Any negative nClaimed means the real count, so a test that wants a negative count on the wire
  // passes the byte itself: 0x80 arrives as -128 in a signed byte.
  record[2] = static_cast<char>(nClaimed >= 0 ? nClaimed : static_cast<int>(entries.size()));
  // The limit of 8 keeps the entries out of byte 35, where the hole flag starts.
  for (std::size_t i = 0; i < entries.size() && i < 8; ++i) {
    for (std::size_t k = 0; k < 4; ++k) record[3 + 4 * i + k] = static_cast<char>(entries[i][k]);
  }
  record[35] = static_cast<char>(nHoleOpen);
  testsupport::Put16(record, 36, nHoleValue);
  return record;
}

class PulseTrainTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // The tables are filled before StartHub so that the members find them from their start on.
    // Points 1 and 3 share attribute 5, which lets the totals be checked across pages.
    harness::CResourceMgr& tables = Host().ResourceMgr();
    // 121: id, name, attribute, values of kinds 0..2.
    auto& points = tables.AddTable(121, 47);
    points.AddRow(testsupport::Pack("bz32bx1iii", {1, "Tianchi", 5, 10, 20, 30}));
    // The semicolon is there on purpose: the star text shows it as a line break, while the item
    // info returns the name unchanged.
    points.AddRow(testsupport::Pack("bz32bx1iii", {2, "Lung;Gate", 7, 1, 2, 3}));
    points.AddRow(testsupport::Pack("bz32bx1iii", {3, "Yongquan", 5, 100, 200, 300}));
    // 122: page, hole attribute, shown value, stars to unlock, kind-0 stars that open the hole.
    auto& pages = tables.AddTable(122, 8);
    pages.AddRow(testsupport::Pack("bbx1HHB", {1, 9, 77, 40, 3}));
    // The threshold 200 does not fit a signed byte. Read as one it would be -56, and any page 2
    // would reach it.
    pages.AddRow(testsupport::Pack("bbx1HHB", {2, 9, 78, 41, 200}));
    // 123: item id, hole-window value, submit-tab value.
    auto& gems = tables.AddTable(123, 7);
    gems.AddRow(testsupport::Pack("iBH", {5001, 4, 300}));
    // This gem is worth 25 in the submit tab and nothing in the hole window, so it shows which of
    // the two columns was read.
    gems.AddRow(testsupport::Pack("iBH", {5002, 0, 25}));
    // 124: selected count, three values.
    auto& undo = tables.AddTable(124, 15);
    // The thousands mark the column and the units the count of chosen stars, so a wrong row or a
    // swapped column is visible in the text fired for a choice.
    for (int n = 0; n <= 7; ++n) undo.AddRow(testsupport::Pack("biix4H", {n, 1000 + n, 2000 + n, 3000 + n}));
    // 92: rows 40 and 39, ten costs each.
    auto& costs = tables.AddTable(92, 42);
    // Column i holds 100 + i in row 40 and 200 + i in row 39, so a cost tells both its row and its
    // column.
    costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {40, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {39, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209}));
    Lua("host.set_answer('Itemwise', 'GetIdName', 'Strength')");
    StartHub();
    // Drops the calls made during the start, so that the tests count just their own.
    Lua("host.clear()");
  }
  CPulseTrain& Pulse() { return *CPulseTrain::GetSingleton(); }
  // A (2700, 15) reply: group, op, data, the result at 10251.
  void Reply(int nGroup, int nOp, const std::string& data, int nResult = 0) {
    // The body has its full size from the beginning and the data replaces as many bytes as it
    // brings, so the result stays at 10251 however short the data is.
    std::string body(10253, '\0');
    body[0] = static_cast<char>(nGroup);
    body[1] = static_cast<char>(nOp);
    body.replace(2, data.size(), data);
    testsupport::Put16(body, 10251, nResult);
    Pulse().OnMiscMsg(Body(body));
  }
  void Query(const std::vector<std::string>& records, int nClaimed = -1) {
    // The count byte precedes the records and can be overstated through nClaimed; the space after
    // the last record sent is zeros.
    std::string data(1, static_cast<char>(nClaimed >= 0 ? nClaimed : static_cast<int>(records.size())));
    for (const std::string& r : records) data += r;
    Reply(58, 1, data);
  }
  std::string Sent15(const std::string& strLua, std::size_t nBytes) { return SentBy(strLua, 15, nBytes); }
  int Power() { return m_pHub->GetPulseTrainBattlePower(); }
  // Runs statements that leave their answer in `result`.
  std::string Run(const std::string& strLua) {
    // Clearing result first makes a script that assigns nothing give "nil" and not the answer of
    // the script before it.
    Lua("result = nil; " + strLua);
    return LuaString("tostring(result)");
  }
  // Time passes in separate updates rather than one long one, so the tests can tell in which frame
  // something happens.
  void Frames(int nCount, int nMs = 200) {
    for (int i = 0; i < nCount; ++i) m_pHub->Update(static_cast<unsigned>(nMs));
  }
};

TEST_F(PulseTrainTest, TheQueryGivesPagesTotalsAndTheBattlePowerAndHoleValuesCountOnTheirPages) {
  // The hole values are divided page by page: 250 / 100 is 2 and 99 / 100 is 0, which gives 12 + 6
  // + 5 + 2 = 25. Adding them first would give 349 / 100 = 3 and a power of 26.
  Query({PageRecord(1, 8, {{1, 3, 1, 0}, {2, 0, 0, 0}}, 1, 250), PageRecord(2, 10, {{3, 0, 2, 5}}, 1, 99)});
  EXPECT_EQ(Power(), 25) << "3 x 4 + 3 x 2 + 5 + 250 / 100 + 99 / 100";
  EXPECT_EQ(UiEventTexts(338).size(), 1u);
  EXPECT_EQ(UiEventTexts(339).size(), 1u);
  // Attribute 5: point 1 gives 3 x 10 + 20, point 3 gives 2 x 200 + 5 x 300; attribute 7 nothing.
  EXPECT_EQ(Run("local n, v = lua_GetAccAttr(0); result = n .. '=' .. v"), "Strength=1950");
  EXPECT_EQ(Run("local n, v = lua_GetAccAttr(1); result = n .. '=' .. v"), "Strength=0");
  EXPECT_EQ(LuaNumber("select('#', lua_GetAccAttr(2))"), 0);
  EXPECT_EQ(LuaNumber("lua_GetPulseTrainActPageNum()"), 2);

  struct Case {
    int nPage, nValue, nPower;
  };
  // The cases build on one another. Page 2 goes from 99 to 199 and gains 1; page 1 drops from 250
  // to 99 and loses 2. Pages 11 and -1 leave the power alone, yet the hole event is fired for them
  // too.
  for (const Case& c : {Case{2, 199, 26}, Case{11, 5000, 26}, Case{1, 99, 24}, Case{-1, 300, 24}}) {
    Lua("host.clear()");
    Reply(58, 5, testsupport::Pack("bh", {c.nPage, c.nValue}));
    EXPECT_EQ(Power(), c.nPower) << c.nPage;
    EXPECT_EQ(UiEventTexts(342).size(), 1u) << c.nPage;
  }
  // An error changes nothing and is shown.
  Lua("host.clear()");
  // The data claims zero pages, so applying it in spite of the error would wipe the stored pages
  // and their power.
  Reply(58, 1, std::string(1, '\0'), 31001);
  EXPECT_EQ(Power(), 24);
  EXPECT_TRUE(UiEventTexts(338).empty());
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 31001);
}

TEST_F(PulseTrainTest, CountsClaimedByARecordAreHeldToItsRoom) {
  struct Case {
    const char* szWhat;
    std::vector<std::string> records;
    int nClaimed;
    int nPages;
    int nStarsOnPage1;
  };
  std::vector<Entry> eight;
  for (int nPoint = 1; nPoint <= 8; ++nPoint) eight.push_back(Entry{nPoint, 1, 0, 0});
  // In the second case the bytes after the eighth entry are 1, 1, 1. Taken as a ninth entry they
  // would be point 1 with one star each of kinds 0 and 1, and the page would show 10 stars instead
  // of 8. A negative count is taken as none, and so is a negative number of stars.
  const Case cases[] = {
      {"127 pages claimed", {PageRecord(1, 3, {{1, 2, 0, 0}})}, 127, 10, 2},
      {"nine entries claimed", {PageRecord(1, 3, eight, 1, 0x0101, 9)}, -1, 1, 8},
      {"127 entries claimed", {PageRecord(1, 3, eight, 0, 0, 127)}, -1, 1, 8},
      {"negative entry count", {PageRecord(1, 3, eight, 0, 0, 0x80)}, -1, 1, 0},
      {"negative pages", {PageRecord(1, 3, eight)}, 0xFF, 0, 0},
      {"negative stars", {PageRecord(1, 3, {{1, -5, 1, 0}})}, -1, 1, 1},
  };
  for (const Case& c : cases) {
    // An empty page 1 is stored first, so that stars of the case before cannot pass for this
    // one's.
    Query({PageRecord(1, 0, {})});
    Query(c.records, c.nClaimed);
    EXPECT_EQ(LuaNumber("lua_GetPulseTrainActPageNum()"), c.nPages) << c.szWhat;
    EXPECT_EQ(LuaNumber("lua_GetPulseTrainStarNum(1)"), c.nStarsOnPage1) << c.szWhat;
  }
  // Records of pages 0, 11 and -1 are kept under their numbers; their holes never count.
  Query({PageRecord(1, 0, {}), PageRecord(0, 0, {{1, 1, 0, 0}}, 1, 900), PageRecord(11, 0, {}, 1, 900),
         PageRecord(-1, 0, {}, 1, 900)});
  // The single star of kind 0 on page 0 gives 4. Each of the three open holes would have added 900
  // / 100 = 9.
  EXPECT_EQ(Power(), 4);
}

TEST_F(PulseTrainTest, TrainingAnimatesTheNewStarAndShowsItWhenTheAnimationEnds) {
  Query({PageRecord(1, 8, {{1, 3, 1, 0}})});
  // The request is the group 58 (0x3a), the operation 2 and the page.
  EXPECT_EQ(Sent15("lua_TrainPulse(1)", 3), std::string("\x3a\x02\x01", 3));
  for (const char* szBad : {"lua_TrainPulse(0)", "lua_TrainPulse(11)", "lua_TrainPulse(-1)", "lua_TrainPulse()"}) {
    EXPECT_EQ(Sent15(szBad, 3), "") << szBad;
  }

  Lua("host.clear()");
  // The second number of point 1 rises from 1 to 2, and this difference to the stored page is what
  // starts the animation.
  Reply(58, 2, PageRecord(1, 7, {{1, 3, 2, 0}}));
  EXPECT_EQ(UiEventTexts(341), std::vector<std::string>{"-1"});
  EXPECT_EQ(LuaNumber("lua_GetPulseTrainStarNum(1)"), 4) << "shown when the animation ends";
  // 200 ms frames: the point's effect in the 3rd, the total in the 8th, the page after the 10th.
  std::vector<std::string> seen;
  // The calls are cleared before each frame so that an event can be tied to its frame number. At
  // 200 ms a frame, the three marks lie at 600, 1600 and 2000 ms.
  for (int nFrame = 1; nFrame <= 11; ++nFrame) {
    Lua("host.clear()");
    Frames(1);
    for (const std::string& text : UiEventTexts(341)) seen.push_back(std::to_string(nFrame) + ":" + text);
    if (!UiEventTexts(338).empty()) seen.push_back(std::to_string(nFrame) + ":page");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3:0", "8:-2,0,5", "10:page"}));
  EXPECT_EQ(LuaNumber("lua_GetPulseTrainStarNum(1)"), 5);
  // The power now counts three stars of kind 0 at 4 and two of kind 1 at 2, 16 in all.
  EXPECT_EQ(Power(), 3 * 4 + 2 * 2);

  // Two stars quickly: the second reply is compared with the first one's copy.
  Lua("host.clear()");
  Reply(58, 2, PageRecord(1, 6, {{1, 3, 3, 0}}));
  // Two frames, 400 ms, end before the first animation's effect at 600 ms, so the second reply
  // arrives while the first is still running.
  Frames(2);
  Reply(58, 2, PageRecord(1, 5, {{1, 3, 3, 1}}));
  EXPECT_EQ(UiEventTexts(341), (std::vector<std::string>{"-1", "-1"}));
  Frames(12);
  // Each reply brings one star, with totals of 6 and then 7. Compared with the page still shown,
  // the second reply would have brought two.
  EXPECT_EQ(UiEventTexts(341), (std::vector<std::string>{"-1", "-1", "0", "0", "-2,0,6", "-2,0,7"}));
  EXPECT_EQ(LuaNumber("lua_GetPulseTrainStarNum(1)"), 7);

  // A training without a new star still spends the point: the page shows it
  // at once, or at the end of the page's running animation.
  Reply(58, 2, PageRecord(1, 4, {{1, 3, 3, 1}}));
  EXPECT_EQ(LuaNumber("lua_GetPulseLeftPoints(1)"), 4);
  Reply(58, 2, PageRecord(1, 3, {{1, 4, 3, 1}}));
  Reply(58, 2, PageRecord(1, 2, {{1, 4, 3, 1}}));
  // The reply with 3 points left started an animation, so neither it nor the one with 2 shows yet;
  // after the 11 frames the later record is the one that stands.
  EXPECT_EQ(LuaNumber("lua_GetPulseLeftPoints(1)"), 4);
  Frames(11);
  EXPECT_EQ(LuaNumber("lua_GetPulseLeftPoints(1)"), 2);
  EXPECT_EQ(LuaNumber("lua_GetPulseTrainStarNum(1)"), 8);
}

TEST_F(PulseTrainTest, AClosedHoleWithEnoughStarsOfTheFirstKindIsOpenedOncePerRecord) {
  struct Case {
    const char* szWhat;
    std::string record;
    bool bOpens;
  };
  // Page 1 needs three stars of kind 0. The first case has 2 + 1 spread over two points; the
  // second has 2, and its ten stars of the other kinds do not help. Page 3 has no row, and page 2
  // asks for 200.
  const Case cases[] = {
      {"threshold reached", PageRecord(1, 0, {{1, 2, 0, 0}, {2, 1, 5, 5}}), true},
      {"one short", PageRecord(1, 0, {{1, 2, 0, 0}, {2, 0, 5, 5}}), false},
      {"already open", PageRecord(1, 0, {{1, 9, 0, 0}}, 1, 10), false},
      {"page without a row", PageRecord(3, 0, {{1, 9, 0, 0}}), false},
      {"another page's threshold", PageRecord(2, 0, {{1, 9, 0, 0}}), false},
  };
  for (const Case& c : cases) {
    for (int nOp : {1, 2, 3, 4}) {
      // Requests are counted as a difference because nothing clears the recorded calls between the
      // operations.
      const std::size_t nBefore = RequestCalls("LoginMgr", "SendMsg", 15).size();
      // A query carries a count byte before its records; the other three replies carry the bare
      // record.
      if (nOp == 1) {
        Query({c.record});
      } else {
        Reply(58, nOp, c.record);
      }
      const std::size_t nSent = RequestCalls("LoginMgr", "SendMsg", 15).size() - nBefore;
      // The query and a training check the hole; un-activation and hole replies only store.
      EXPECT_EQ(nSent, c.bOpens && nOp <= 2 ? 1u : 0u) << c.szWhat << " op " << nOp;
      if (nSent == 1) {
        EXPECT_EQ(LuaString("host.call('LoginMgr', 'GetMsgBuffer'):sub(1, 3)"), std::string("\x3a\x04\x01", 3));
      }
    }
  }
}

TEST_F(PulseTrainTest, StarsAreTakenBackOnlyOnThePageTheyWereChosenOnAndThroughTheSafeLock) {
  // Choices go by position over the page's stars: 0 and 1 are point 1's stars of kinds 0 and 2,
  // and 2 and 3 are point 2's. Page 1 so has four stars in all, and page 2 has nine.
  Query({PageRecord(1, 0, {{1, 1, 0, 1}, {2, 2, 0, 0}}), PageRecord(2, 0, {{3, 9, 0, 0}})});
  Lua("lua_SetPulseTrainCurPage(1); host.clear()");
  Lua("lua_SetPulseTrainUnActItem(0, 0, 1); lua_SetPulseTrainUnActItem(0, 1, 1)");
  EXPECT_EQ(UiEventTexts(340), (std::vector<std::string>{"1,2001,3001,1001", "1,2002,3002,1002"}));
  // Positions that name no star of the page are ignored.
  Lua("lua_SetPulseTrainUnActItem(0, 4, 1); lua_SetPulseTrainUnActItem(0, 12, 1); lua_SetPulseTrainUnActItem(0, -3, 1)");
  // The number returned is the stars that are not chosen: 4 - 2 here, 9 - 7 on page 2 below, and
  // all 4 once the choice is dropped.
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 2);
  Lua("host.clear(); lua_UnActivePulseTrain()");
  auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 50);
  EXPECT_EQ(guarded[0].Int("msg"), 15);
  // The two stars of point 1 (kinds 0 and 2) make one entry.
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 8), std::string("\x3a\x03\x01\x01\x01\x01\x00\x01", 8));
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
  // The request is handed to the lock, and its refusal is the end of it: nothing is recorded as
  // sent. The lock is set to pass again afterwards for the rest of the test.
  Lua("host.set_safe_lock{kind=50, check='refuse'}; host.clear(); lua_UnActivePulseTrain()");
  EXPECT_EQ(Calls("SafeLock", "Refused").size(), 1u);
  EXPECT_TRUE(Calls("SafeLock", "Sent").empty());
  Lua("host.set_safe_lock{kind=50, check='pass'}");

  // All of a page's stars, or none: refused.
  Lua("lua_SetPulseTrainUnActItem(0, 2, 1); lua_SetPulseTrainUnActItem(0, 3, 1); host.clear(); lua_UnActivePulseTrain()");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"无效操作"});
  // The pair -1, -1 drops the whole choice.
  Lua("lua_SetPulseTrainUnActItem(0, -1, -1); host.clear(); lua_UnActivePulseTrain()");
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty()) << "nothing chosen";

  // Seven at most.
  Lua("lua_SetPulseTrainCurPage(2); for i = 0, 7 do lua_SetPulseTrainUnActItem(0, i, 1) end");
  // Eight of the nine stars are asked for and the eighth is refused with this text. The list goes
  // back to the last clear, so it also shows that the attempt with nothing chosen gave no text.
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"每次回退操作最多保留7项"});
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 2);
  // A page change drops the choice: page 1's stars are never taken back with page 2's flags.
  Lua("lua_SetPulseTrainCurPage(1); host.clear(); lua_UnActivePulseTrain()");
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 4);
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // Asking whether page 1 is active also makes it the current page, and that too drops the choice
  // just made on page 2.
  Lua("lua_SetPulseTrainCurPage(2); lua_SetPulseTrainUnActItem(0, 0, 1); lua_IsPulseTrainPageAct(1)");
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 4);

  // The reply clears the choice.
  Lua("lua_SetPulseTrainUnActItem(0, 0, 1)");
  // The reply leaves three stars on the page, one of point 1 and two of point 2. With the choice
  // gone all three are counted as not chosen.
  Reply(58, 3, PageRecord(1, 1, {{1, 0, 0, 1}, {2, 2, 0, 0}}));
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 3);
}

TEST_F(PulseTrainTest, ScriptGettersReadStoredPagesAndNeverMakeOne) {
  Query({PageRecord(1, 10, {{1, 1, 0, 0}, {2, 0, 1, 0}}, 1, 250), PageRecord(2, 4, {{3, 0, 0, 1}})});
  struct Case {
    const char* szLua;
    const char* szResult;
  };
  // Setting the page clamps it to 1..10, whereas the activity question stores 15 as it is. The
  // costs agree with column ten minus the points left: page 1 with 10 left reads column 0, page 2
  // with 4 left column 6. A second argument of -1 counts stars over the whole page, so star 1 is
  // point 2's; otherwise the count stays within that point.
  const Case cases[] = {
      {"lua_SetPulseTrainCurPage(0); result = lua_GetPulseTrainCurPage()", "1"},
      {"lua_SetPulseTrainCurPage(15); result = lua_GetPulseTrainCurPage()", "10"},
      {"result = tostring(lua_IsPulseTrainPageAct(15)) .. lua_GetPulseTrainCurPage()", "false15"},
      {"result = tostring(lua_IsPulseTrainPageAct(2))", "true"},
      {"result = table.concat({lua_GetPulseTrainCost(1)}, ',')", "100,200"},
      {"result = table.concat({lua_GetPulseTrainCost(-4)}, ',')", "100,200"},
      {"result = table.concat({lua_GetPulseTrainCost(2)}, ',')", "106,206"},
      {"result = table.concat({lua_GetPulseTrainCost(12)}, ',')", "0,0"},
      {"result = table.concat({lua_GetPulseTrainItemInfo(1, 1)}, ',')", "Lung;Gate,1,Strength,2,0"},
      {"result = select('#', lua_GetPulseTrainItemInfo(1, 2))", "0"},
      {"result = table.concat({lua_GetPulseTrainStar(1, -1, 1)}, '|')", "1|/C30Lung\nGate\n/C00Strength     +/C31" "2/C00"},
      {"result = table.concat({lua_GetPulseTrainStar(1, 1, 0)}, '|')", "0|/C30Tianchi\n/C00Strength     +/C3110/C00"},
      {"result = table.concat({lua_GetPulseTrainStar(1, 1, 1)}, '|')", "-1|"},
      {"result = table.concat({lua_GetPulseTrainStar(1, -1)}, '|')", "-1|"},
      {"result = lua_GetPulseTrainLimitTips(1)", "开启条件\n  当前重天的功力全部分配\n  累积获得星数： /P080    40颗"},
      {"result = lua_GetPulseTrainLimitTips(5)", " "},
      {"result = table.concat({lua_PulseAttackAttr(1)}, ',')", "Strength,250"},
      {"result = table.concat({lua_PulseAttackAttr(15)}, ',')", "Strength,0"},
      {"result = lua_GetPulseTrainStarNum(15) .. lua_GetPulseLeftPoints(15) .. lua_GetPulseTrainStarNum()", "000"},
      {"lua_SetPulseTrainCurPage(1); local t = {lua_GetPulseSlotInfo()}; result = table.concat({tostring(t[1]), t[2], t[3], t[4], t[5], t[6]}, ',')",
       "true,Strength,250,77,0,3"},
  };
  // The cases share one current page and run in this order, so a case that reads it must set it
  // itself.
  for (const Case& c : cases) EXPECT_EQ(Run(c.szLua), c.szResult) << c.szLua;
  // The unclamped current page goes into no request.
  Lua("lua_IsPulseTrainPageAct(15); lua_SetPulseTrainUnActItem(0, 0, 1)");
  EXPECT_EQ(Sent15("lua_SubmitPulseCard(1)", 1), "");
  Lua("host.clear(); lua_UnActivePulseTrain()");
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // Reading pages 15 and 5 made no page: their stars add nothing and the power is unchanged.
  EXPECT_EQ(Power(), 4 + 2 + 1 + 2);
  // Called without arguments, the item getter sends the page query, group 58 and operation 1.
  EXPECT_EQ(Sent15("lua_GetPulseTrainItemInfo()", 2), std::string("\x3a\x01", 2));
}

TEST_F(PulseTrainTest, GemsDraggedFromTheBagAreSubmittedAndComeBack) {
  Query({PageRecord(1, 0, {})});
  Lua("host.add_container(1, 0, 40); host.add_container(36, 0, 40); host.add_container(35, 0, 40)");
  Lua("host.put_item{container=1, index=5, id=5001, count=3}; host.put_item{container=1, index=6, id=7000, count=1}");
  Lua("host.put_item{container=1, index=8, id=5002, count=2}");
  // Returns the handler's own answer: 1 when the drop was taken care of, even if no gem was
  // placed, and 0 when it was not.
  auto drop = [&](int nContainer, int nCell) {
    stCellRef record;
    record.nContainer = nContainer;
    record.nIndex = nCell;
    return Pulse().OnItemDrop(&record, 0, 0, 0);
  };
  EXPECT_EQ(drop(1, 5), 0) << "no grid open";
  // These style bits make the submit tab count as open; the same drop returned 0 before they were
  // set.
  Lua("host.set_control_style('UI.gameui.PulseTrain', 0x80); host.set_control_style('UI.gameui.PulseTrain.tabSubmit', 0x10)");
  Lua("host.clear()");
  EXPECT_EQ(drop(1, 5), 1);
  EXPECT_EQ(Run("local i = host.item(36, 0); result = i.id .. ',' .. i.count .. ',' .. i.kind"), "5001,3,0");
  // The cell in container 36 refers to the bag item and does not move it: the item stays in the
  // bag with all 3 of its stack marked as referenced.
  EXPECT_EQ(LuaNumber("host.item(1, 5).refs"), 3);
  // Three gems at 300 in the submit tab make 900.
  EXPECT_EQ(UiEventTexts(340), std::vector<std::string>{"2,900"});
  struct Case {
    int nCell;
    int nReminder;  // 0: none
  };
  // Cell 5 is already placed and is passed over silently. The item in cell 6 has no row in the gem
  // table, and cell 7 is empty.
  for (const Case& c : {Case{5, 0}, Case{6, 21052}, Case{7, 21053}}) {
    Lua("host.clear()");
    EXPECT_EQ(drop(1, c.nCell), 1) << c.nCell;
    const auto reminders = Calls("RemindSystem", "ShowRemind");
    EXPECT_EQ(reminders.size(), c.nReminder != 0 ? 1u : 0u) << c.nCell;
    if (!reminders.empty()) {
      EXPECT_EQ(reminders[0].Int("id"), c.nReminder) << c.nCell;
    }
    EXPECT_EQ(LuaNumber("host.item(36, 1) and 1 or 0"), 0) << c.nCell;
  }

  Lua("host.clear()");
  // After 56, 2 and the count come four bytes per gem: container 1, 0xff, cell 5 and count 3. Room
  // for thirty gems takes 3 + 30 * 4 = 123 bytes, and one last byte makes 124.
  EXPECT_EQ(SentBy("lua_SubmitPulseCard(0)", 15, 124).substr(0, 7), std::string("\x38\x02\x01\x01\xff\x05\x03", 7));
  EXPECT_EQ(LuaString("host.call('LoginMgr', 'GetMsgBuffer'):sub(124, 124)"), std::string(1, '\0'));
  // The reply empties both grids.
  Lua("host.clear()");
  Reply(56, 0, "");
  std::vector<std::string> cleared;
  for (const auto& call : Calls("Itemwise", "ClearRefCells")) {
    cleared.push_back(std::to_string(call.Int("container")) + "/" + std::to_string(call.Int("index")));
  }
  // The index -1 stands for the whole container, and the submit tab's container is cleared before
  // the hole window's.
  EXPECT_EQ(cleared, (std::vector<std::string>{"36/-1", "35/-1"}));
  EXPECT_EQ(UiEventTexts(342).size(), 1u);

  // The hole window counts the other value; a gem worth nothing there is refused.
  Lua("host.set_control_style('UI.gameui.PulseTrain', 0); host.set_control_style('UI.gameui.PulseTrainSubmit', 0x80)");
  Lua("host.clear()");
  // Cell 8 holds gem 5002, which the submit tab would take at 25 each.
  drop(1, 8);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 21052);
  EXPECT_EQ(Sent15("lua_SubmitPulseCard(1)", 1), "");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"请放入宝石材料后再提交"});
  // Dragged out of the hole window: the cell is cleared and the window refreshed.
  Lua("host.clear()");
  // Container 35 is the hole window's grid, so this drop means taking a gem out. Container 2
  // belongs to neither grid and is left to others.
  EXPECT_EQ(drop(35, 4), 1);
  ASSERT_EQ(Calls("Itemwise", "ClearRefCells").size(), 1u);
  EXPECT_EQ(Calls("Itemwise", "ClearRefCells")[0].Int("index"), 4);
  EXPECT_EQ(UiEventTexts(342).size(), 1u);
  EXPECT_EQ(drop(2, 0), 0);

  // Thirty cells fit a submission; the thirty-first gem is not placed.
  Lua("host.set_control_style('UI.gameui.PulseTrainSubmit', 0); host.set_control_style('UI.gameui.PulseTrain', 0x80)");
  Lua("host.add_container(36, 0, 40); for i = 10, 39 do host.put_item{container=1, index=i, id=5001, count=1} end");
  // Adding container 1 again and filling all forty cells gives the loop below 31 different gems; a
  // repeated one would be passed over and would not reach the limit.
  Lua("host.add_container(1, 0, 40); for i = 0, 39 do host.put_item{container=1, index=i, id=5001, count=1} end");
  for (int i = 0; i < 31; ++i) drop(1, i);
  EXPECT_EQ(LuaNumber("host.item(36, 29) and 1 or 0"), 1);
  EXPECT_EQ(LuaNumber("host.item(36, 30) and 1 or 0"), 0);
  // The count byte is 0x1e, thirty, in line with the last filled cell being 29.
  EXPECT_EQ(SentBy("lua_SubmitPulseCard(0)", 15, 3).substr(2, 1), std::string(1, '\x1e'));
}

TEST_F(PulseTrainTest, ThePointTooltipListsTheStarValues) {
  stTooltipRecord tip;
  tip.nContainer = 1688;
  tip.nIndex = 0;
  // No page was queried in this test: the text comes from the point table alone and shows the
  // value of one star of each kind, not a total.
  EXPECT_EQ(Pulse().OnWidgetTip(&tip, 0, 0, 0), 1);
  EXPECT_STREQ(tip.szText, "Tianchi:Strength\n/P080    +/C3110/C00\n/P081    +/C3120/C00\n/P082    +/C3130/C00");
  // Rows outside the table are still answered with 1, and the text stays empty.
  for (int nIndex : {7, 8, -1}) {
    stTooltipRecord other;
    other.nContainer = 1688;
    other.nIndex = nIndex;
    EXPECT_EQ(Pulse().OnWidgetTip(&other, 0, 0, 0), 1) << nIndex;
    EXPECT_STREQ(other.szText, "") << nIndex;
  }
  tip.nContainer = 1689;
  EXPECT_EQ(Pulse().OnWidgetTip(&tip, 0, 0, 0), 0);
}

}  // namespace

// The brick dig, the pray tree, the recharge draw and the first-day draw
// with the real item logic: every request's bytes and its path (plain or
// through the safe lock), the replies with their bad counts, the wheel
// fill, the auto-dig's one dig per reply, and the reel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "host/core/Module.h"
#include "tests/instances/events/DrawsHost.h"

namespace {

// Ties the fixtures, the replies and the checks together: the tables and server messages name a
// prize by its id, while the tests recognise it by the two digits of its name in tooltips and
// event texts. A reply that awards kFirstPrize + 5 must therefore surface as "<05>".
constexpr int kFirstPrize = 2030001;  // prizes 2030001.. are named "<nn>"

std::string PrizeItems(int n) {
  std::string strRecords;
  for (int i = 0; i < n; ++i) {
    // Adding 100 and dropping the first digit pads to two digits: i = 5 gives "105", then "05".
    // This holds for i below 100; at 100 the text is "200" and the name "00" would repeat. The
    // fixed width matters because WheelNames matches exactly two digits.
    const std::string strNumber = std::to_string(100 + i).substr(1);
    strRecords += eventstest::DrawsHostTest::Item(kFirstPrize + i, "<" + strNumber + ">");
  }
  return strRecords;
}

// Shared base for the brick, recharge and first-day tests, and through PrayTest for the pray tree.
// Its helpers pack server replies for delivery and cut the recorded requests down to the bytes
// under test. Recorded calls pile up until host.clear(), so a test clears just before the action
// whose calls it counts.
class DrawsTest : public eventstest::DrawsHostTest {
 protected:
  std::string Fixtures() const override {
    // The packed formats must add up to row_size: 'h' and ten 'i' make 2 + 40 = 42, and 'BBz16z16'
    // makes 34. The ticket's use_skill 777 is the number the first-day test puts in its notice,
    // and gid 777000 is the player the ranking test looks for.
    return GeneralItems(PrizeItems(40) +
                        "host.item_record('general', {id = 2039999, class = 51, use_skill = 777, name = 'Ticket'}),") +
           "host.add_table{type = 92, row_size = 42, format = 'hiiiiiiiiii', rows = {{42, 2030001, 2030002, 2030003, 0, 0, 0, 0, 0, 0, "
           "0}, {41, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}}\n"
           "host.add_table{type = 89, row_size = 34, format = 'BBz16z16', rows = {{1, 2, 'East', 'Lake'}}}\n"
           "host.set_actor{gid = 777000}\n";
  }
  // Keeps the first nBytes of each body, so a test compares the meaningful head of a request and
  // ignores what follows. The result has one entry per request, so comparing it with a one-element
  // vector also proves that nothing was sent twice.
  std::vector<std::string> Bodies(int nMsgNo, std::size_t nBytes) const {
    std::vector<std::string> bodies;
    for (const std::string& body : RequestBodies("LoginMgr", "SendMsg", nMsgNo)) bodies.push_back(body.substr(0, nBytes));
    return bodies;
  }
  // Builds the string byte by byte because request bodies contain zeros, at which a plain literal
  // would end. Values above 127, such as 136, keep their bit pattern through the cast.
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
  }
  // A brick info reply: mask, points, silver and gold hammers, claimed flags, free flags.
  void BrickInfo(int nMask, int nSilver, int nGold, int nFree = 0) {
    // The second value (0) is the error code and the fourth (1) marks the reply as board info;
    // DigResult uses 2 there. Bit n of the mask stands for the dug cell n.
    Lua("host.deliver(112, host.pack('bhHBliBiBBiBiB', 4, 0, 136, 1, " + std::to_string(nMask) + ", 50, 1, " +
        std::to_string(nSilver) + ", 0, 2, " + std::to_string(nGold) + ", 3, 0, " + std::to_string(nFree) + "))");
  }
  // The reply to one dig: the hammer used, how many of that kind remain, and the mask after the
  // dig. A mask of 0 here means the board was completed, not that it is untouched.
  void DigResult(int nHammer, int nCount, int nMask) {
    Lua("host.deliver(112, host.pack('bhHBBili', 4, 0, 136, 2, " + std::to_string(nHammer) + ", " +
        std::to_string(nCount) + ", " + std::to_string(nMask) + ", 60))");
  }
  // The dig requests' cells, in order.
  std::vector<int> DugCells() const {
    std::vector<int> cells;
    for (const std::string& body : RequestBodies("LoginMgr", "SendMsg", 112)) {
      // Byte 3 tells the requests of message 112 apart: 1 asks for the info, 2 digs, 3 gets
      // hammers. In a dig, byte 4 is the hammer and byte 5 the cell. The explicit length 4 is
      // needed because the prefix holds a zero byte.
      if (body.size() > 5 && body.substr(0, 4) == std::string("\x02\x88\x00\x02", 4)) cells.push_back(body[5]);
    }
    return cells;
  }
};

TEST_F(DrawsTest, BrickAutoDigSendsOneDigPerReplyAndStopsOnAnErrorOrTheLastCell) {
  // Taken before the dialog is first shown, so the later checks measure what the dialog itself
  // loads and frees, whatever else holds images.
  const double dImages = LuaNumber("host.images().live");
  Lua("host.clear(); lua_OnShowBrickDigDlg(1)");
  EXPECT_EQ(Bodies(112, 4), std::vector<std::string>{std::string("\x02\x88\x00\x01", 4)});
  // Opening the dialog also asks for the prestige, through message 15; the reply begins with the
  // same bytes 31 and 1 and decides on the free hammers.
  EXPECT_EQ(Bodies(15, 2), std::vector<std::string>{"\x1f\x01"});
  EXPECT_EQ(UiEventTexts(635), std::vector<std::string>{"0,10"});
  Lua("lua_OnShowBrickDigDlg(1)");
  EXPECT_EQ(LuaNumber("host.images().live"), dImages + 6) << "the pictures are loaded once";
  Lua("lua_OnShowBrickDigDlg(0)");
  EXPECT_EQ(LuaNumber("host.images().live"), dImages);
  Lua("lua_OnShowBrickDigDlg(1)");

  BrickInfo(0, 3, 0);
  // No hammer is chosen yet, so the dig ends in a text. Choosing gold (2) with a gold count of 0
  // gives the other text; choosing silver (1) then lets the dig through.
  Lua("host.clear(); lua_DoDig(10, 10)");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"请选择一个锤子！"});
  Lua("host.clear(); lua_DoBrickOp(2); lua_DoDig(10, 10)");
  EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"金锤子个数不足！"});
  // Cells are 47 x 32 (the 32 x 32 brick and its gap): a point in the gap digs nothing.
  Lua("host.clear(); lua_DoBrickOp(1); lua_DoDig(44, 10); lua_DoDig(-1, 3); lua_DoDig(10, 10)");
  // One entry proves both refusals. x = 44 lies past the 32 pixels of the brick but within the 47
  // of the cell. x = -1 needs its own check, since integer division truncates -1 / 47 to 0 and
  // would name cell 0.
  EXPECT_EQ(DugCells(), std::vector<int>{0});
  EXPECT_EQ(RequestBodies("LoginMgr", "SendMsg", 112).back().substr(0, 6), Bytes({2, 136, 0, 2, 1, 0}));

  // Operation 0 starts the auto-dig and sends its first dig at once; each later dig waits for the
  // reply to the one before.
  Lua("host.clear(); lua_DoBrickOp(0)");
  EXPECT_EQ(DugCells(), std::vector<int>{0});
  const int cells[] = {0, 4, 8, 12, 13, 14};
  int nMask = 0;
  for (int nCell : cells) {
    nMask |= 1 << nCell;
    Lua("host.clear()");
    DigResult(1, 3, nMask);
    // The board has four cells to a row, so + 4 goes down a row and + 1 goes right. The path runs
    // down the first column (0, 4, 8, 12) and then along the bottom row (13, 14, 15).
    const int nNext = nCell < 12 ? nCell + 4 : nCell + 1;
    EXPECT_EQ(DugCells(), std::vector<int>{nNext}) << "after " << nCell;
  }
  Lua("host.clear()");
  // Three hammers are still left here, so the end comes from bit 15 in the mask and not from a
  // lack of hammers.
  DigResult(1, 3, nMask | 1 << 15);
  EXPECT_TRUE(DugCells().empty()) << "the dig of cell 15 ended the auto-dig";

  // An error reply digs nothing more; -1 counts as success.
  BrickInfo(1, 3, 0);
  Lua("host.clear(); lua_DoBrickOp(1); lua_DoBrickOp(0)");
  EXPECT_EQ(DugCells(), std::vector<int>{4});
  // The error reply stops after the operation byte: with a code such as 2511 there is no hammer,
  // count or mask to read.
  Lua("host.clear(); host.deliver(112, host.pack('bhHB', 4, 2511, 136, 2))");
  EXPECT_TRUE(DugCells().empty());
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  // Mask 17 is cells 0 and 4. The missing reminder is what shows that code -1 is not treated as an
  // error.
  Lua("host.clear(); host.deliver(112, host.pack('bhHBBili', 4, -1, 136, 2, 1, 0, 17, 60))");
  EXPECT_TRUE(DugCells().empty()) << "no hammer left";
  EXPECT_TRUE(Calls("RemindSystem", "ShowRemind").empty());
}

TEST_F(DrawsTest, BrickFarthestCellsCompletionAndTheBoard) {
  struct Case {
    int nMask;
    int nDug;  // -1: nothing sent
  };
  // With mask 0 the dig starts at cell 0. Cells 1 and 4 dug open 2, 5 and 8, and 8 is taken; cells
  // 3 and 6 dug open 7 and 10 among others, and 10 is taken. Once bit 15 is set there is nothing
  // left to send, even though the other cells are undug.
  const Case cases[] = {{0, 0}, {(1 << 1) | (1 << 4), 8}, {1 << 15, -1}, {(1 << 3) | (1 << 6), 10}};
  Lua("lua_OnShowBrickDigDlg(1); lua_DoBrickOp(1)");
  for (const Case& c : cases) {
    BrickInfo(c.nMask, 5, 0);
    Lua("host.clear(); lua_DoBrickOp(0)");
    EXPECT_EQ(DugCells(), c.nDug < 0 ? std::vector<int>{} : std::vector<int>{c.nDug}) << c.nMask;
    Lua("lua_DoBrickOp(1)");
  }
  // Cells 0 and 1 dug: 2, 4 and 5 available; 15 the last brick.
  BrickInfo(3, 5, 0);
  Lua("host.clear(); host.draw_cell(1944, 0, 100, 100, 200, 130)");
  std::vector<std::string> drawn;
  for (const auto& call : Calls("Image", "Draw")) {
    const std::string strSource = call.Text("source");
    // Keeps the file name after the last backslash. Without a backslash rfind gives npos, and npos
    // + 1 wraps to 0, which keeps the whole text.
    drawn.push_back(strSource.substr(strSource.rfind('\\') + 1));
  }
  // Must be an ASSERT: the comparison below builds a range of 16 elements, which would run past
  // the end of a shorter vector.
  ASSERT_GE(drawn.size(), 16u);
  // Listed in cell order, four to a line. Cell 3 stays a plain brick because neither dug cell
  // touches it, and cell 15 has its own picture while still undug.
  const std::vector<std::string> board = {"digged.gsa", "digged.gsa", "available.gsa", "brick.gsa",
                                          "available.gsa", "available.gsa", "brick.gsa", "brick.gsa",
                                          "brick.gsa", "brick.gsa", "brick.gsa", "brick.gsa",
                                          "brick.gsa", "brick.gsa", "brick.gsa", "last.gsa"};
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 16), board);

  // A completed board: effect 60 at once, 61 after 500 ms, cleared 1500 ms later.
  Lua("host.clear()");
  DigResult(1, 4, 0);
  ASSERT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect")[0].Text("file"), "TX60_31184.eff");
  // The delay must be exceeded, not just reached: at exactly 500 ms the second effect is still
  // absent, and the next millisecond brings it. The 1501 ms further down passes the second delay
  // in the same way.
  Lua("host.clear(); lua_DoDig(10, 10); host.frame(500)");
  EXPECT_TRUE(DugCells().empty()) << "no dig while the board celebrates";
  EXPECT_TRUE(Calls("EffectMgr", "CreateEffect").empty());
  Lua("host.frame(1)");
  ASSERT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect")[0].Text("file"), "TX61_31184.eff");
  Lua("host.frame(1501); host.clear(); lua_DoDig(10, 10)");
  EXPECT_EQ(DugCells(), std::vector<int>{0});
}

TEST_F(DrawsTest, BrickHammersAreBoughtOnlyThroughTheSafeLockAndFreeOnesByPrestige) {
  // Just the first and last calls may send. Hammer 7 does not exist, a count of 0 buys nothing,
  // and 300 does not fit the count byte, where it would turn into 44. Operation 3 buys a single
  // silver hammer.
  Lua("host.clear(); lua_BuyBrickTools(2, 3); lua_BuyBrickTools(7, 1); lua_BuyBrickTools(1, 0); "
      "lua_BuyBrickTools(1, 300); lua_DoBrickOp(3)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 2u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 112);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 7), Bytes({2, 136, 0, 3, 2, 2, 3}));
  EXPECT_EQ(guarded[1].Bytes("body").substr(0, 7), Bytes({2, 136, 0, 3, 1, 2, 1}));
  EXPECT_TRUE(RequestBodies("LoginMgr", "SendMsg", 112).empty());
  // Without the safe lock module a purchase must be dropped, not sent by the plain path. The
  // module is removed while the host is stopped, and the services are restored the same way for
  // the cases that follow.
  Lua("host.stop(); host.remove_module('SafeLock'); host.start(); host.clear(); lua_BuyBrickTools(2, 3)");
  EXPECT_TRUE(RequestBodies("LoginMgr", "SendMsg", 112).empty()) << "never plainly";
  Lua("host.stop(); host.restore_services(); host.start()");

  struct Case {
    int nPrestige, nFree;
    const char* szText;  // null: the free request goes
  };
  // Two thresholds are tested: 30 while no free hammer is taken, and 50 once flag 1 is set. So a
  // prestige of 35 is enough in the third case but not in the second.
  const Case cases[] = {{29, 0, "您的威望值不足30，不能领取免费锤子"},
                        {35, 1, "您的威望值不足50，不能领取免费锤子"},
                        {35, 0, nullptr},
                        {55, 2, nullptr}};
  for (const Case& c : cases) {
    BrickInfo(0, 0, 0, c.nFree == 2 ? 2 : c.nFree);
    // The prestige is an unsigned 16-bit value at offset 160: two leading bytes and 158 skipped
    // ones. It is delivered before host.clear() so that just the calls of operation 5 are counted.
    Lua("host.deliver(15, host.pack('BBx158H', 31, 1, " + std::to_string(c.nPrestige) + ")); host.clear(); lua_DoBrickOp(5)");
    if (c.szText != nullptr) {
      EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{c.szText}) << c.nPrestige;
    } else {
      // Byte 5 tells the two ways of getting a hammer apart: 1 for a free one, 2 for a bought one.
      // The free request costs nothing and goes out plainly.
      EXPECT_EQ(Bodies(112, 7), std::vector<std::string>{Bytes({2, 136, 0, 3, 1, 1, 1})}) << c.nPrestige;
    }
  }
}

TEST_F(DrawsTest, BrickRankingsKeepTenRowsAndThePlayersLastPlace) {
  std::string strRows;
  // The player's gid is put in rows 2 and 6, and the expected place is 7: a later match replaces
  // an earlier one, and places count from 1. The reply claims 200 rows but carries ten.
  for (int i = 0; i < 10; ++i) {
    strRows += " .. host.pack('lz32i', " + std::string(i == 2 || i == 6 ? "777000" : "1") + ", 'P" + std::to_string(i) +
               "', " + std::to_string(100 - i) + ")";
  }
  Lua("host.clear(); host.deliver(112, host.pack('bhHBBB', 4, 0, 136, 5, 1, 200)" + strRows + ")");
  EXPECT_EQ(UiEventTexts(635), std::vector<std::string>{"1,10,0,7"});
  Lua("host.clear(); host.deliver(112, host.pack('bhHBBB', 4, 0, 136, 5, 2, 2) .. host.pack('ix12liix9z64', 90, "
      "777000, 1, 2, 'Far') .. host.pack('ix12liix9z64', 80, 5, 9, 9, 'Near')); lua_SetDigRankType(2)");
  // The arrival of list 2 reports the list still selected, hence list 1's numbers again; choosing
  // type 2 then reports its two rows with the player first.
  EXPECT_EQ(UiEventTexts(635), (std::vector<std::string>{"1,10,0,7", "1,2,0,1"}));
  Lua("host.add_control('UI.rank'); host.clear(); host.draw_cell(1945, 0, 5, 5, 170, 20)");
  EXPECT_EQ(Calls("Draw", "DrawText").at(0).Text("text"), "  1    Far               90");
  Lua("host.deliver(112, host.pack('bBx1BHB', 26, 0, 200, 136, 1))");
  EXPECT_EQ(LuaNumber("lua_IsBrickActOpen()"), 1);
  EXPECT_EQ(LuaNumber("lua_GetAwardCount(2) + lua_GetAwardCount(10)"), 7);
}

// ---- the pray tree

class PrayTest : public DrawsTest {
 protected:
  // A prize row of table 78 (705004) with n ids, the first nDistinct of
  // them distinct and the rest repeating the last.
  std::string PrayRow(int n, int nDistinct) const {
    // Starts as an empty Lua string so that each entry can be appended with the concatenation
    // operator, the first one included.
    std::string strEntries = "''";
    for (int i = 0; i < n; ++i) {
      // PrayRow(20, 15) gives ids 2030001 to 2030015 and then 2030015 five more times. A check
      // that counted entries instead of distinct ids would accept that row.
      strEntries += " .. " + Entry(kFirstPrize + (i < nDistinct ? i : nDistinct - 1), 1);
    }
    return "host.add_table{type = 78, row_size = 165, rows = {" + PrizeRow(705004, strEntries) + "}}\n";
  }
  // The names of the wheel's cells through their tooltips.
  std::vector<std::string> WheelNames(int nCells = 16) {
    std::vector<std::string> names;
    for (int i = 0; i < nCells; ++i) {
      // Asks for the tooltip as the interface would. The record starts with 28 bytes ('iix20'), so
      // the text begins at Lua position 29. A cell without a prize name yields an empty string,
      // which keeps the vector's index equal to the cell number.
      Lua("local r, rec = host.callback(31, 1680, host.pack('iix20', 1680, " + std::to_string(i) +
          ") .. string.rep('\\0', 4096)); result = rec:sub(29):match('<%d%d>') or ''");
      names.push_back(LuaString("result"));
    }
    return names;
  }
};

TEST_F(PrayTest, TheWheelFillsOnlyWithFifteenDistinctOthersAndHoldsThePrizeOnce) {
  struct Case {
    int nIds, nDistinct;
    bool bFilled;
  };
  // A row holds 32 entries; 1, 14 and 15 distinct ids cannot fill the wheel.
  const Case cases[] = {{1, 1, false}, {20, 14, false}, {15, 15, false}, {20, 15, false}, {16, 16, true},
                        {32, 32, true}};
  // The prize takes one cell and the other fifteen need distinct ids, so the row must hold 16
  // distinct ids. With 20 entries but 15 distinct ids, 14 others remain: no cell is filled, no
  // event fires, and one line goes to the debug log.
  for (const Case& c : cases) {
    // The table is replaced between stop and start, because tables are read when the modules
    // start.
    Lua("host.stop(); " + PrayRow(c.nIds, c.nDistinct) + " host.start(); host.clear()");
    // The prize is the list's first id.
    Lua("host.deliver(15, host.pack('BBx1Bi', 48, 0, 3, " + std::to_string(kFirstPrize) + "))");
    const std::vector<std::string> names = WheelNames();
    if (!c.bFilled) {
      EXPECT_TRUE(UiEventTexts(553).empty()) << c.nDistinct;
      EXPECT_EQ(names, std::vector<std::string>(16, "")) << c.nDistinct;
      EXPECT_EQ(Calls("Castmoor.DebugLog", "Print").size(), 1u) << c.nDistinct;
      continue;
    }
    EXPECT_EQ(UiEventTexts(553), std::vector<std::string>{"1"}) << c.nDistinct;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 16u) << c.nDistinct;
    EXPECT_EQ(std::count(names.begin(), names.end(), "<00>"), 1) << c.nDistinct;
  }
}

TEST_F(PrayTest, TheSpinStopsOnThePrizeAndTheRequestsGoTheirWays) {
  Lua("host.stop(); " + PrayRow(20, 20) + " host.start()");
  Lua("host.deliver(15, host.pack('BBx1Bi', 48, 0, 3, " + std::to_string(kFirstPrize + 5) + "))");
  // Sets that divide by zero or never stop the wheel are refused: the spin keeps the load values.
  Lua("lua_SetNewYearPrayLuckdrawParam(50, 50, 70, 15, 40, 20, 700, 5, 3, 0.65); "
      "lua_SetNewYearPrayLuckdrawParam(700, 50, 70, 15, 40, 20, 50, 5, 3, 0.65); "
      "lua_SetNewYearPrayLuckdrawParam(700, 50, 70, 15, 40, 20, 700, 5, 3, 1.5)");
  // State 2 runs the wheel for 60 frames of 50 ms, then state 4 lets it come to rest; 400 more
  // frames leave ample time for that.
  Lua("host.clear(); lua_SetNewYearPrayLuckdrawState(2); host.frame(50, 60); lua_SetNewYearPrayLuckdrawState(4); "
      "host.frame(50, 400)");
  const auto slots = UiEventTexts(554);
  ASSERT_FALSE(slots.empty());
  const std::string strLast = slots.back();
  ASSERT_EQ(strLast.substr(strLast.find(',')), ",6");
  // The event text is "slot,state"; stoi stops at the comma and gives the slot. The slot is read
  // from the event because the prize's place on the wheel is not fixed by the test.
  const int nSlot = std::stoi(strLast);
  EXPECT_EQ(WheelNames(17)[16], "<05>") << "cell 16 shows the prize";
  EXPECT_EQ(WheelNames(nSlot + 1)[nSlot], "<05>");
  Lua("host.clear(); lua_SetNewYearPrayLuckdrawState(8); lua_SetNewYearPrayLuckdrawState(7)");
  EXPECT_EQ(Bodies(15, 2), std::vector<std::string>{Bytes({48, 4})});

  // The sign of the count picks the path: 3 goes through the safe lock, 0 goes out plainly, and -3
  // sends nothing. The count is a four-byte little-endian number after {48, 2}, and the byte after
  // it carries the argument of lua_StopPrayTree.
  Lua("host.clear(); lua_BuyPrayTimes(3); lua_BuyPrayTimes(0); lua_BuyPrayTimes(-3)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 10);
  EXPECT_EQ(guarded[0].Int("msg"), 15);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 7), Bytes({48, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(Bodies(15, 7), std::vector<std::string>{Bytes({48, 2, 0, 0, 0, 0, 0})});
  Lua("host.clear(); lua_StopPrayTree(1)");
  EXPECT_EQ(Bodies(15, 7), std::vector<std::string>{Bytes({48, 2, 0, 0, 0, 0, 1})});

  // The error at byte 1 is shown when the one at 10251 is 0; the reply does nothing else.
  Lua("host.clear(); host.deliver(15, host.pack('BhBiiiB', 48, 7, 2, 1, 2, 3, 1))");
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").at(0).Int("id"), 7);
  EXPECT_TRUE(UiEventTexts(558).empty());
  Lua("host.clear(); host.deliver(15, host.pack('BhBiiiB', 48, 0, 1, 1, 2, 3, 9))");
  EXPECT_EQ(UiEventTexts(557), std::vector<std::string>{"1"});
  EXPECT_EQ(UiEventTexts(558), std::vector<std::string>{"1,2,3,1"});
  Lua("host.clear(); host.deliver(112, host.pack('bhB', 12, 0, 200))");
  EXPECT_EQ(UiEventTexts(559), std::vector<std::string>{"1,50"});
}

// ---- the recharge draw

TEST_F(DrawsTest, RechargeHistoryIsNewestFirstWithItsBonusAndTheDrawIsPlain) {
  // The reply has room for five records of 9 bytes ('iib': time, amount, percent). Three are
  // given, so 18 zero bytes fill the other two; without them the total 4321 would be read from the
  // wrong offset.
  Lua("host.add_control('UI.gameui.RechargeLuckyDraw.HistoryList'); host.clear(); host.deliver(15, "
      "host.pack('BhBBiibiibiib', 47, 0, 1, 3, 100, 1234, 15, 300, 10, 5, 200, -1000, 15) .. "
      "string.rep('\\0', 18) .. host.pack('iB', 4321, 1))");
  EXPECT_EQ(UiEventTexts(555), std::vector<std::string>{"1,1"});
  EXPECT_EQ(UiEventTexts(556), std::vector<std::string>{"1,4321"});
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").at(0).Int("id"), 24903);
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.RechargeLuckyDraw.HistoryList', 32)"), 3);
  Lua("host.clear(); for i = 0, 3 do host.draw_cell(1682, i, 0, 0, 400, 20) end");
  std::vector<std::string> texts;
  for (const auto& call : Calls("Draw", "DrawText")) texts.push_back(call.Text("text"));
  // Each record draws four texts, so three records give 12 and the fourth row draws nothing. The
  // times 100, 300 and 200 are sent unsorted to show that the list orders them itself.
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[1], "10金子") << "newest first";
  EXPECT_EQ(texts[2], "1金子");
  EXPECT_EQ(texts[5], "-1000金子");
  // The bonus is rounded by adding 0.5 and cutting toward zero. 10 at 5% is 0.5 and becomes 1;
  // 1234 at 15% is 185.1 and becomes 185; -1000 at 15% is -150, and -149.5 is cut to -149.
  EXPECT_EQ(texts[6], "-149金子");
  EXPECT_EQ(texts[10], "185金子");
  EXPECT_EQ(texts[11], "15%");

  // Nine records claimed: five read, the control left alone.
  Lua("host.set_control_var('UI.gameui.RechargeLuckyDraw.HistoryList', 32, 0, 3); host.clear(); "
      "host.deliver(15, host.pack('BhBB', 47, 0, 1, 9) .. string.rep(host.pack('iib', 1, 1, 1), 5))");
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.RechargeLuckyDraw.HistoryList', 32)"), 3);
  Lua("host.clear(); for i = 0, 6 do host.draw_cell(1682, i, 0, 0, 400, 20) end");
  EXPECT_EQ(Calls("Draw", "DrawText").size(), 20u);

  Lua("host.clear(); lua_StartRechargeLuckyDrawClickBtn(2); lua_StartRechargeLuckyDrawClickBtn(3)");
  EXPECT_EQ(Bodies(15, 2), std::vector<std::string>{Bytes({47, 2})});
  Lua("host.clear(); host.deliver(15, host.pack('BhBiib', 47, 0, 2, 500, 75, 15))");
  EXPECT_EQ(UiEventTexts(556), (std::vector<std::string>{"1,500", "3,15", "2,75"}));
  Lua("host.clear(); host.deliver(15, host.pack('Bh', 47, 9))");
  EXPECT_EQ(UiEventTexts(556), std::vector<std::string>{"3,-10"});
}

// ---- the first-day draw

TEST_F(DrawsTest, TheFirstDayReelLocksItsCellRunsAndStopsOnThePrize) {
  // The empty entry in the middle of the row checks that the reel copes with a gap between its
  // prizes. The tickets are put in the bag after the restart, in cells 4 and 6.
  Lua("host.add_table{type = 78, row_size = 165, rows = {" + PrizeRow(700607, Entry(kFirstPrize, 1) + " .. " +
      Entry(0, 0) + " .. " + Entry(kFirstPrize + 1, 1) + " .. " + Entry(kFirstPrize + 2, 1)) +
      "}}; host.stop(); host.start(); host.put_item{container = 1, index = 4, id = 2039999}; "
      "host.put_item{container = 1, index = 6, id = 2039999}; host.clear()");
  Host().SendEvent(4300, 9, 6, 0, 0, 0);
  Host().SendEvent(4300, 9, 4, 0, 0, 0);
  const auto locks = Calls("ItemSystem", "SetReserved");
  // Three calls for two clicks: cell 6 is reserved, then released with amount 0, then cell 4 is
  // reserved. At most one ticket is held at a time.
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(locks[1].Int("index"), 6) << "the first cell is freed";
  EXPECT_EQ(locks[1].Int("amount"), 0);
  EXPECT_EQ(locks[2].Int("index"), 4);

  unsigned char notice[16] = {};
  // 777 is stored little-endian, 9 and then 3, at the odd offset 7. It equals the use_skill of the
  // ticket, which is how the notice is matched to the reserved item.
  notice[7] = 777 & 0xff;
  notice[8] = 777 >> 8;
  Lua("host.clear()");
  Host().SendEvent(2600, 1815, reinterpret_cast<EventParam>(notice), 0, 0, 0);
  EXPECT_EQ(UiEventTexts(523), std::vector<std::string>{"1"});

  Lua("host.clear(); lua_FirstDayPrizeShow(1); host.frame(500)");
  EXPECT_EQ(Calls("UI", "SetBusy").at(0).Int("busy"), 1);
  // The prize is named while the reel is already running. The reel does not stop on the reply: it
  // goes on through its run and reports the prize at the end.
  Lua("host.deliver(117, host.pack('bbBi', 0, 0, 5, " + std::to_string(kFirstPrize + 2) + ")); host.frame(500)");
  EXPECT_TRUE(UiEventTexts(524).empty());
  // 1000 ms: 100 px/s, 50 px covered: icon 1 at -16 and icon 2 beside it
  // (each view draws its picture one pixel in).
  Lua("host.clear(); host.draw_cell(1671, 0, 100, 0, 34, 34)");
  std::vector<int> xs;
  for (const auto& call : Calls("ItemIcon", "Draw")) xs.push_back(call.Int("x"));
  // Icons are 34 pixels apart. After 50 pixels the first has left the view and the second is 16
  // pixels in, so it is drawn at 100 - 16 + 1 = 85 and the next at 85 + 34 = 119.
  EXPECT_EQ(xs, (std::vector<int>{85, 119}));
  Lua("host.frame(999)");
  EXPECT_TRUE(UiEventTexts(524).empty()) << "still accelerating";
  // Brings the time from 1999 to 2001 ms. The size check also proves that the stop is reported
  // once, not again on each following frame.
  Lua("host.frame(1); host.frame(1)");
  ASSERT_EQ(UiEventTexts(524).size(), 1u);
  EXPECT_NE(UiEventTexts(524)[0].find("<02>"), std::string::npos);

  // Closing must undo both holds of the draw: the ticket's reservation goes back to 0 and the busy
  // mark is cleared, so the bag and the interface can be used again.
  Lua("host.clear(); lua_FirstDayPrizeShow(0)");
  EXPECT_EQ(Calls("ItemSystem", "SetReserved").at(0).Int("amount"), 0);
  EXPECT_EQ(Calls("UI", "SetBusy").at(0).Int("busy"), 0);
}

}  // namespace

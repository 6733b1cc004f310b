// Fairy smelting with the real item logic: the dialog's counts and prize
// icons, the bag click taken away, a batch paced by its delays and the gain
// notices, the use request naming the cell the item logic found, the
// refusals, and the news ticker with its file.
#include <gtest/gtest.h>

#include "tests/instances/events/DrawsHost.h"

namespace {

constexpr int kM0a = 2020001, kM0b = 2020002, kM1a = 2020003, kM1b = 2020004, kThird = 2020005;
constexpr int kPrizeA = 2020010, kPrizeB = 2020011;

class FairySmeltTest : public eventstest::DrawsHostTest {
 protected:
  std::string Fixtures() const override {
    return GeneralItems(Item(kM0a, "SoulA") + Item(kM0b, "SoulB") + Item(kM1a, "SpiritA") + Item(kM1b, "SpiritB") +
                        Item(kThird, "Third") + Item(kPrizeA, "Ruby") + Item(kPrizeB, "O\\'Neil\\\\Gem")) +
           "host.add_table{type = 92, row_size = 30, format = 'hiiiiiii', rows = {{21, " + std::to_string(kM1b) + ", " +
           std::to_string(kM0b) + ", " + std::to_string(kThird) + ", " + std::to_string(kM1a) + ", " +
           std::to_string(kM0a) + ", 7001, 7002}, {55, 1111, 2222, 0, 0, 0, 0, 0}}}\n"
           "host.add_table{type = 78, row_size = 165, rows = {" +
           PrizeRow(7001, Entry(kPrizeA, 3) + " .. " + Entry(kPrizeB, 1)) + ", " + PrizeRow(7002, Entry(kPrizeA, 1)) +
           "}}\n"
           "host.add_table{type = 89, row_size = 34, format = 'BBz16z16', rows = {{12, 3, 'North', 'Hill'}}}\n";
  }
  void PutMaterials(int nFirst, int nSecond) {
    Lua("host.put_item{container = 1, index = 3, id = " + std::to_string(kM0a) + ", count = " + std::to_string(nFirst) +
        "}");
    if (nSecond > 0) {
      Lua("host.put_item{container = 1, index = 7, id = " + std::to_string(kM0b) + ", count = " +
          std::to_string(nSecond) + "}");
    }
  }
};

TEST_F(FairySmeltTest, TheDialogCountsMaterialsShowsPrizeIconsAndTakesTheBagClickAway) {
  PutMaterials(6, 5);
  Lua("host.clear(); local t = lua_GetFairyInfo(); result = string.format('%d %d %d %d %d', t.nCount1, t.nCount2, "
      "t.nCountItem1, t.nCountItem2, t.nCountItem3)");
  EXPECT_EQ(LuaString("result"), "2 1 11 0 0");
  std::vector<std::string> files;
  for (const auto& call : Calls("EffectMgr", "CreateEffect")) files.push_back(call.Text("file"));
  EXPECT_EQ(files, (std::vector<std::string>{"TX60_31160.eff", "TX62_31160.eff"}));
  // Opened again: each glow is stopped before it starts anew.
  Lua("host.clear(); lua_GetFairyInfo()");
  EXPECT_EQ(Calls("EffectMgr", "Stop").size(), 2u);

  // The prize cells draw their item views; a cell past the list draws nothing.
  Lua("host.clear(); host.draw_cell(1861, 1, 10, 20, 32, 32); host.draw_cell(1861, 2, 10, 20, 32, 32)");
  EXPECT_EQ(Calls("Image", "Draw").size(), 1u) << "the cell frame, once";
  Lua("local r, rec = host.callback(31, 1861, host.pack('iix20', 1861, 1) .. string.rep('\\0', 4096)); "
      "result = rec:sub(29):match('^[^%z]*')");
  EXPECT_NE(LuaString("result"), "");

  // A material is never used by clicking it in the bag.
  EXPECT_EQ(LuaNumber("host.send_event(3300, 5, 0, 0, " + std::to_string(kM0b) + ")"), 1);
  EXPECT_EQ(LuaNumber("host.send_event(3300, 5, 0, 0, " + std::to_string(kPrizeA) + ")"), 0);
  EXPECT_EQ(LuaNumber("select(2, lua_GetFairyActTime()) + lua_GetFairyActTime() * 10000"), 2222 + 1111 * 10000);
}

TEST_F(FairySmeltTest, ABatchUsesTheFoundCellStepByStepAndTheGainNoticeShowsThePrize) {
  PutMaterials(6, 5);
  Lua("host.clear(); lua_BatchUseItem(0)");
  EXPECT_EQ(UiEventTexts(624), std::vector<std::string>{"5, 0, 11, 10"});
  Lua("host.frame(999)");
  EXPECT_TRUE(UsedCells().empty());
  Lua("host.frame(1)");
  // Cell 3 holds the first id: not cell 6, its stack count.
  EXPECT_EQ(UsedCells(), std::vector<int>{3});
  Lua("host.clear(); lua_UseFairy(0)");
  EXPECT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Text("text"), "正在炼化中");

  struct Case {
    std::string strText;
    const char* szShown;  // null: nothing fired
  };
  const Case cases[] = {
      {std::to_string(kPrizeB) + " 3X", "2, '/C00O\\'Neil\\\\Gem/C00', 3"},
      {std::to_string(kPrizeA) + " 15", "2, '/C00Ruby/C00', 1"},  // the last character is not read
      {std::to_string(kPrizeA) + " 0X", "2, '/C00Ruby/C00', 1"},
      {"x", "2, '', 1"},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    Notice(48103, c.strText);
    const auto shown = UiEventTexts(624);
    if (c.szShown == nullptr) {
      EXPECT_TRUE(shown.empty()) << c.strText;
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{c.szShown}) << c.strText;
    }
  }
  // 1500 ms after the gain the next step begins; 1000 ms later the next use.
  Lua("host.clear(); host.frame(1499)");
  EXPECT_TRUE(UiEventTexts(624).empty());
  Lua("host.frame(1)");
  EXPECT_EQ(UiEventTexts(624), std::vector<std::string>{"5, 0, 11, 9"});
  Lua("host.frame(1000)");
  EXPECT_EQ(UsedCells(), std::vector<int>{3});
  // Without a gain notice the batch goes on 6000 ms after the use.
  Lua("host.clear(); host.frame(6000)");
  EXPECT_TRUE(UiEventTexts(624).empty());
  Lua("host.frame(1)");
  EXPECT_TRUE(UiEventTexts(624).empty()) << "the wait ends in this frame, the step begins in the next";
  Lua("host.frame(1)");
  EXPECT_EQ(UiEventTexts(624), std::vector<std::string>{"5, 0, 11, 8"});
  // The material gone meanwhile: the batch ends with its text.
  Lua("host.remove_container(1); host.add_container(1, 0, 24); host.clear(); host.frame(1000)");
  EXPECT_TRUE(UsedCells().empty());
  ASSERT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Text("text"), "神之魄不足，无法继续批量炼化");
}

TEST_F(FairySmeltTest, SmeltingNeedsItsMaterial) {
  struct Case {
    int nFirst, nSecond;
    const char* szLua;
    const char* szText;  // null: a step begins
  };
  const Case cases[] = {
      {4, 5, "lua_BatchUseItem(0)", "神之魄不足10个，无法炼化"},
      {5, 5, "lua_BatchUseItem(0)", nullptr},
      {0, 0, "lua_UseFairy(1)", "仙之魂不足，无法炼化"},
      {0, 0, "lua_BatchUseItem(1)", "仙之魂不足10个，无法炼化"},
      {0, 0, "lua_UseFairy(2)", ""},
  };
  for (const Case& c : cases) {
    Lua("host.remove_container(1); host.add_container(1, 0, 24)");
    if (c.nFirst > 0) PutMaterials(c.nFirst, c.nSecond);
    Lua(std::string("host.clear(); ") + c.szLua);
    const auto texts = Calls("RemindSystem", "ShowText");
    if (c.szText == nullptr) {
      EXPECT_TRUE(texts.empty()) << c.szLua;
      EXPECT_EQ(UiEventTexts(624).size(), 1u) << c.szLua;
      Lua("host.deliver(8, host.pack('h', 24900))");
    } else if (c.szText[0] == '\0') {
      EXPECT_TRUE(texts.empty()) << c.szLua;
    } else {
      ASSERT_EQ(texts.size(), 1u) << c.szLua;
      EXPECT_EQ(texts[0].Text("text"), c.szText) << c.szLua;
    }
  }
}

TEST_F(FairySmeltTest, TheSelectedListScrollsWithinTheViewOnceEvery20Ms) {
  Lua("host.set_control_var('UI.gameui.FairySmelt.ViewRect', 34, 0, 40); "
      "host.set_control_var('UI.gameui.FairySmelt.ViewRect.ItemList1', 34, 2, 300); "
      "host.set_control_var('UI.gameui.FairySmelt.ViewRect.ItemList2', 34, 2, 480); "
      "lua_GetFairyInfo(); lua_ShowFairyItemType(0); lua_StartFairyRight(); host.frame(21)");
  // Narrower than the view: the list stays at offset 0.
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.FairySmelt.ViewRect.ItemList1', 34, 0)"), 40);
  // Wider: it moves left by the speed, never past its right end.
  Lua("lua_ShowFairyItemType(1); lua_DoFairyRightMove(); lua_DoFairyRightMove(); host.frame(21)");
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.FairySmelt.ViewRect.ItemList2', 34, 0)"), 40 - 5);
  Lua("for i = 1, 10 do lua_DoFairyRightMove() end; host.frame(21, 5)");
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.FairySmelt.ViewRect.ItemList2', 34, 0)"), 40 + 451 - 480);
  Lua("lua_StopFairyMove(); lua_StartFairyLeft(); host.frame(21, 40)");
  EXPECT_EQ(LuaNumber("host.control_var('UI.gameui.FairySmelt.ViewRect.ItemList2', 34, 0)"), 40);
}

TEST_F(FairySmeltTest, WinNoticesBecomeTickerLinesKeptInTheFile) {
  Lua("host.clear()");
  Notice(31633, "123 Hero " + std::to_string(kPrizeA) + " x3");
  Notice(31633, "77 Nobody " + std::to_string(kPrizeA) + " x1");  // no zone 7 of world 7
  const auto ticker = UiEventTexts(624);
  ASSERT_EQ(ticker.size(), 1u);
  const std::string strLine = "/C30恭喜/C28【North】【Hill】/C30的玩家/C16Hero/C30获得/C00Ruby/C00x3   ";
  EXPECT_EQ(ticker[0], "6, '" + strLine + "'");
  // The ticker runs: the script gets nothing while it does.
  EXPECT_EQ(LuaString("tostring((lua_MakeBroadCast()))"), "nil");

  // A name longer than a line: cut to whole characters, the three spaces kept.
  Notice(31633, "123 " + std::string(70, 'N') + " " + std::to_string(kPrizeA) + " x3");
  Lua("host.stop()");
  const std::string strFile = LuaString("host.read_file('./Config/Original/Fairy2.db')");
  ASSERT_EQ(strFile.size(), 17u + 2 * 260u);
  EXPECT_EQ(strFile.substr(0, 17), std::string("Mv5Fairy\0\2\0\0\0\2\0\0\0", 17));
  const std::string strNewest = strFile.substr(17, 260).c_str();
  EXPECT_LE(strNewest.size(), 126u);
  EXPECT_EQ(strNewest.substr(strNewest.size() - 3), "   ");
  EXPECT_EQ(strFile.substr(17 + 260).c_str(), strLine);
}

TEST_F(FairySmeltTest, TheFileIsReadBackAndABadOneIsIgnored) {
  struct Case {
    const char* szFile;    // Lua bytes
    const char* szTicker;  // what lua_MakeBroadCast gives
  };
  const Case cases[] = {
      // A line without a terminator is taken whole.
      {"'Mv5Fairy\\0' .. host.pack('ii', 2, 1) .. string.rep('A', 260)", "AAAAAAAAAA"},
      {"'Mv5Fairy\\0' .. host.pack('ii', 2, 0)", "nil"},
      {"'Mv5Fairy\\0' .. host.pack('ii', 3, 1) .. string.rep('A', 260)", "nil"},
      {"'Mv5Fair\\0\\0' .. host.pack('ii', 2, 1) .. string.rep('A', 260)", "nil"},
      // A count beyond the records: what is there is read.
      {"'Mv5Fairy\\0' .. host.pack('ii', 2, 65535) .. 'B' .. string.rep('\\0', 259)", "B"},
  };
  for (const Case& c : cases) {
    Lua(std::string("host.stop(); host.write_file('./Config/Original/Fairy2.db', ") + c.szFile + "); host.start()");
    Lua("local s = lua_MakeBroadCast(); result = s and s:sub(1, 10) or 'nil'");
    EXPECT_EQ(LuaString("result"), c.szTicker) << c.szFile;
  }
}

}  // namespace

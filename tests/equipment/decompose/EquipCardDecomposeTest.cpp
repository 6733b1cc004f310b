// Gem decomposing through the stand-in host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "tests/equipment/DialogToolTest.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

constexpr int kGemCell = 10, kCharmCell = 31;

// Builds a gem record with only the level and the decomposable flag set; the other bytes stay
// zero.
std::string GemRecord(int nLevel, bool bDecomposable = true) {
  std::string record(625, '\0');
  Put16(record, gem_record::kLevel, nLevel);
  record[gem_record::kDecomposable] = bDecomposable ? 1 : 0;
  return record;
}

class EquipCardDecomposeTest : public testsupport::DialogToolTest {
 protected:
  void BeforeStart() override {
    std::string level4(gem_level::kRowSize, '\0');
    Put32(level4, 0, 4);
    Put32(level4, gem_level::kDecomposeCost, 800);
    // Level 4 is the only level with a row, so the cost of 800 can come from nowhere else.
    Host().ResourceMgr().AddTable(gem_level::kTable, static_cast<int>(gem_level::kRowSize)).AddRow(level4);
    m_pItemLogic->Set("FindItemIndex", -1);
    // The name contains an apostrophe on purpose: it is passed inside a quoted script argument and
    // would end the string early if it were not escaped.
    m_pItemLogic->SetText("GetColoredItemName", "/C05分解符'/C00");
  }
  IEquipCardDecompose* Module() { return ModuleAs<IEquipCardDecompose>(Host().Module(keys::kEquipCardDecompose)); }
  // Opens the dialog through the NPC function event, not through a call on the module, so the
  // event handling is covered by every test here.
  void Open() { Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, equip::kNpcCardDecompose); }
  // Every gem goes into the same bag cell, so a new one takes the place of the gem before it.
  void PutGem(int nLevel, int nId = 70404, bool bDecomposable = true, int nKind = 7) {
    PutItem(kGemCell, nId, nKind, GemRecord(nLevel, bDecomposable));
  }
};

TEST_F(EquipCardDecomposeTest, TheNpcOpensTheDialogInItsState) {
  // 101 belongs to another NPC function, and the tool must not react to it.
  Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, 101);
  EXPECT_FALSE(Module()->IsDecomposeDlgOpen());
  Open();
  EXPECT_TRUE(Module()->IsDecomposeDlgOpen());
  EXPECT_EQ(UiEventTexts(532), std::vector<std::string>{"1"});
  Lua("result = host.entered_states()[1]");
  EXPECT_EQ(LuaNumber("result"), 48);
  // The toggle takes exactly one argument.
  Lua("DecomposeToggleStatus(0, 1)");
  EXPECT_TRUE(Module()->IsDecomposeDlgOpen());
  Lua("DecomposeToggleStatus(0)");
  EXPECT_FALSE(Module()->IsDecomposeDlgOpen());
  Lua("result = #host.entered_states()");
  EXPECT_EQ(LuaNumber("result"), 0);
  // A state the player may not enter keeps it closed.
  Lua("host.set_actor{attrs={[103]=50}, refuse={48}}");
  Open();
  EXPECT_FALSE(Module()->IsDecomposeDlgOpen());
  EXPECT_EQ(Hints(), std::vector<std::string>{"当前状态无法执行宝石分解操作"});
}

TEST_F(EquipCardDecomposeTest, AGemOfLevelFourShowsItsYield) {
  Open();
  const struct {
    const char* szCase;
    int nLevel, nKind;
    bool bDecomposable;
    int nRemind;
  } refused[] = {
      {"not a gem", 4, 1, true, 24664},
      {"level 3", 3, 7, true, 24668},
      {"not decomposable", 4, 7, false, 24665},
  };
  // Each refused item breaks just one condition, so the reminder shows which check stopped it.
  // Cell 4 is the gem cell and must stay empty.
  for (const auto& c : refused) {
    PutGem(c.nLevel, 70404, c.bDecomposable, c.nKind);
    Host().Recorder().Clear();
    Drop(1, kGemCell, 4);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase;
    EXPECT_EQ(Cell(4), nullptr) << c.szCase;
  }
  PutGem(4);
  Drop(1, kGemCell, 2);  // only the gem cell takes a drop
  EXPECT_EQ(Cell(4), nullptr);
  Click(1, kGemCell);
  EXPECT_EQ(CellRef(4), kGemCell);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(Cell(i), nullptr);
    // Each of the four yield cells shows 70394, ten below the gem's own id 70404.
    EXPECT_EQ(Cell(i)->GetId(), 70394);
  }
  ASSERT_NE(Cell(5), nullptr);
  // The charm shown is derived from the gem's level: 4 * 10 + 21331990 = 21332030.
  EXPECT_EQ(Cell(5)->GetId(), 4 * 10 + 21331990);
  // The name is quoted safely.
  EXPECT_EQ(UiEventTexts(533).back(), "0, '/C05分解符\\'/C00' ");
  EXPECT_EQ(LuaNumber("DecomposeGetCost()"), 800);
  m_pItemLogic->Set("CountItems", 6);
  Lua("charms, level = CountStoneDeComposeCharm()");
  EXPECT_EQ(LuaNumber("charms"), 6);
  EXPECT_EQ(LuaNumber("level"), 4);
  EXPECT_EQ(Calls("Itemwise", "CountItems").back().Int("extra"), 3);
}

TEST_F(EquipCardDecomposeTest, DecomposingSendsTheGemAndTheCharmOnlyWithAGem) {
  Open();
  Lua("DecomposeCard()");
  EXPECT_TRUE(Requests().empty());
  Lua("charms, level = CountStoneDeComposeCharm()");
  EXPECT_EQ(LuaNumber("charms"), 0);
  // Without a gem there is no level to count charms for, so the script gets 0 charms and level -1.
  EXPECT_EQ(LuaNumber("level"), -1);
  PutGem(4);
  Click(1, kGemCell);
  // The second call falls into the wait for the first one's reply and sends nothing.
  Lua("DecomposeCard() DecomposeCard()");
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({16, 1, 0xFF, kGemCell, 1})});
  EXPECT_EQ(Route(16), 102);
  // An error ends the wait but leaves the gem in its cell, so the player can try again without
  // placing it anew.
  EXPECT_EQ(Reply(16, 5555), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{5555});
  EXPECT_EQ(CellRef(4), kGemCell);
  m_pItemLogic->Set("FindItemIndex.204.0", kCharmCell);
  Lua("DecomposeCard()");
  // With a charm in the bag its position follows the gem's, in bytes 5 to 8. In the first request,
  // sent without one, those bytes were zero.
  EXPECT_EQ(Requests().back(), Record({16, 1, 0xFF, kGemCell, 1, 1, 0xFF, kCharmCell, 1}));
  EXPECT_EQ(Calls("Itemwise", "FindItemIndex").back().Int("extra"), 3);
  Host().Recorder().Clear();
  // Success empties the gem cell and tells the UI, but the dialog stays open for the next gem.
  EXPECT_EQ(Reply(16, 0), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20109});
  EXPECT_EQ(Cell(4), nullptr);
  EXPECT_EQ(UiEventTexts(533), std::vector<std::string>{"1"});
  EXPECT_TRUE(Module()->IsDecomposeDlgOpen());
}

TEST_F(EquipCardDecomposeTest, TheHostClosesTheDialogAndItsReplyIsThenOnlyTold) {
  Open();
  PutGem(4);
  Click(1, kGemCell);
  Lua("DecomposeCard()");
  EXPECT_EQ(BagItem(kGemCell)->GetField(ITEM_FIELD_REFERENCES), 1);
  // The host's event closes the dialog while a request is still waiting. The gem's reference and
  // the entered state must be given back at once, not when the reply arrives.
  EXPECT_EQ(Host().SendEvent(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, 6, 2), 1);
  EXPECT_FALSE(Module()->IsDecomposeDlgOpen());
  EXPECT_EQ(UiEventTexts(532).back(), "0");
  EXPECT_EQ(BagItem(kGemCell)->GetField(ITEM_FIELD_REFERENCES), 0);
  Lua("result = #host.entered_states()");
  EXPECT_EQ(LuaNumber("result"), 0);
  Host().Recorder().Clear();
  // The outcome is still told to the player, success as well as error, but no event goes to the
  // closed dialog.
  EXPECT_EQ(Reply(16, 0), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20109});
  EXPECT_TRUE(UiEventTexts(533).empty());
  // Only one request was sent, so this second reply answers none; its error is shown all the same.
  EXPECT_EQ(Reply(16, 6666), 1);
  EXPECT_EQ(Reminders(), (std::vector<int>{20109, 6666}));
}

}  // namespace

// The shortcut-layout manager: layouts from the table or empty, switching
// in with one backup of the player's bar, restoring it, the skill levels
// and selections, the script functions, and nothing left registered once
// the module is gone.
#include "tests/items/ItemwiseTest.h"
#include "tests/support/Records.h"

namespace {

using itemtest::Record;

constexpr int kLayoutA = 1;
constexpr int kLayoutB = 2;
// Skills of the groups 310001 to 310003 (level 5, 1, 1); 310002 is the
// one a switched-in layout selects.
constexpr int kOwnSkill = 31000105;
constexpr int kSkillA = 31000201;
constexpr int kSkillB = 31000301;
constexpr int kItemInMounts = 20100001;
// Placed in no container, so a layout naming it has no instance to link to.
constexpr int kItemNowhere = 20100002;

// A row is a 2-byte layout number and ten 4-byte skill or item ids, 42 bytes in all, the row size
// given to the table. Missing ids stay 0, an empty cell, and ids after the tenth are dropped. The
// second id is at offset 6.
std::string LayoutRow(int nNumber, const std::vector<int>& ids) {
  std::string row(2 + 4 * 10, '\0');
  testsupport::Put16(row, 0, nNumber);
  for (std::size_t i = 0; i < ids.size() && i < 10; ++i) testsupport::Put32(row, 2 + 4 * i, ids[i]);
  return row;
}

// A skill record that is zero but for its id and, if asked, the byte at 216 that makes a
// switched-in layout select the skill.
std::string SkillRecordMarked(int nId, bool bSelect) {
  std::string record(951, '\0');
  testsupport::Put32(record, 0, nId);
  if (bSelect) record[216] = 2;
  return record;
}

// Fixture with a player's bar already filled, so that each test can compare the bar before, during
// and after a switch.
class ShortcutLayouts : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kItemInMounts}, {"class", 52}}), Record("general", {{"id", kItemNowhere}, {"class", 52}})});
    // Layout A holds a skill, an item, a gap and an id whose leading digit 5 is neither a skill's
    // 3 nor an item's 2.
    ResourceTable(35, 42, {LayoutRow(kLayoutA, {kSkillA, kItemNowhere, 0, 50000001}), LayoutRow(kLayoutB, {kSkillB})});
    // The level is part of the id: group 310001 at level 5 is 31000105.
    Pack().Skills().SetSkill(310001, 5, 0, SkillRecordMarked(kOwnSkill, false));
    Pack().Skills().SetSkill(310002, 1, 0, SkillRecordMarked(kSkillA, true));
    Pack().Skills().SetSkill(310003, 1, 0, SkillRecordMarked(kSkillB, false));
  }
  void SetUp() override {
    // The module must be running first, since the bar below is filled through the item logic.
    ItemwiseTest::SetUp();
    // The player's own bar: a skill, an item that came from the mount
    // cells (one lies there), an empty cell.
    IItemInstance* pSkill = Logic().CreateItem(16, kOwnSkill);
    ASSERT_NE(pSkill, nullptr);
    Items().Container(2, 0)->PlaceItem(0, pSkill, 1);
    IItemInstance* pItem = Put(2, 1, kItemInMounts, 1);
    ASSERT_NE(pItem, nullptr);
    // Marks the item as coming from container 43. Restoring looks there for an instance to link
    // to, and finds the one placed next.
    pItem->SetField(ITEM_FIELD_SOURCE, 43);
    ASSERT_NE(Put(43, 0, kItemInMounts, 3), nullptr);
    Host().Registry().AnswersOf(keys::kPlayerNumber)->Set("Number", 12);
    // The name ends in the player number set above, 12; the answer is the skill selected again
    // when the bar is restored.
    Host().Registry().AnswersOf(keys::kNameLookup)->Set("Lookup:CurSkill_12", kOwnSkill);
    Pack().Skills().Answers().Set("Select", 7);
    // Drops the calls made while filling the bar, so that a test can expect none at all.
    Host().Recorder().Clear();
  }

  IShortCutMgr& Mgr() { return *ModuleAs<IShortCutMgr>(Host().Module(keys::kShortcutMgr)); }
  // The first four cells of the bar: "kind:id from source" and the link.
  std::vector<std::string> Bar() {
    std::vector<std::string> cells;
    IItemContainer* pBar = Items().Container(2, 0);
    for (int i = 0; i < 4; ++i) {
      IItemInstance* pItem = pBar->GetItem(i);
      if (pItem == nullptr) {
        cells.push_back("-");
        continue;
      }
      std::string cell = std::to_string(pItem->GetKind()) + ":" + std::to_string(pItem->GetId());
      // Skills, kind 16, are written without a source; an item reads, for example, "5:20100001
      // from 43".
      if (pItem->GetKind() != 16) cell += " from " + std::to_string(pItem->GetField(ITEM_FIELD_SOURCE));
      if (IItemInstance* pLinked = pBar->GetLink(i)) cell += " linked to " + std::to_string(pLinked->GetId());
      cells.push_back(cell);
    }
    return cells;
  }
  std::vector<std::string> Selections() {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls(SkillKey(), "Select")) {
      out.push_back(std::to_string(call.Int("skill")) + "," + std::to_string(call.Int("arg")));
    }
    return out;
  }
  static const char* SkillKey() { return UnscrambleText(keys::scrambled::kSkillModule); }
};

TEST_F(ShortcutLayouts, LayoutsComeFromTheTableOrAreEmpty) {
  // Saving returns the index of the new layout, counted from 0, and this index, not the layout
  // number, is what GetLayout and SwitchLayout take.
  EXPECT_EQ(Mgr().SaveLayout(-1), 0);
  EXPECT_EQ(Mgr().SaveLayout(kLayoutA), 1);
  EXPECT_EQ(Mgr().SaveLayout(99), 2) << "a missing row gives an empty layout";
  ASSERT_NE(Mgr().GetLayout(0), nullptr);
  EXPECT_TRUE(Mgr().GetLayout(0)->empty());
  EXPECT_TRUE(Mgr().GetLayout(2)->empty());
  EXPECT_EQ(Mgr().GetLayout(3), nullptr);
  EXPECT_EQ(Mgr().GetLayout(-1), nullptr);
  const std::vector<stShortcutEntry>& layout = *Mgr().GetLayout(1);
  // A layout read from a row has an entry for each of the ten cells, empty ones included, while a
  // layout without a row has none.
  ASSERT_EQ(layout.size(), 10u);
  const struct {
    int nType, nId;
  } expected[] = {{1, kSkillA}, {2, kItemNowhere}, {0, 0}, {0, 0} /* class 5: empty */};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layout[i].nType, expected[i].nType);
    EXPECT_EQ(layout[i].nId, expected[i].nId);
    EXPECT_EQ(layout[i].nContainer, 0);
  }
  // The save script function appends the same way.
  EXPECT_EQ(LuaNumber("lua_ShortcutMgr_SaveLayout(2)"), 3);
}

TEST_F(ShortcutLayouts, SwitchingAThenBAndRestoringGivesTheBarAsBeforeA) {
  const std::vector<std::string> before = Bar();
  // The item has no link yet; it gets one only when the bar is restored.
  EXPECT_EQ(before, (std::vector<std::string>{"16:310001", "5:20100001 from 43", "-", "-"}));
  const int nA = Mgr().SaveLayout(kLayoutA);
  const int nB = Mgr().SaveLayout(kLayoutB);

  EXPECT_EQ(Mgr().SwitchLayout(nA), 7) << "the selection's answer";
  EXPECT_TRUE(Mgr().IsSwitched());
  EXPECT_EQ(Bar(), (std::vector<std::string>{"16:310002", "5:20100002 from 1", "-", "-"}))
      << "an item in no bag cell still gets its view, linked to nothing";
  EXPECT_EQ(Selections(), (std::vector<std::string>{"31000201,0"}));
  ASSERT_EQ(Calls(SkillKey(), "Skill.SetLevel").size(), 1u);
  EXPECT_EQ(Calls(SkillKey(), "Skill.SetLevel")[0].Int("level"), 1);

  // Switching while A is still in must not back up A's bar, or the restore below would bring back
  // A instead of the player's own cells.
  Mgr().SwitchLayout(nB);
  EXPECT_EQ(Bar(), (std::vector<std::string>{"16:310003", "-", "-", "-"}));
  // Only the selection made by the restore should count below.
  Host().Recorder().Clear();

  Mgr().RestoreLayout();
  EXPECT_FALSE(Mgr().IsSwitched());
  EXPECT_EQ(Bar(), (std::vector<std::string>{"16:310001", "5:20100001 from 43 linked to 20100001", "-", "-"}))
      << "the player's bar, its item linked to the first one in the mount cells";
  EXPECT_EQ(Calls(keys::kNameLookup, "Lookup").at(0).Text("name"), "CurSkill_12");
  // The record of this skill has no select mark: the restore takes the skill from the looked-up
  // name.
  EXPECT_EQ(Selections(), (std::vector<std::string>{"31000105,0"})) << "the player's own skill again";
}

TEST_F(ShortcutLayouts, RestoringWithoutASwitchDoesNothing) {
  Mgr().RestoreLayout();
  // For the script function -1 means restore, so both ways of restoring are tried without a
  // switch.
  Lua("lua_ShortcutMgr_SwitchLayout(-1)");
  EXPECT_TRUE(Calls("ItemSystem").empty());
  EXPECT_TRUE(Selections().empty());
  EXPECT_EQ(Bar(), (std::vector<std::string>{"16:310001", "5:20100001 from 43", "-", "-"}));
}

TEST_F(ShortcutLayouts, AMissingLayoutTakesTheBackupButSwitchesNothing) {
  // No layout has been saved yet, so index 5 does not exist and the answer is 0 instead of the
  // selection's 7.
  EXPECT_EQ(Mgr().SwitchLayout(5), 0);
  EXPECT_FALSE(Mgr().IsSwitched());
  EXPECT_TRUE(Calls("ItemSystem").empty()) << "the bar is not touched";
  // The script function switches in; the backup taken is the bar before it.
  Mgr().SaveLayout(kLayoutB);
  // Index 0 is layout B, the first one saved in this test.
  Lua("lua_ShortcutMgr_SwitchLayout(0)");
  EXPECT_TRUE(Mgr().IsSwitched());
  Lua("lua_ShortcutMgr_SwitchLayout(-1)");
  EXPECT_EQ(Bar()[0], "16:310001");
}

TEST_F(ShortcutLayouts, NothingStaysRegisteredOnceTheModuleIsUnloaded) {
  IModule* pModule = Host().Module(keys::kShortcutMgr);
  ASSERT_NE(pModule, nullptr);
  // The id is read before the release, as the module must not be used through this pointer
  // afterwards.
  const int nId = pModule->GetId();
  pModule->Release();
  bool bUnregistered = false;
  for (const harness::RecordedCall& call : Calls("UI", "UnregisterAll")) bUnregistered = bUnregistered || call.Int("module") == nId;
  EXPECT_TRUE(bUnregistered);
  EXPECT_EQ(LuaString("type(lua_ShortcutMgr_SwitchLayout)"), "nil");
  // The item logic outlives the manager and has to report it as gone rather than hand out the old
  // pointer.
  EXPECT_EQ(Logic().GetShortcutMgr(), nullptr);
}

}  // namespace

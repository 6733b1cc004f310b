// Fishing and the fish panel with the real item logic: the first rod click
// opens the dialog instead of the use, bait is never used from the bag,
// the open panel takes bag clicks (IsFishSubmitOpen answers the item
// logic), the hand-in bytes, and the cell and count checks.
#include "contracts/Realmworks.h"
#include "protocol/activities/Messages.h"
#include "tests/instances/activities/VipTest.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Record;
using viptest::Bytes;

constexpr int kRod = 2050101, kBait = 2050102, kFish = 2050103, kOther = 2050104;
constexpr int kFishValue = 70;  // level 30, column 2

class FishTest : public itemtest::ItemUseTest {
 protected:
  // Supplies the item table and one fish value row. Only the fish has a value column (2, in
  // extra_b), which together with the player's level picks its price.
  void MoreTables() override {
    auto general = [](int nId, int nSubType, int nColumn = 0) {
      return Record("general", {{"id", nId}, {"class", 51}, {"sub_type", nSubType}, {"max_stack", 999},
                                {"extra_b", nColumn}});
    };
    Table(item_tables::kFileGeneral, 706,
          {general(kRod, 249), general(kBait, 250), general(kFish, 256, 2), general(kOther, 12)});
    // The row is a 6-byte head, with the level at offset 0, and 36 bytes of 32-bit values. Column
    // 2 therefore starts at 6 + 4 * 2 = 14.
    std::string fishRow(6 + 36, '\0');
    testsupport::Put16(fishRow, 0, 30);
    testsupport::Put32(fishRow, 6 + 4 * 2, kFishValue);
    ResourceTable(vip_tables::kFish, static_cast<int>(fishRow.size()), {fishRow});
    m_bStartInSetUp = false;
  }
  // Sets the player's level and loads the item logic before the VIP module is loaded and started,
  // so both real modules are there when the clicks come. Attribute 103 must equal the 30 in the
  // fish row for kFishValue to apply.
  void SetUp() override {
    ItemUseTest::SetUp();
    Player().SetAttribute(103, 30);
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  }
  IItemContainer& Bag() { return *Items().GetContainer(1, 0); }
  IMV5VIP* Vip() { return ModuleAs<IMV5VIP>(Host().Module(keys::kMV5VIP)); }
  std::vector<std::string> Fish(int nId) const { return UiEventTexts(nId); }
  std::vector<std::string> HandIns() const { return RequestBodies(keys::kLoginMgr, "SendMsg", vip_msg::kMsgMisc); }
  void OpenPanel() { Host().SendEvent(3100, 9, 0, 123, 0, 0); }
  // Reports an item move as container and cell, from and to. Container 1 is the bag and 1703 the
  // fish panel.
  void Move(int nFrom, int nFromCell, int nTo, int nToCell) { Host().SendEvent(3300, 20, nFrom, nFromCell, nTo, nToCell); }
};

TEST_F(FishTest, TheFirstRodClickOpensTheDialogAndBaitIsNeverUsed) {
  Put(1, 3, kRod, 1);
  Put(1, 5, kBait, 4);
  UseCell(1, 5);
  EXPECT_TRUE(ItemOps().empty()) << "bait from the bag";
  UseCell(1, 3);
  EXPECT_TRUE(ItemOps().empty()) << "the first rod click";
  EXPECT_EQ(Fish(489), std::vector<std::string>{"1"});
  EXPECT_EQ(Fish(490), (std::vector<std::string>{"1, 4", "3, 1"}));
  UseCell(1, 3);
  EXPECT_EQ(ItemOps().size(), 1u) << "the rod is used the second time";
  // The cast runs: time shown each second; it ends and bait casts follow.
  Lua("lua_ShowFishDlg(true)");
  Host().SendEvent(2600, 1817, 1, 3327, 5, 0);
  Clear();
  Host().Frame(1000);
  EXPECT_EQ(Fish(490), std::vector<std::string>{"0, '00:00:01'"});
  // Clear() above emptied the record, so the one operation counted is this cast. The script may
  // use the bait that a click in the bag leaves alone.
  Lua("lua_StartFish(true)");
  EXPECT_EQ(ItemOps().size(), 1u) << "a bait cast";
  Lua("lua_EndFish()");
  ASSERT_EQ(HandIns().size(), 1u);
  // 0xFF, 0x0C is 3327 with the low byte first, the same number the cast event carried.
  EXPECT_EQ(HandIns()[0].substr(0, 3), Bytes({7, 0xFF, 0x0C}));
}

TEST_F(FishTest, ARecastUsesTheRodCellOnlyWhileItHoldsTheRod) {
  Put(1, 3, kRod, 1);
  UseCell(1, 3);  // the dialog, the rod remembered in cell 3
  Lua("lua_ShowFishDlg(true)");
  Host().SendEvent(2600, 1817, 1, 3327, 0, 0);
  // The rod moves to cell 9 and something else lies in cell 3.
  Bag().RemoveItem(3);
  Put(1, 9, kRod, 1);
  Put(1, 3, kOther, 1);
  Clear();
  Host().SendEvent(2600, 1818, 1, 3327, 0, 0);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(ItemOps()[0][2], 9) << "the rod's new cell, not what lies in cell 3";
  // Without any rod the cast stops instead of using cell 3.
  Bag().RemoveItem(9);
  Clear();
  Host().SendEvent(2600, 1818, 1, 3327, 0, 0);
  EXPECT_TRUE(ItemOps().empty());
}

TEST_F(FishTest, TheOpenPanelTakesBagClicksAndHandsTheFishIn) {
  Put(1, 7, kFish, 3);
  Put(1, 8, kOther, 1);
  EXPECT_FALSE(Vip()->IsFishSubmitOpen());
  OpenPanel();
  EXPECT_TRUE(Vip()->IsFishSubmitOpen());
  EXPECT_EQ(Fish(491), std::vector<std::string>{"1"});
  // One click offers the whole stack: its reference field rises to 3 and the panel's total becomes
  // 3 * 70 = 210.
  UseCell(1, 7);
  EXPECT_TRUE(ItemOps().empty()) << "the item logic asked the panel and used nothing";
  EXPECT_EQ(Logic().GetContainerItem(1, 7)->GetField(ITEM_FIELD_REFERENCES), 3);
  EXPECT_EQ(Fish(492).back(), "0, " + std::to_string(3 * kFishValue));
  // The stack is already in the panel, so a second click only reminds; the next click tries an
  // item that is no fish.
  UseCell(1, 7);
  UseCell(1, 8);
  EXPECT_EQ(RemindTexts(), (std::vector<std::string>{"这里的经验鱼已经提交了", "我不收购这个物品"}));
  Clear();
  Lua("lua_Fish_Commit()");
  ASSERT_EQ(HandIns().size(), 1u);
  // After 53 comes the number of stacks, then four bytes for each, the last two being the bag cell
  // and the count: cell 7, 3 fish.
  EXPECT_EQ(HandIns()[0].substr(0, 6), Bytes({53, 1, 1, 255, 7, 3}));
  EXPECT_EQ(Fish(491), std::vector<std::string>{"0"});
  Lua("lua_Fish_Commit()");
  EXPECT_EQ(HandIns().size(), 1u) << "the same panel is handed in once";
  // Closing releases the offered stack, so its reference field returns to 0 and bag clicks reach
  // the item logic again.
  Lua("lua_FishSubmit_CloseUI()");
  EXPECT_FALSE(Vip()->IsFishSubmitOpen());
  EXPECT_EQ(Logic().GetContainerItem(1, 7)->GetField(ITEM_FIELD_REFERENCES), 0);
  UseCell(1, 8);
  EXPECT_EQ(ItemOps().size(), 1u) << "closed, a click uses the item again";
}

TEST_F(FishTest, MovesCheckTheTargetCellAndLargeStacksAreRefused) {
  // The uid tells this stack apart from the one that later takes its place in cell 7.
  Put(1, 7, kFish, 3)->SetUid(1001);
  // The request holds a count in one byte, so 255 is the largest stack it can carry and 300 is
  // refused.
  Put(1, 9, kFish, 300);
  Put(1, 10, kFish, 255);
  OpenPanel();
  for (int nTarget : {30, -2, 1000}) Move(1, 7, 1703, nTarget);
  EXPECT_EQ(Logic().GetContainerItem(1, 7)->GetField(ITEM_FIELD_REFERENCES), 0) << "no cell outside 0..29";
  // 29 is the last valid cell, next to the refused 30.
  Move(1, 7, 1703, 29);
  EXPECT_EQ(Logic().GetContainerItem(1, 7)->GetField(ITEM_FIELD_REFERENCES), 3);
  Move(1703, 29, 1703, 3);  // within the panel: nothing
  EXPECT_EQ(Logic().GetContainerItem(1, 7)->GetField(ITEM_FIELD_REFERENCES), 3);
  Clear();
  UseCell(1, 9);
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"我不收购这个物品"}) << "a stack the request cannot count";
  UseCell(1, 10);
  Lua("lua_Fish_Commit()");
  ASSERT_EQ(HandIns().size(), 1u);
  // The stack from bag cell 10 was added later but comes first, because it took a panel cell
  // before 29.
  EXPECT_EQ(HandIns()[0].substr(0, 10), Bytes({53, 2, 1, 255, 10, 255, 1, 255, 7, 3})) << "cell order";
  // Clearing a cell whose bag stack was replaced leaves the new stack alone.
  Bag().RemoveItem(7);
  IItemInstance* pNew = Put(1, 7, kFish, 2);
  pNew->SetUid(1002);
  // The 5 is a marker: a clear that went by the bag cell alone, without noticing the other uid,
  // would overwrite it.
  pNew->SetField(ITEM_FIELD_REFERENCES, 5);
  Move(1703, 29, 1, 0);
  EXPECT_EQ(pNew->GetField(ITEM_FIELD_REFERENCES), 5);
  // Empties what is still in the panel, which releases the stack in bag cell 10.
  Lua("lua_Fish_ClearCommitItem()");
  EXPECT_EQ(Logic().GetContainerItem(1, 10)->GetField(ITEM_FIELD_REFERENCES), 0);
}

}  // namespace

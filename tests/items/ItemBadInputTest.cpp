// Bad input: records shorter than their table's size, missing tables and
// modules, ids 0 and negative: every lookup answers nothing or a bounded
// text and nothing is read past a record (the sanitizer build holds the
// last part).
#include "tests/items/ItemwiseTest.h"

#include "host/ui/UICallbacks.h"

namespace {

using itemtest::Record;

class ShortRecords : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    // Rows of 40 bytes: the id and the name, nothing of the class on.
    Table(item_tables::kFileGeneral, 40, {Record("general", {{"id", 2010001}, {"class", 52}, {"name", "短"}, {"quality", 3}})});
    Table(item_tables::kFileEquipment, 20, {Record("equipment", {{"id", 2110001}, {"name", std::string(40, 'E')}})});
    Table(item_tables::kFileCard, 8, {Record("card", {{"id", 2310001}})});
    ResourceTable(106, 1, {std::string("\x05")});
  }
};

TEST_F(ShortRecords, AnswerFromWhatTheRowHolds) {
  EXPECT_EQ(Logic().GetItemType(2010001), 1) << "the class byte lies past the row";
  EXPECT_STREQ(Logic().GetItemName(2010001), "短");
  EXPECT_EQ(Logic().GetItemQuality(2010001), 0);
  EXPECT_EQ(Logic().GetItemType(2110001), 2);
  EXPECT_EQ(std::string(Logic().GetItemName(2110001)), std::string(16, 'E')) << "cut at the row's end";
  EXPECT_EQ(Logic().GetItemSubType(2310001), 0);
  EXPECT_STREQ(Logic().GetTableText(5), "");
  IItemInstance* pItem = Logic().CreateItem(5, 2010001);
  ASSERT_NE(pItem, nullptr);
  pItem->GetView()->BuildTip(nullptr, false, 0);
  pItem->GetView()->GetIcon(2);
  pItem->Release();
}

// Picked-up items whose kind names another table than their id's (the
// server's word): their records are read no further than their rows.
TEST_F(ShortRecords, PickedUpItemsReadTheirRecordsNoFurtherThanTheRow) {
  for (int nId : {2010001, 2310001, 2110001}) {
    SCOPED_TRACE(nId);
    Put(1, 3, nId, 1);
    Host().Recorder().Clear();
    stCellRef cell;
    cell.nContainer = 1;
    cell.nIndex = 3;
    Host().Callback(UICB_PICK_UP, 1, &cell);
    int nPosted = 0;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "PostEvent")) {
      if (call.Int("class") != 4200 || call.Int("id") != 15) continue;
      ++nPosted;
      EXPECT_EQ(call.Int("p1"), 0) << "the cursor value lies past the row";
    }
    EXPECT_EQ(nPosted, 1);
  }
}

class NoRecordLoader : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override { Host().RemoveKey(keys::kRecordLoader); }
};

TEST_F(NoRecordLoader, EveryRecordLookupAnswersNothing) {
  for (int nId : {2010001, 0, -1}) {
    SCOPED_TRACE(nId);
    EXPECT_EQ(Logic().GetItemType(nId), 1);
    EXPECT_EQ(Logic().GetItemRecord(nId), nullptr);
    EXPECT_EQ(Logic().GetItemQuality(nId), -1);
    EXPECT_EQ(Logic().GetItemSubType(nId), 0);
    EXPECT_EQ(Logic().GetItemUseSkill(nId), 0);
    EXPECT_STREQ(Logic().GetColoredItemName(nId), Logic().GetColoredItemName(2999999));
    EXPECT_EQ(Logic().CreateItem(5, nId), nullptr) << "no table for the type";
  }
  EXPECT_EQ(Items().LiveInstances(), 0);
}

class NoItemSystem : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override { Host().RemoveKey(keys::kItemSystem); }
};

TEST_F(NoItemSystem, SearchesAndContainersAnswerNothing) {
  EXPECT_EQ(Logic().GetContainer(1), nullptr);
  EXPECT_EQ(Logic().GetContainerItem(1, 0), nullptr);
  EXPECT_FALSE(Logic().FindBagItem(1, nullptr, nullptr));
  EXPECT_EQ(Logic().FindItemIndex(1, 0, 0, 2, 0), -1);
  EXPECT_EQ(Logic().CountItems(1, 0, 0, 2, 0), 0);
  EXPECT_FALSE(Logic().PutNewItem(1, 1, 1, 0));
  EXPECT_FALSE(Logic().PutRefItem(1, 0, 0, 2, 0, 0));
  EXPECT_EQ(Logic().CreateItem(5, 2010001), nullptr);
  Host().Frame(16);
  Host().Frame(16);
  Host().Stop();
}

}  // namespace

// The working panel and the pending cell: reservations on bag cells that
// always come back, refused cell numbers and counts, reference cells
// cleared only when every cell may be; the panel's script functions and
// the two small operations beside them.
#include <functional>

#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;

constexpr int kLetter = 2040052;  // class 52: a general view
constexpr int kPack = 2040055;    // class 55: a general view
constexpr int kPanel = 48;

class ItemPanel : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLetter}, {"class", 52}, {"name", "信"}}),
           Record("general", {{"id", kPack}, {"class", 55}, {"name", "包"}})});
  }

  IItemContainer* Bag() { return Items().GetContainer(1, 0); }
  int Reserved(int nIndex, int nContainer = 1) {
    IItemInstance* pItem = Items().GetItem(nContainer, 0, nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_RESERVED) : -1;
  }
};

TEST_F(ItemPanel, PanelSequencesGiveEveryReservationBack) {
  // Bag: a stack of 5 at 3, of 2 at 6 and of 4 at 8 (1 of it reserved
  // already for something else).
  auto layOut = [this] {
    Put(1, 3, kLetter, 5);
    Put(1, 6, kPack, 2);
    Put(1, 8, kPack, 4);
    Bag()->SetReserved(8, 1);
  };
  const struct {
    const char* szCase;
    std::function<void()> run;
    std::map<int, int> reservedDuring;  // bag index -> reserved amount before the panel is cleared
  } cases[] = {
      {"a stack of 5 is reserved whole",
       [this] {
         IItemwise& logic = Logic(); EXPECT_EQ(logic.PutToPanel(3, -1), 0); },
       {{3, 5}}},
      {"the same bag cell again is refused and changes nothing",
       [this] {
         IItemwise& logic = Logic();
         EXPECT_EQ(logic.PutToPanel(3, -1), 0);
         EXPECT_EQ(logic.PutToPanel(3, 1), -1);
         EXPECT_EQ(logic.GetPanelBagIndex(1), -1);
       },
       {{3, 5}}},
      {"an item reserved for anything else is refused",
       [this] {
         IItemwise& logic = Logic(); EXPECT_EQ(logic.PutToPanel(8, -1), -1); },
       {{8, 1}}},
      {"every cell used gives -1",
       [this] {
         IItemwise& logic = Logic();
         EXPECT_EQ(logic.PutToPanel(3, -1), 0);
         EXPECT_EQ(logic.PutToPanel(6, -1), 1);
         EXPECT_EQ(logic.PutToPanel(9, -1), -1) << "an empty bag cell";
         Put(1, 9, kLetter, 1);
         EXPECT_EQ(logic.PutToPanel(9, -1), -1);
       },
       {{3, 5}, {6, 2}, {9, 0}}},
      {"a cell put again gives its earlier item back",
       [this] {
         IItemwise& logic = Logic();
         EXPECT_EQ(logic.PutToPanel(3, 1), 1);
         EXPECT_EQ(logic.PutToPanel(6, 1), 1);
         EXPECT_EQ(logic.GetPanelBagIndex(1), 6);
       },
       {{3, 0}, {6, 2}}},
      {"cell numbers outside the panel are refused",
       [this] {
         IItemwise& logic = Logic();
         EXPECT_EQ(logic.PutToPanel(3, 2), -1);
         EXPECT_EQ(logic.PutToPanel(3, 10), -1);
         EXPECT_EQ(logic.PutToPanel(3, -2), -1);
         EXPECT_EQ(logic.PutToPanel(-1, -1), -1);
         EXPECT_EQ(logic.PutToPanel(120, -1), -1);
       },
       {{3, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Bag()->Clear();
    layOut();
    Logic().OpenPutPanel(2, kPanel);
    c.run();
    for (const auto& [nIndex, nReserved] : c.reservedDuring) EXPECT_EQ(Reserved(nIndex), nReserved) << nIndex;
    Logic().ClearPutPanel();
    EXPECT_EQ(Reserved(3), 0);
    EXPECT_EQ(Reserved(6), 0);
    EXPECT_EQ(Reserved(8), 1) << "not the panel's";
    EXPECT_EQ(Logic().GetPanelBagIndex(0), -1);
    EXPECT_EQ(Logic().GetPanelBagIndex(1), -1);
  }
}

TEST_F(ItemPanel, PanelQueriesStayWithinTheOpenCells) {
  EXPECT_EQ(Logic().GetPanelBagIndex(0), -1) << "no panel opened yet";
  Put(1, 3, kLetter, 5);
  Logic().OpenPutPanel(2, kPanel);
  EXPECT_EQ(Items().GetContainer(kPanel, 0)->GetSize(), 10);
  ASSERT_EQ(Logic().PutToPanel(3, -1), 0);
  EXPECT_EQ(Logic().GetPanelBagIndex(0), 3);
  for (int nCell : {10, 2, -1, 1}) EXPECT_EQ(Logic().GetPanelBagIndex(nCell), -1) << nCell;
  // More than the panel's room opens nothing: the panel stays as it was.
  Logic().OpenPutPanel(11, kPanel);
  Logic().OpenPutPanel(-1, kPanel);
  EXPECT_EQ(Logic().GetPanelBagIndex(0), 3);
  // The scripts refuse the same numbers.
  EXPECT_EQ(LuaNumber("lua_PutGetPutItemCommIdx(0)"), 3);
  EXPECT_EQ(LuaNumber("lua_PutGetPutItemCommIdx(10)"), -1);
  EXPECT_EQ(LuaNumber("lua_PutGetPutItemCommIdx('x')"), -1);
  EXPECT_EQ(LuaNumber("lua_PutGetPutItemCommIdx()"), -1);
  Lua("lua_PutUnlockEuip(99) lua_PutUnlockEuip(-1) lua_PutClearEquipPack(1e12) lua_PutClearEquipPack(-3)");
  EXPECT_EQ(Reserved(3), 5);
  Lua("lua_PutUnlockEuip(0.7)");  // truncated: cell 0
  EXPECT_EQ(Reserved(3), 0);
  EXPECT_EQ(Logic().GetPanelBagIndex(0), -1);
}

TEST_F(ItemPanel, ThePanelOwnsItsResultItem) {
  const int nLive = Items().LiveInstances();
  IItemInstance* pFirst = Logic().CreateItemById(kLetter);
  IItemInstance* pSecond = Logic().CreateItemById(kPack);
  Logic().SetPanelOwner(pFirst);
  EXPECT_EQ(Logic().GetPanelOwner(), pFirst);
  Logic().SetPanelOwner(pFirst);  // the same item again stays
  EXPECT_EQ(Items().LiveInstances(), nLive + 2);
  // Another item replaces it without releasing it: the caller that hands a
  // new one over releases the old itself (or sets null first).
  Logic().SetPanelOwner(pSecond);
  EXPECT_EQ(Logic().GetPanelOwner(), pSecond);
  EXPECT_EQ(Items().LiveInstances(), nLive + 2);
  pFirst->Release();
  EXPECT_EQ(Items().LiveInstances(), nLive + 1);
  Lua("lua_PutClearResult()");
  EXPECT_EQ(Logic().GetPanelOwner(), nullptr);
  EXPECT_EQ(Items().LiveInstances(), nLive);
}

TEST_F(ItemPanel, PendingLocksTable) {
  Items().AddContainer(2, 0, 32);
  const struct {
    const char* szCase;
    int nContainer, nIndex, nCount;
    bool bLocked;
    int nReservedAfterLock;  // on bag cell 4 (a stack of 7, 2 reserved)
  } cases[] = {
      {"-1 reserves what is free", 1, 4, -1, true, 7},
      {"more than is free reserves what is free", 1, 4, 10, true, 7},
      {"a part", 1, 4, 3, true, 5},
      {"0 reserves nothing", 1, 4, 0, true, 2},
      {"a count below -1 is refused", 1, 4, -2, false, 2},
      {"container 124 is refused", 124, 4, 1, false, 2},
      {"container -1 is refused", -1, 4, 1, false, 2},
      {"a negative index is refused", 1, -1, 1, false, 2},
      {"an empty cell is refused", 1, 5, 1, false, 2},
      {"another container reserves there only", 2, 4, 2, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Bag()->Clear();
    Items().GetContainer(2, 0)->Clear();
    Put(1, 4, kLetter, 7);
    Bag()->SetReserved(4, 2);
    Put(2, 4, kPack, 3);
    EXPECT_EQ(Logic().LockPendingItem(c.nContainer, c.nIndex, c.nCount), c.bLocked);
    EXPECT_EQ(Reserved(4), c.nReservedAfterLock);
    if (c.bLocked) {
      EXPECT_FALSE(Logic().LockPendingItem(1, 4, 1)) << "a second lock before the unlock";
    }
    EXPECT_EQ(Logic().UnlockPendingItem(), c.bLocked ? 1 : 0);
    EXPECT_EQ(Reserved(4), 2);
    EXPECT_EQ(Reserved(4, 2), 0);
    ASSERT_TRUE(Logic().LockPendingItem(1, 4, 0)) << "the pending cell is free again";
    Logic().UnlockPendingItem();
  }
  // A stack of 3 locked for 10 reserves the 3.
  Bag()->Clear();
  Bag()->SetReserved(4, 0);
  Put(1, 4, kLetter, 3);
  ASSERT_TRUE(Logic().LockPendingItem(1, 4, 10));
  EXPECT_EQ(Reserved(4), 3);
  Logic().UnlockPendingItem();
  EXPECT_EQ(Reserved(4), 0);
}

TEST_F(ItemPanel, APendingItemTheServerTookAwayLeavesNoReservationBehind) {
  Put(1, 4, kLetter, 7);
  ASSERT_TRUE(Logic().LockPendingItem(1, 4, 3));
  // The server releases the item and puts another one into the cell: the
  // cell's lock went over to it.
  Bag()->RemoveItem(4);
  Put(1, 4, kPack, 2);
  EXPECT_EQ(Logic().UnlockPendingItem(), 1);
  EXPECT_EQ(Reserved(4), 0);
  // With the cell left empty the pending cell is cleared all the same, and
  // an item that comes later finds no lock.
  ASSERT_TRUE(Logic().LockPendingItem(1, 4, 2));
  Bag()->RemoveItem(4);
  EXPECT_EQ(Logic().UnlockPendingItem(), 1);
  Put(1, 4, kLetter, 1);
  EXPECT_EQ(Reserved(4), 0);
  EXPECT_TRUE(Logic().LockPendingItem(1, 4, 1));
  EXPECT_EQ(Logic().UnlockPendingItem(), 1);
  EXPECT_EQ(Logic().UnlockPendingItem(), 0) << "nothing pending";
}

TEST_F(ItemPanel, PanelCellsReferTheirBagCells) {
  Put(1, 3, kLetter, 5);
  Put(1, 6, kPack, 2);
  Logic().OpenPutPanel(2, kPanel);
  ASSERT_EQ(Logic().PutToPanel(3, -1), 0);
  ASSERT_EQ(Logic().PutToPanel(6, -1), 1);
  IItemInstance* pRef = Items().GetItem(kPanel, 0, 0);
  ASSERT_NE(pRef, nullptr);
  EXPECT_EQ(pRef->GetKind(), 0) << "a reference item";
  EXPECT_EQ(pRef->GetId(), kLetter);
  EXPECT_EQ(Items().GetItem(1, 0, 3)->GetField(ITEM_FIELD_REFERENCES), 1);
  // The script empties a panel cell: its reference goes, the reservation
  // stays until the dialog gives it back.
  Lua("lua_PutClearEquipPack(1)");
  EXPECT_EQ(Items().GetItem(kPanel, 0, 1), nullptr);
  EXPECT_EQ(Items().GetItem(1, 0, 6)->GetField(ITEM_FIELD_REFERENCES), 0);
  EXPECT_EQ(Reserved(6), 2);
  Logic().ClearPutPanel();
  EXPECT_EQ(Items().GetItem(kPanel, 0, 0), nullptr);
  EXPECT_EQ(Items().GetItem(1, 0, 3)->GetField(ITEM_FIELD_REFERENCES), 0);
  EXPECT_EQ(Reserved(3), 0);
  EXPECT_EQ(Reserved(6), 0);
}

TEST_F(ItemPanel, ClearingReferenceCellsResetsTheirItemsOrChangesNothing) {
  Items().AddContainer(35, 0, 4);
  Put(1, 3, kLetter, 5);
  ASSERT_TRUE(Logic().PutRefItem(1, 0, 3, 35, 0, 0));
  ASSERT_TRUE(Logic().PutRefItem(1, 0, 3, 35, 0, 2));
  IItemInstance* pBagItem = Items().GetItem(1, 0, 3);
  EXPECT_EQ(pBagItem->GetField(ITEM_FIELD_REFERENCES), 2);
  Put(35, 1, kPack, 1);
  EXPECT_FALSE(Logic().ClearRefCells(35, -1)) << "a real item among the cells";
  EXPECT_EQ(pBagItem->GetField(ITEM_FIELD_REFERENCES), 2) << "nothing reset before the check failed";
  EXPECT_NE(Items().GetItem(35, 0, 0), nullptr);
  EXPECT_TRUE(Logic().ClearRefCells(35, 0));
  EXPECT_EQ(Items().GetItem(35, 0, 0), nullptr);
  EXPECT_EQ(pBagItem->GetField(ITEM_FIELD_REFERENCES), 0) << "reset, and not lowered below 0 by the release";
  Items().GetContainer(35, 0)->RemoveItem(1);
  EXPECT_TRUE(Logic().ClearRefCells(35, -1));
  EXPECT_EQ(Items().GetItem(35, 0, 2), nullptr);
}

TEST_F(ItemPanel, ClearingReferenceCellsChecksEveryCellFirst) {
  Items().AddContainer(35, 0, 4);
  Put(35, 1, kLetter, 2);  // a real item among the cells
  EXPECT_FALSE(Logic().ClearRefCells(35, -1));
  EXPECT_FALSE(Logic().ClearRefCells(35, 1));
  EXPECT_NE(Items().GetItem(35, 0, 1), nullptr) << "left in place";
  EXPECT_TRUE(Logic().ClearRefCells(35, 3)) << "an empty cell";
  EXPECT_TRUE(Logic().ClearRefCells(35, 9)) << "beyond the cells";
  EXPECT_FALSE(Logic().ClearRefCells(35, -2));
  EXPECT_TRUE(Logic().ClearRefCells(36, -1)) << "no such container";
  EXPECT_NE(Items().GetItem(35, 0, 1), nullptr);
}

TEST_F(ItemPanel, ReplaceTextAndContainerTypes) {
  const struct {
    const char* szText;
    const char* szFind;
    const char* szWith;
    const char* szResult;
  } texts[] = {
      {"a-b-c", "-", "--", "a--b--c"},  // the replacement holds the search text: each replaced once
      {"aaa", "a", "", ""},
      {"中文和中文", "中文", "字", "字和字"},
      {"abc", "", "x", "abc"},
      {"", "a", "x", ""},
      {"abc", "d", "x", "abc"},
  };
  for (const auto& t : texts) EXPECT_STREQ(Logic().ReplaceText(t.szText, t.szFind, t.szWith), t.szResult) << t.szText;
  EXPECT_EQ(Logic().ReplaceText(nullptr, "a", "b"), nullptr);
  const char* szText = "xy";
  EXPECT_EQ(Logic().ReplaceText(szText, nullptr, "b"), szText);

  const std::pair<int, int> types[] = {{2, 5}, {3, 30}, {8, 33}, {9, 36}, {30, 43}, {105, 43}, {1907, 43}, {1, 1}, {43, 43}};
  for (const auto& [nIn, nOut] : types) EXPECT_EQ(Logic().MapContainerType(nIn), nOut) << nIn;
}

}  // namespace

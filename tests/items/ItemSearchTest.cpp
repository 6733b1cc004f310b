// Finding, counting and picking items, containers with their owner rules,
// new items put into cells, lock states, trade and profession checks.
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;

constexpr int kHerb = 2030001;   // class 58, sub-type 237, group 31
constexpr int kTimed = 2030002;  // the same with the timed flag
constexpr int kOther = 2030003;  // class 51, sub-type 12
constexpr int kMarked = 2030004;  // named "X(绑定)"
constexpr int kLetter = 2030005;  // class 52: a general view of its own

// The herb and the timed item share class, sub-type and group, so one search matches both and only
// the timed flag sets them apart. Extra key 7 belongs to one record alone, which lets a test prove
// that the key is really compared.
class ItemSearch : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kHerb}, {"class", 58}, {"sub_type", 237}, {"group", 31}, {"name", "X"}}),
           Record("general", {{"id", kTimed}, {"class", 58}, {"sub_type", 237}, {"group", 31}, {"timed", 1}}),
           Record("general", {{"id", kOther}, {"class", 51}, {"sub_type", 12}, {"extra_key", 7}, {"name", "Y"}}),
           Record("general", {{"id", kMarked}, {"class", 51}, {"name", "X(绑定)"}}),
           Record("general", {{"id", kLetter}, {"class", 52}})});
  }
};

TEST_F(ItemSearch, TimedItemsWithTimeLeftComeFirst) {
  Put(1, 0, kHerb, 2);
  Put(1, 1, kTimed, 1, stData().TimeLimit(2, 0));  // ran out: never taken
  // The timed item in cell 1 matches but has no time left, so the search falls back to the plain
  // herb in cell 0.
  EXPECT_EQ(Logic().FindItemIndexPreferred(1, 58, 237, 2, 0), 0);
  Put(1, 2, kTimed, 1, stData().TimeLimit(2, 30));
  EXPECT_EQ(Logic().FindItemIndexPreferred(1, 58, 237, 2, 0), 2);
  // The plain search ignores time limits and returns the lowest matching cell.
  EXPECT_EQ(Logic().FindItemIndex(1, 58, 237, 2, 0), 0);
  // 2 herbs and both timed items make 4: counting includes the one that ran out, although the
  // preferred search never takes it.
  EXPECT_EQ(Logic().CountItems(1, 58, 237, 2, 0), 4);
  EXPECT_EQ(Logic().CountItems(1, 0, 0, 2, 7), 0) << "extra key 7 is only the other item's";
}

TEST_F(ItemSearch, BoundFilterAndNames) {
  Put(1, 3, kHerb, 1, stData().Bound(1));
  Put(1, 5, kOther, 1);
  // Class 0 and sub-type 0 do not narrow the search. Filter 0 stops at the bound herb in cell 3,
  // while filter 1 on the next line passes over it to the unbound item in cell 5.
  EXPECT_EQ(Logic().FindItemIndex(1, 0, 0, 0, 0), 3);
  EXPECT_EQ(Logic().FindItemIndex(1, 0, 0, 1, 0), 5);
  EXPECT_EQ(Logic().FindItemIndexById(1, kOther, 2, 7), 5);
  EXPECT_EQ(Logic().FindItemIndexById(1, kOther, 2, 8), -1);
  EXPECT_EQ(Logic().FindItemIndexByName(1, -1, "Y", -1), 5);
  // A null name leaves the sub-type as the only condition; in the neighbouring calls -1 switches
  // the sub-type off.
  EXPECT_EQ(Logic().FindItemIndexByName(1, -1, nullptr, 237), 3);
  EXPECT_EQ(Logic().FindItemIndexByName(1, -1, "Z", -1), -1);
  EXPECT_EQ(Logic().CountItemsOfGroup(1, 31), 1);
}

TEST_F(ItemSearch, ANameStoredWithTheBoundMarkIsFoundByItsPlainName) {
  // The herb, whose own name is "X", is kept out of the bag, so a hit can come only from the
  // marked name.
  Put(1, 4, kMarked, 1);
  EXPECT_EQ(Logic().FindItemIndexByName(1, -1, "X", -1), 4);
}

TEST_F(ItemSearch, PickingBagItems) {
  Put(1, 0, kHerb, 3, stData().Bound(1));
  Put(1, 1, kHerb, 2);
  Put(1, 2, kTimed, 4, stData().TimeLimit(2, 60));
  stBagPick picks[8];
  // Goes in as the room in picks and comes back as the number of entries filled, so it must be set
  // again before each call.
  int nPos = 8;
  // Without the bound ones 6 cannot be had: the timed 4 and the unbound 2.
  EXPECT_TRUE(Logic().PickBagItems(picks, &nPos, 6, 237, false));
  ASSERT_EQ(nPos, 2);
  EXPECT_EQ(picks[0].nCell, 2);
  EXPECT_EQ(picks[0].nAmount, 4);
  EXPECT_EQ(picks[1].nCell, 1);
  EXPECT_EQ(picks[1].nAmount, 2);
  EXPECT_EQ(picks[1].nContainer, 1);
  EXPECT_EQ(picks[1].nMark, 255);
  nPos = 8;
  EXPECT_FALSE(Logic().PickBagItems(picks, &nPos, 7, 237, false)) << "bound items are never taken without the flag";
  nPos = 8;
  // The bag holds 9 in all. 7 is reached with 4 timed and 3 bound, so the unbound stack in cell 1
  // stays untouched.
  EXPECT_TRUE(Logic().PickBagItems(picks, &nPos, 7, 237, true));
  ASSERT_EQ(nPos, 2) << "the timed 4, then the bound 3 before the unbound";
  EXPECT_EQ(picks[1].nCell, 0);
  EXPECT_EQ(picks[1].nAmount, 3);
  // One entry can hold only the timed 4 of the 7 wanted, so the pick fails although the bag has
  // enough.
  nPos = 1;
  EXPECT_FALSE(Logic().PickBagItems(picks, &nPos, 7, 237, true)) << "the room ran out first";
}

TEST_F(ItemSearch, CollectingItems) {
  Put(1, 0, kHerb, 3, stData().Bound(1));
  Put(1, 1, kHerb, 2);
  // Filled with 99 so that the refusal below must really empty them; lists that started empty
  // would prove nothing.
  std::vector<int> cells = {99}, amounts = {99};
  // Only 5 are there. With the last argument true a shortfall answers -1 and leaves both lists
  // empty.
  EXPECT_EQ(Logic().CollectItems(58, 237, &cells, &amounts, 10, 2, true), -1);
  EXPECT_TRUE(cells.empty());
  EXPECT_TRUE(amounts.empty());
  // Cells are taken in order and the last amount is cut to what is still needed: 3 from cell 0,
  // then 1 of the 2 in cell 1.
  EXPECT_EQ(Logic().CollectItems(58, 237, &cells, &amounts, 4, 2, false), 0);
  EXPECT_EQ(cells, (std::vector<int>{0, 1}));
  EXPECT_EQ(amounts, (std::vector<int>{3, 1}));
  // Filter 1 leaves out the bound stack, so just 2 of the 4 can be found. With the last argument
  // false that still answers 0 and lists the cell.
  EXPECT_EQ(Logic().CollectItems(58, 237, &cells, &amounts, 4, 1, false), 0);
  EXPECT_EQ(cells, (std::vector<int>{1}));
  std::vector<int> bound, unbound;
  int nBound = 0, nUnbound = 0;
  Logic().CountCollectItems(58, 237, &bound, &unbound, &nBound, &nUnbound);
  EXPECT_EQ(nBound, 3);
  EXPECT_EQ(nUnbound, 2);
  // The second argument chooses what the third is compared with: 1 the group, 0 the sub-type. The
  // flag decides whether the bound herb in cell 0 may be returned.
  EXPECT_EQ(Logic().FindFirstMatching(1, 1, 31, false), 1);
  EXPECT_EQ(Logic().FindFirstMatching(1, 1, 31, true), 0);
  EXPECT_EQ(Logic().FindFirstMatching(1, 0, 237, false), 1);
}

TEST_F(ItemSearch, SearchesOfTheItemSystem) {
  IItemInstance* pItem = Put(1, 6, kOther, 5, stData().Uid(0x1234567800000009LL));
  pItem->SetUid(0x1234567800000009LL);
  // A worn item with the same id: the bag searches below must still report 5, not 6.
  Put(3, 2, kOther, 1);
  int nIndex = -1, nCount = -1;
  EXPECT_TRUE(Logic().FindBagItem(kOther, &nIndex, &nCount));
  EXPECT_EQ(nIndex, 6);
  EXPECT_EQ(nCount, 5);
  EXPECT_EQ(Logic().GetBagItemCount(kOther), 5);
  EXPECT_EQ(Logic().GetBagItemCount(kHerb), 0);
  EXPECT_TRUE(Logic().HasItemAnywhere(kOther));
  EXPECT_FALSE(Logic().HasItemAnywhere(kHerb));
  std::vector<int> indices;
  EXPECT_TRUE(Logic().FindItemsBySubType(12, 1, 0, &indices, nullptr, nullptr));
  EXPECT_EQ(indices, (std::vector<int>{6}));
  // The id is given as two halves, low 9 and high 0x12345678, and both must match: the next call
  // has the right low half but fails on the high one. Outputs that are not wanted may be null.
  EXPECT_TRUE(Logic().FindItemsByGuid(9, 0x12345678, 1, 1, nullptr, nullptr, nullptr));
  EXPECT_FALSE(Logic().FindItemsByGuid(9, 0, 1, 1, nullptr, nullptr, nullptr));
  int nContainer = 0, nExtra = 0;
  // Here the low half of the id is enough to find the item. An id of 0 finds nothing and sets the
  // container to -1.
  Logic().FindItemByUid(9, &nContainer, &nIndex, &nExtra);
  EXPECT_EQ(nContainer, 1);
  EXPECT_EQ(nIndex, 6);
  EXPECT_EQ(nExtra, -1);
  Logic().FindItemByUid(0, &nContainer, &nIndex, &nExtra);
  EXPECT_EQ(nContainer, -1);
}

TEST_F(ItemSearch, ContainersByTheirOwnerRules) {
  EXPECT_EQ(Logic().GetContainer(55), Items().Container(8, 0));
  EXPECT_EQ(Logic().GetContainer(51), Items().Container(8, 0));
  // The container exists only for owner 7, so the lookup succeeds only if the owner is asked of
  // the module set up on the next line.
  Items().AddContainer(31, 7, 4);
  Host().Registry().AnswersOf("TrumpSystem")->Set("GetTrumpOwner", 7);
  EXPECT_EQ(Logic().GetContainer(31), Items().Container(31, 7));
  EXPECT_EQ(Logic().GetContainer(45), Items().Container(45, 0)) << "the player's actor gives owner 0";
  // The mount cells answer from the ride module when the item system has none.
  ASSERT_TRUE(Pack().PutItem(1907, -1, 2, kOther, 1, 1) != nullptr);
  EXPECT_EQ(Logic().GetContainerItem(1907, 2)->GetId(), kOther);
  EXPECT_EQ(Logic().GetContainerItem(1907, 3), nullptr);
}

// Each refused row must leave the herb in cell 4. The row that succeeds comes last because it
// replaces the item the other rows check for.
TEST_F(ItemSearch, PutNewItemRefusesWhatIsNotACellAndReplacesWhatIs) {
  Put(1, 4, kHerb, 1);
  // The successful put creates one instance and must release one, which leaves this number
  // unchanged.
  const int nLive = Items().LiveInstances();
  const struct {
    const char* szCase;
    int nCount, nContainer, nIndex;
    bool bPut;
  } cases[] = {
      {"count 0", 0, 1, 4, false},       {"negative count", -2, 1, 4, false}, {"negative index", 3, 1, -1, false},
      {"index at the size", 3, 1, 24, false}, {"no such container", 3, 200, 0, false}, {"a real cell", 3, 1, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(Logic().PutNewItem(kLetter, c.nCount, c.nContainer, c.nIndex), c.bPut);
    const int nExpectedId = c.bPut ? kLetter : kHerb;
    EXPECT_EQ(Items().GetItem(1, 0, 4)->GetId(), nExpectedId);
  }
  EXPECT_EQ(Items().GetItem(1, 0, 4)->GetField(ITEM_FIELD_STACK_COUNT), 3);
  EXPECT_EQ(Items().LiveInstances(), nLive) << "the replaced item is gone";
}

TEST_F(ItemSearch, LockStatesByKind) {
  // Lock values are compared with this time: -1 is locked (1), 2000 is still to come and so
  // unlocking (2), 500 has passed and so free (0).
  Lua("host.set_server_time(1000)");
  const struct {
    const char* szCase;
    int nKind;
    std::size_t nAt;
    int nLock;
    int nState;
  } cases[] = {
      {"general locked", 1, 38, -1, 1},       {"general unlocking", 1, 38, 2000, 2},
      {"general free", 1, 38, 500, 0},        {"equipment", 2, 199, -1, 1},
      {"card", 7, 35, 2000, 2},               {"pet", 3, 218, -1, 1},
      {"battle mount", 22, 174, 2000, 2},     {"another kind reads +38", 17, 38, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The kind alone selects the offset the lock is read from; the item id is the same in every
    // row. The instance is never put into a cell, so the test has to release it itself.
    IItemInstance* pItem = Items().NewInstance(c.nKind, kOther);
    pItem->SetData(stData().Put32(c.nAt, c.nLock).bytes, 299);
    EXPECT_EQ(Logic().GetTimeLockState(pItem), c.nState);
    pItem->Release();
  }
  EXPECT_EQ(Logic().GetTimeLockState(nullptr), 0);
}

TEST_F(ItemSearch, SmallChecksAndMappings) {
  EXPECT_TRUE(Logic().IsNotTrading());
  Host().Registry().AnswersOf("TradeP2PSystem")->Set("IsTrading", 1);
  EXPECT_FALSE(Logic().IsNotTrading());
  Lua("host.set_actor{prof=2}");
  // 0x100 | 9 is accepted just as 9 is, so the higher bit does not spoil the match.
  for (int nProf : {0, 9, 91, 92, 2, 0x100 | 9}) EXPECT_TRUE(Logic().CheckProfession(nProf)) << nProf;
  EXPECT_FALSE(Logic().CheckProfession(3));
  const struct {
    int nIn, nOut, nFlag;
  } maps[] = {{3, 30, 77}, {9, 36, 77}, {8, 33, 77}, {2, 5, 77}, {1907, 43, 2}, {1, 1, 77}, {43, 43, 77}};
  for (const auto& m : maps) {
    // 77 is a marker: a mapping that has no sub-container of its own must leave the caller's value
    // alone. Of these rows only 1907 replaces it, with 2.
    int nContainer = m.nIn, nFlag = 77;
    Logic().MapContainerRef(&nContainer, 0, &nFlag);
    EXPECT_EQ(nContainer, m.nOut) << m.nIn;
    EXPECT_EQ(nFlag, m.nFlag) << m.nIn;
  }
  EXPECT_EQ(Logic().MapItemKind(3), 30);
  EXPECT_EQ(Logic().MapItemKind(1), 1);
  EXPECT_TRUE(Logic().IsBagContainer(1));
  EXPECT_FALSE(Logic().IsBagContainer(24));
  // A non-null pointer that is never followed, so that the null check below proves the call
  // cleared it.
  IItem* pView = reinterpret_cast<IItem*>(1);
  EXPECT_EQ(Logic().GetRefCellView(1, 0, &pView), -1);
  EXPECT_EQ(pView, nullptr);
  EXPECT_EQ(Logic().GetImage(2), nullptr);
  EXPECT_NE(Logic().GetImage(0), nullptr);
  // Taken as unsigned, -1 is 4294967295, and adding 2 wraps round to 1. A 64-bit sum would give
  // 4294967297.
  Logic().SetMoney3(-1);
  Logic().SetMoney4(2);
  EXPECT_EQ(Logic().GetSilverTotal(), 1) << "32-bit arithmetic";
  // Both start at 0, so the -1 expected below must have been written by the call.
  int a = 0, b = 0;
  Logic().GetPair(&a, &b);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
}

}  // namespace

// The bag arrangement: the move requests it sends, and that the server
// carrying them out leaves the bag merged, sorted and packed around the
// items that must stay.
#include <map>

#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::kBox;
using itemtest::kLetter;
using itemtest::kRune;
using itemtest::Record;

constexpr int kPotion = 2030201;   // class 51, sub-type 5, stacks to 10
constexpr int kTonic = 2030202;    // class 51, sub-type 3
constexpr int kSword = 10102000;   // equipment

// One move request: source cell, target cell and count. The equality lets a test compare whole
// lists, so the order of the moves counts too.
struct stMove {
  int nSrc, nDst, nCount;
  bool operator==(const stMove& o) const { return nSrc == o.nSrc && nDst == o.nDst && nCount == o.nCount; }
};
std::ostream& operator<<(std::ostream& os, const stMove& m) {
  return os << "{" << m.nSrc << "->" << m.nDst << " x" << m.nCount << "}";
}

class ItemArrange : public itemtest::ItemFlowTest {
 protected:
  // Class and sub-type decide the sorted order that the tests expect, and max_stack decides how
  // far stacks merge.
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 12}, {"max_stack", 20}}),
           Record("general", {{"id", kBox}, {"class", 55}, {"sub_type", 7}, {"max_stack", 1}}),
           Record("general", {{"id", kRune}, {"class", 70}, {"sub_type", 3}, {"max_stack", 10}}),
           Record("general", {{"id", kPotion}, {"class", 51}, {"sub_type", 5}, {"max_stack", 10}}),
           Record("general", {{"id", kTonic}, {"class", 51}, {"sub_type", 3}, {"max_stack", 10}})});
    Table(item_tables::kFileEquipment, 1938, {Record("equipment", {{"id", kSword}, {"class", 3}, {"max_durability", -1}})});
  }
  // The bag moves sent (operation 7 within the bag).
  std::vector<stMove> Moves() {
    std::vector<stMove> moves;
    for (const std::string& body : ItemOps()) {
      // Other item operations are skipped, so a test that must prove that nothing at all was sent
      // checks ItemOps instead.
      if (itemtest::Byte(body, 0) != item_op::kMove) continue;
      moves.push_back({itemtest::Byte(body, item_op::move::kSrcCell), itemtest::Byte(body, item_op::move::kDstCell),
                       static_cast<int>(testsupport::Get32(body, item_op::move::kCount))});
    }
    return moves;
  }
};

// The server's side: a whole stack onto an empty cell moves, onto another
// item swaps, onto the same item merges; part of a stack splits off.
struct stCellModel {
  int nId = 0;
  int nCount = 0;
};
// Applies the moves one after the other, each to the bag the previous one left. The cell numbers
// index the vector unchecked, so the bag must cover them. A failed ASSERT leaves this function but
// not the calling test.
void Replay(std::vector<stCellModel>& bag, const std::vector<stMove>& moves) {
  for (const stMove& m : moves) {
    stCellModel& src = bag[static_cast<std::size_t>(m.nSrc)];
    stCellModel& dst = bag[static_cast<std::size_t>(m.nDst)];
    ASSERT_GT(src.nCount, 0) << m;
    ASSERT_LE(m.nCount, src.nCount) << m;
    // The source is known to be filled here, so two empty cells cannot match as the same item. The
    // stack limit is not enforced: a merge beyond 10 would show up in the final counts.
    if (dst.nId == src.nId) {
      dst.nCount += m.nCount;
      src.nCount -= m.nCount;
    } else if (dst.nId == 0) {
      dst = {src.nId, m.nCount};
      src.nCount -= m.nCount;
    } else {
      ASSERT_EQ(m.nCount, src.nCount) << "only a whole stack swaps: " << m;
      std::swap(src, dst);
    }
    // An emptied cell must lose its id as well, or a later move onto it would count as a merge or
    // a swap instead of a plain move.
    if (src.nCount == 0) src = {};
  }
}

TEST_F(ItemArrange, PartialStacksMergeSmallestFirstThenTheyAreSorted) {
  Put(1, 0, kPotion, 5);
  Put(1, 1, kPotion, 3);
  Put(1, 2, kPotion, 9);
  Logic().ArrangeItems(1, 0, 2);
  // The 3 join the 5 and make 8; one of these fills the 9 up to 10 and leaves 7 in cell 0. The
  // full stack then moves to cell 1, behind the smaller one.
  EXPECT_EQ(Moves(), (std::vector<stMove>{{1, 0, 3}, {0, 2, 1}, {2, 1, 10}}));
}

TEST_F(ItemArrange, TheServerCarryingOutTheMovesLeavesTheBagSortedAndPacked) {
  Items().Container(1, 0)->SetSize(60);
  Put(1, 0, kLetter, 3);
  Put(1, 2, kSword, 1);
  Put(1, 3, kPotion, 4);
  Put(1, 4, kRune, 2);
  Put(1, 5, kPotion, 8);
  Put(1, 6, kBox, 1);
  Items().Container(1, 0)->SetReserved(6, 1);  // reserved: it keeps its cell
  Put(1, 7, kTonic, 1);
  Put(1, 20, kRune, 1, itemtest::stData().TimeLimit(2, 0));  // run out: it stays too
  Logic().ArrangeItems(1, -1, -1);
  // The model is filled after the arrangement ran. That works because ArrangeItems sends requests
  // and leaves the local items as they were, which the last check confirms.
  std::vector<stCellModel> bag(60);
  for (int i = 0; i < 60; ++i) {
    IItemInstance* pItem = Items().GetItem(1, 0, i);
    if (pItem != nullptr) bag[static_cast<std::size_t>(i)] = {pItem->GetId(), pItem->GetField(ITEM_FIELD_STACK_COUNT)};
  }
  // The potions, 4 and 8, make 12: a full stack of 10 and a rest of 2, with the rest first. The
  // box stays in cell 6, right behind the six sorted stacks.
  Replay(bag, Moves());
  // Category 1 (class 51) by sub-type, then equipment, then class 70, then class 52.
  const std::vector<std::pair<int, int>> expected = {{kTonic, 1}, {kPotion, 2}, {kPotion, 10}, {kSword, 1},
                                                     {kRune, 2}, {kLetter, 3}, {kBox, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bag[i].nId, expected[i].first) << "cell " << i;
    EXPECT_EQ(bag[i].nCount, expected[i].second) << "cell " << i;
  }
  EXPECT_EQ(bag[20].nId, kRune) << "the run-out item keeps its cell";
  for (std::size_t i = expected.size(); i < 60; ++i) {
    if (i != 20) {
      EXPECT_EQ(bag[i].nId, 0) << "cell " << i;
    }
  }
  EXPECT_TRUE(Items().GetItem(1, 0, 0)->GetId() == kLetter) << "nothing changed locally";
}

TEST_F(ItemArrange, OnlyCellsUpTo119AreArrangedAndAOneCellRangeDoesNothing) {
  Items().Container(1, 0)->SetSize(150);
  Put(1, 5, kRune, 1);
  Put(1, 130, kLetter, 1);
  Logic().ArrangeItems(1, -1, -1);
  // The letter in cell 130 stays although cells before it are free.
  EXPECT_EQ(Moves(), (std::vector<stMove>{{5, 0, 1}}));
  // Cleared so that the final check sees the three calls below alone: a range of one cell, a start
  // beyond the arranged cells, and container 77.
  Host().Recorder().Clear();
  Logic().ArrangeItems(1, 5, 5);
  Logic().ArrangeItems(1, 200, -1);
  Logic().ArrangeItems(77, -1, -1);
  EXPECT_TRUE(ItemOps().empty());
}

TEST_F(ItemArrange, AnOpenBlockingDialogStopsItWithAText) {
  Put(1, 5, kRune, 1);
  // Without the open dialog, a lone rune in cell 5 would give a move to cell 0, as in the test
  // above.
  AnswersOf(keys::kArrangeBlocker2).Set("IsOpen", 1);
  Logic().ArrangeItems(1, -1, -1);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
}

}  // namespace

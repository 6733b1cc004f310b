// The hover, tooltip, shortcut-bar drop and message-box callbacks.
#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::Byte;
using itemtest::kBox;
using itemtest::kLetter;
using itemtest::kRune;
using itemtest::Record;
namespace op = item_op;

constexpr int kScroll = 2030301;  // may stand on the shortcut bar

class ItemCallbacks : public itemtest::ItemFlowTest {
 protected:
  // The scroll alone has the shortcut flag. The rune has none and still reaches the bar from the
  // mount container, while the box from the bag is refused.
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 12}, {"max_stack", 20}, {"name", "Letter"}}),
           Record("general", {{"id", kBox}, {"class", 55}, {"sub_type", 7}, {"max_stack", 1}, {"name", "Box"}}),
           Record("general", {{"id", kRune}, {"class", 70}, {"sub_type", 3}, {"max_stack", 10}}),
           Record("general", {{"id", kScroll}, {"class", 52}, {"sub_type", 2}, {"shortcut", 1}})});
  }
  // The record goes both ways: container and cell are filled in here, and the callback writes its
  // answers into the same record. The callback's own result comes back through pResult.
  stHoverRecord Hover(int nContainer, int nIndex, int* pResult) {
    stHoverRecord hover;
    hover.nContainer = nContainer, hover.nIndex = nIndex;
    *pResult = Host().Callback(UICB_HOVER, 0, &hover);
    return hover;
  }
  int Drop(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex) {
    stDropRecord drop;
    drop.nSrcContainer = nSrcContainer, drop.nSrcIndex = nSrcIndex;
    drop.nDstContainer = nDstContainer, drop.nDstIndex = nDstIndex;
    return Host().Callback(UICB_DROP, 0, &drop);
  }
};

TEST_F(ItemCallbacks, HoverAnswersByContainerAndCell) {
  Put(1, 0, kLetter, 5);
  // Two of the five letters are reserved, so the hover is expected to report 5 - 2 = 3 movable
  // ones.
  Items().Container(1, 0)->SetReserved(0, 2);
  Put(1, 1, kRune, 1);
  Items().Container(1, 0)->SetReserved(1, 1);  // all of it reserved: no tip
  // Three pet cells are numbered 0 to 2, which makes cell 3 the first one beyond them.
  Items().Container(8, 0)->SetSize(3);
  const struct {
    int nContainer, nIndex;
    // The flags b0, b1, b2 and b4 stand for bHasItem, bCanPickUp, bShowTip and bElementTip, as
    // compared below. The rows for cells without an item expect count 1 and kind -1.
    int nResult, nCount, nKind, b0, b1, b2, b4;
  } kCases[] = {
      {1, 0, 1, 3, 5, 1, 1, 1, 0},    // movable: count minus the reserved
      {1, 1, 1, 0, 17, 1, 1, 0, 0},   // nothing free: no item tip
      {1, 30, 0, 1, -1, 0, 0, 0, 0},  // a closed bag cell
      {2, 4, 0, 1, -1, 1, 0, 0, 1},   // an empty bar cell
      {8, 3, 1, 1, -1, 1, 1, 0, 0},   // a pet cell beyond the pets: movable and pickable
      {8, 1, 1, 1, -1, 0, 1, 0, 0},
      {9, 0, 1, 1, -1, 1, 0, 0, 1},
      {-1, 0, 0, 1, -1, 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    int nResult = -9;
    const stHoverRecord hover = Hover(c.nContainer, c.nIndex, &nResult);
    const std::string what = std::to_string(c.nContainer) + "/" + std::to_string(c.nIndex);
    EXPECT_EQ(nResult, c.nResult) << what;
    EXPECT_EQ(hover.nMovableCount, c.nCount) << what;
    EXPECT_EQ(hover.nItemKind, c.nKind) << what;
    EXPECT_EQ(hover.bHasItem, c.b0) << what;
    EXPECT_EQ(hover.bCanPickUp, c.b1) << what;
    EXPECT_EQ(hover.bShowTip, c.b2) << what;
    EXPECT_EQ(hover.bElementTip, c.b4) << what;
  }
}

TEST_F(ItemCallbacks, TooltipsOfItemsAndOfClosedCells) {
  Put(1, 0, kBox, 1);
  stTooltipRecord tip;
  tip.nContainer = 1, tip.nIndex = 0;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 1);
  EXPECT_NE(std::string(tip.szText), "");
  // A fresh record for each call keeps an earlier text from passing as the new answer.
  tip = stTooltipRecord();
  tip.nContainer = 1, tip.nIndex = 30;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 1);
  EXPECT_EQ(std::string(tip.szText), "点击此处开启此格之前的所有背包格");
  tip = stTooltipRecord();
  tip.nContainer = 1, tip.nIndex = 3;  // an open, empty cell
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 0);
  tip = stTooltipRecord();
  tip.nContainer = 67, tip.nIndex = 0;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 0);
}

TEST_F(ItemCallbacks, DropsOnTheShortcutBarBecomeShortcutRequests) {
  Put(1, 2, kScroll, 1);
  Put(1, 3, kBox, 1);
  Put(2, 0, kScroll, 1);
  Put(43, 4, kRune, 1);
  // Five drops give four requests. From the bag or the mount container to the bar sets a shortcut,
  // from bar to bar swaps, and from the bar to the bag clears. The box sends nothing and shows a
  // text.
  EXPECT_EQ(Drop(1, 2, 2, 5), 1);
  EXPECT_EQ(Drop(43, 4, 2, 6), 1);
  EXPECT_EQ(Drop(2, 0, 2, 7), 1);
  EXPECT_EQ(Drop(2, 0, 1, 9), 1);
  EXPECT_EQ(Drop(1, 3, 2, 8), 1);  // no shortcut flag: a text
  const std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 4u);
  // A bag item stands on the bar as kind 1, a mount item as 46.
  EXPECT_EQ(Byte(bodies[0], 0), op::kSetShortcut);
  // Byte 1 holds the bar cell and byte 2 the kind of the entry, so this request puts the scroll on
  // cell 5 as kind 1.
  EXPECT_EQ(Byte(bodies[0], 1), 5);
  EXPECT_EQ(Byte(bodies[0], 2), 1);
  EXPECT_EQ(testsupport::Get32(bodies[0], op::set_shortcut::kId), kScroll);
  EXPECT_EQ(Byte(bodies[1], 2), 46);
  EXPECT_EQ(Byte(bodies[2], 0), op::kSwapShortcut);
  EXPECT_EQ(Byte(bodies[2], 1), 0);
  EXPECT_EQ(Byte(bodies[2], 2), 7);
  EXPECT_EQ(Byte(bodies[3], 0), op::kClearShortcut);
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
  // The bar's own host entries move between its cells.
  Pack().ShortcutSide().SetEntry(3, 555);
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(2, 3, 2, 9), 1);
  // The entry has already moved locally when the drop returns; the request goes out in addition.
  EXPECT_EQ(Pack().ShortcutSide().GetEntry(9), 555);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(Byte(ItemOps()[0], 2), 41);
}

TEST_F(ItemCallbacks, MessageBoxAnswersUseTheirCell) {
  Put(1, 4, kLetter, 2);
  // Both letters are reserved beforehand, so the check of the lock after the loop has something to
  // release.
  Items().Container(1, 0)->SetReserved(4, 2);
  const struct {
    int nBox, nAnswer, nThird;
    // Box 30 needs a third value but does not send it: 7 gives a use with target 0, and 0 gives
    // reminder 24695 with no use. Boxes 29 and 31 send the third value as the target. Answer 0
    // sends nothing.
    int nUses, nTarget, nReminder;
  } kCases[] = {
      {30, 1, 7, 1, 0, 0}, {30, 1, 0, 0, 0, 24695}, {30, 0, 7, 0, 0, 0},
      {29, 1, 7, 1, 7, 0}, {31, 1, 9, 1, 9, 0},     {31, 0, 9, 0, 0, 0},
  };
  // The cases share one cell and its reservation, which is not renewed between them. The rows of
  // box 31 therefore stand last.
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    stBoxAnswerRecord answer;
    answer.nType = 1, answer.nAnswer = c.nAnswer, answer.nBoxId = c.nBox;
    answer.nData1 = 1, answer.nData2 = 4, answer.nData3 = c.nThird;
    EXPECT_EQ(Host().Callback(UICB_BOX_ANSWER, 0, &answer), 1) << c.nBox;
    const std::vector<std::string> bodies = ItemOps();
    // Must stop the test on a mismatch, since the next check reads the first body.
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(c.nUses)) << c.nBox;
    if (c.nUses == 1) {
      EXPECT_EQ(Byte(bodies[0], op::use::kTargetOrSub), c.nTarget) << c.nBox;
    }
    EXPECT_EQ(Reminders(), c.nReminder ? std::vector<int>{c.nReminder} : std::vector<int>{}) << c.nBox;
  }
  EXPECT_EQ(Items().Container(1, 0)->Lock(4), 0) << "box 31 releases the cell's reservation";
  stBoxAnswerRecord other;
  other.nType = 1, other.nAnswer = 1, other.nBoxId = 77;
  // A box number that is not handled answers 0, in contrast to the 1 that even a refused answer
  // gets above.
  EXPECT_EQ(Host().Callback(UICB_BOX_ANSWER, 0, &other), 0);
}

}  // namespace

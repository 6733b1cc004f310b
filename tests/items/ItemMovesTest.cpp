// Item moves through the drag-and-drop callbacks: equipping onto a worn
// cell, taking off, moving and splitting stacks between the bag-like
// containers, and items leaving the bag: dropped on the ground or, after
// the question, destroyed.
#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::Byte;
using itemtest::ItemData;
using itemtest::kBox;
using itemtest::kLetter;
using itemtest::kRune;
using itemtest::Record;
namespace op = item_op;

constexpr int kSword = 10102000;      // equipment for worn cell 2, may be dropped
constexpr int kRing = 10103000;       // equipment that may only be destroyed
constexpr int kCloak = 10104000;      // equipment for worn cell 2 that binds when worn
constexpr int kSaddle = 2030110;      // a mount (class 54)

class ItemMoves : public itemtest::ItemFlowTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"part", 2}, {"max_durability", -1}, {"may_drop", 1}}),
           Record("equipment", {{"id", kRing}, {"part", 4}, {"max_durability", -1}, {"destroy_only", 1}}),
           Record("equipment", {{"id", kCloak}, {"part", 2}, {"max_durability", -1}})});
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 12}, {"max_stack", 20}, {"may_drop", 1}}),
           Record("general", {{"id", kBox}, {"class", 55}, {"sub_type", 7}, {"max_stack", 1}}),
           Record("general", {{"id", kRune}, {"class", 70}, {"sub_type", 3}, {"max_stack", 10}, {"may_drop", 1}}),
           Record("general", {{"id", kSaddle}, {"class", 54}, {"sub_type", 1}, {"max_stack", 1}, {"destroy_only", 1}})});
  }
  void SetUp() override {
    ItemFlowTest::SetUp();
    Items().Container(1, 0)->SetSize(60);
    Items().Container(3, 0)->SetSize(19);
  }
  int Drop(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex, int nAmount = -1) {
    stDropRecord drop;
    drop.nSrcContainer = nSrcContainer, drop.nSrcIndex = nSrcIndex;
    drop.nDstContainer = nDstContainer, drop.nDstIndex = nDstIndex;
    drop.nAmount = nAmount;
    return Host().Callback(UICB_DROP, 0, &drop);
  }
  int DropAmount(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex, int nAmount) {
    stAmountRecord record;
    record.nAmount = nAmount;
    record.nSrcContainer = nSrcContainer, record.nSrcIndex = nSrcIndex;
    record.nDstContainer = nDstContainer, record.nDstIndex = nDstIndex;
    return Host().Callback(UICB_DROP_AMOUNT, 0, &record);
  }
  void Cell(int nCallbackKind, int nContainer, int nIndex) {
    stCellRef cell;
    cell.nContainer = nContainer, cell.nIndex = nIndex;
    Host().Callback(nCallbackKind, 0, &cell);
  }
};

TEST_F(ItemMoves, MovesBetweenBagLikeContainersMapTheStoragePages) {
  Put(1, 0, kLetter, 7);
  Put(24, 0, kRune, 3);
  const struct {
    int nSrc, nSrcIndex, nDst, nDstIndex, nAmount;
    std::vector<int> bytes;  // 0..10; empty: nothing sent
  } kCases[] = {
      {1, 0, 1, 5, 4, {op::kMove, 1, 1, 0, 0, 0, 5, 4, 0, 0, 0}},
      {1, 0, 1, 0, 7, {}},                                          // onto its own cell: no move
      {24, 0, 42, 0, 3, {op::kMove, 42, 39, 0, 0, 3, 0, 3, 0, 0, 0}},  // a real move (42/0/0 to 39/3/0)
      {24, 0, 24, 0, 3, {}},
      {1, 0, 26, 9, 2, {op::kMove, 1, 42, 0, 0, 2, 9, 2, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    EXPECT_EQ(DropAmount(c.nSrc, c.nSrcIndex, c.nDst, c.nDstIndex, c.nAmount), 1);
    const std::vector<std::string> bodies = ItemOps();
    if (c.bytes.empty()) {
      EXPECT_TRUE(bodies.empty()) << c.nSrc << " onto " << c.nDst;
      continue;
    }
    ASSERT_EQ(bodies.size(), 1u) << c.nSrc << " onto " << c.nDst;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(Byte(bodies[0], i), c.bytes[i]) << c.nSrc << " byte " << i;
  }
  // Worn equipment onto worn equipment is none of the moves.
  Put(3, 2, kSword, 1);
  EXPECT_EQ(DropAmount(3, 2, 3, 4, 1), 0);
}

TEST_F(ItemMoves, ADragFromTheBagOntoItsWornCellEndsAsTheEquipRequest) {
  Put(1, 10, kSword, 1);
  Cell(UICB_PICK_UP, 1, 10);
  int nContainer = 0, nIndex = 0;
  EXPECT_TRUE(Logic().GetPendingCell(&nContainer, &nIndex));
  EXPECT_EQ(nContainer, 1);
  EXPECT_EQ(nIndex, 10);
  Cell(UICB_DRAG_END, 1, 10);
  EXPECT_FALSE(Logic().GetPendingCell(nullptr, nullptr));
  EXPECT_EQ(Drop(1, 10, 3, 2), 1);
  const std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  for (const auto& [nAt, nValue] : std::vector<std::pair<int, int>>{{0, op::kEquip}, {1, 1}, {2, 10}, {3, 255}, {4, 2}, {5, 0}}) {
    EXPECT_EQ(Byte(bodies[0], nAt), nValue) << "byte " << nAt;
  }
  // Onto a worn cell it does not fit: a reminder, nothing sent.
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, 10, 3, 5), 1);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(Reminders(), std::vector<int>{20007});
}

TEST_F(ItemMoves, EquippingOverAWornItemTakesItOffFirstOnlyIntoAnEarlierBagCell) {
  Put(3, 2, kCloak, 1, itemtest::stData().Bound(1));
  for (int i = 0; i < 5; ++i) Put(1, i, kRune, 1);  // the first free bag cell is 5
  Put(1, 10, kSword, 1);
  Put(1, 3 + 30, kSword, 1);
  Drop(1, 10, 3, 2);
  std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(Byte(bodies[0], 0), op::kTakeOff);
  EXPECT_EQ(Byte(bodies[0], 2), 5) << "into the free cell 5";
  EXPECT_EQ(Byte(bodies[0], 4), 2);
  EXPECT_EQ(Byte(bodies[1], 0), op::kEquip);
  // From a cell before the free one only the equip request goes.
  Items().Container(1, 0)->RemoveItem(3);
  Put(1, 3, kSword, 1);
  Host().Recorder().Clear();
  Drop(1, 3, 3, 2);
  bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(Byte(bodies[0], 0), op::kEquip);
  // From another container the bag's cells are no measure: the server exchanges.
  Put(24, 8, kSword, 1);
  Host().Recorder().Clear();
  Drop(24, 8, 3, 2);
  bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(Byte(bodies[0], 0), op::kEquip);
  EXPECT_EQ(Byte(bodies[0], 1), 42);
  EXPECT_EQ(Byte(bodies[0], 3), 0) << "the page's sub-container";
}

TEST_F(ItemMoves, AnItemThatBindsWhenWornAsksFirstAndIsEquippedOnYes) {
  Put(1, 6, kCloak, 1, itemtest::stData().Put8(90, 2));
  Drop(1, 6, 3, 2);
  EXPECT_TRUE(ItemOps().empty());
  const std::vector<harness::RecordedCall> asked = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Int("style"), 20150);
  Host().SendEvent(3900, 2, 20150, 0);
  EXPECT_TRUE(ItemOps().empty());
  Host().SendEvent(3900, 2, 20150, 1);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(Byte(ItemOps()[0], 0), op::kEquip);
  EXPECT_EQ(Byte(ItemOps()[0], 2), 6);
  // (3000, 2) sends the remembered equip again.
  Host().SendEvent(3000, 2, 0);
  EXPECT_EQ(ItemOps().size(), 2u);
}

TEST_F(ItemMoves, TakingOffOntoAnOccupiedCellIsRefusedAndOntoAFreeOneSent) {
  Put(3, 2, kSword, 1);
  Put(1, 4, kRune, 1);
  EXPECT_EQ(Drop(3, 2, 1, 4), 1);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
  Drop(3, 2, 25, 7);
  ASSERT_EQ(ItemOps().size(), 1u);
  const std::string body = ItemOps()[0];
  EXPECT_EQ(Byte(body, 0), op::kTakeOff);
  EXPECT_EQ(Byte(body, 1), 42);
  EXPECT_EQ(Byte(body, 2), 7);
  EXPECT_EQ(Byte(body, 3), 1);
  EXPECT_EQ(Byte(body, 4), 2);
}

TEST_F(ItemMoves, ADropOntoTheSameItemFillsItsStackAndCtrlMovesOne) {
  Put(1, 0, kLetter, 20);
  Put(1, 1, kLetter, 18);
  Drop(1, 0, 1, 1);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(testsupport::Get32(ItemOps()[0], op::move::kCount), 2) << "20 of 20 onto 18: the room of 2";
  Host().Pack<harness::CGamePack>().InputMgr().SetKeyDown(17, true);
  Host().Recorder().Clear();
  Drop(1, 0, 1, 9);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(testsupport::Get32(ItemOps()[0], op::move::kCount), 1);
}

TEST_F(ItemMoves, ASplitWithShiftAsksTheAmountAndKind34SendsIt) {
  Put(1, 0, kLetter, 12);
  Host().Pack<harness::CGamePack>().InputMgr().SetKeyDown(16, true);
  Drop(1, 0, 1, 8);
  EXPECT_TRUE(ItemOps().empty());
  ASSERT_EQ(UiEventTexts(56).size(), 1u);
  EXPECT_EQ(UiEventTexts(56)[0].substr(0, 14), "12,12,1,0,1,8,");
  DropAmount(1, 0, 1, 8, 5);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(testsupport::Get32(ItemOps()[0], op::move::kCount), 5);
}

TEST_F(ItemMoves, ItemsLeavingTheBag) {
  Put(1, 0, kLetter, 1);                                  // may be dropped
  Put(1, 1, kRing, 1);                                    // may only be destroyed
  Put(1, 2, kBox, 1, itemtest::stData().Bound(1));        // bound: destroyed too
  Put(1, 3, kBox, 1);                                     // neither
  // Dropped: the discard goes through the safe lock with a ground position.
  EXPECT_EQ(Drop(1, 0, 1001, 0, 1), 1);
  ASSERT_EQ(Guarded().size(), 1u);
  EXPECT_EQ(Guarded()[0].Int("kind"), 16);
  std::string body = Guarded()[0].Bytes("body");
  EXPECT_EQ(Byte(body, 0), op::kDiscard);
  EXPECT_EQ(Byte(body, 1), 1);
  EXPECT_EQ(Byte(body, 2), 255);
  EXPECT_EQ(Byte(body, 4), 1);
  // The destroy-only equipment reaches the question (the drop does not
  // refuse it) and is discarded only on yes, at no position.
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, 1, 1001, 0, 1), 1);
  EXPECT_TRUE(Guarded().empty());
  EXPECT_EQ(Reminders(), std::vector<int>{55446});
  Host().SendEvent(3900, 2, 55446, 0);
  EXPECT_TRUE(Guarded().empty());
  Host().SendEvent(3900, 2, 55446, 1);
  ASSERT_EQ(Guarded().size(), 1u);
  body = Guarded()[0].Bytes("body");
  EXPECT_EQ(Byte(body, 3), 1);
  EXPECT_EQ(testsupport::Get32(body, op::discard::kX), -1);
  EXPECT_EQ(testsupport::Get32(body, op::discard::kY), -1);
  // The bound item is asked about too; the other is refused with a text.
  Host().Recorder().Clear();
  Drop(1, 2, 1001, 0, 1);
  EXPECT_EQ(Reminders(), std::vector<int>{55446});
  Drop(1, 3, 1001, 0, 1);
  EXPECT_TRUE(Guarded().empty());
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
}

TEST_F(ItemMoves, DropsInARowGoToTheNextOffsetsAndNoneWithoutTheCharacter) {
  Put(1, 0, kLetter, 5);
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetPosition(1000, 2000);
  std::vector<std::pair<int, int>> positions;
  for (int i = 0; i < 2; ++i) {
    Host().Recorder().Clear();
    Drop(1, 0, 1001, 0, 1);
    ASSERT_EQ(Guarded().size(), 1u);
    const std::string body = Guarded()[0].Bytes("body");
    positions.emplace_back(testsupport::Get32(body, op::discard::kX), testsupport::Get32(body, op::discard::kY));
  }
  // The first two offsets (-55, -73) and (0, -73), the second one upwards.
  EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{945, 2073}, {1000, 2073}}));
  Host().Pack<harness::CWorldPack>().ActorMgr().SetHasMainActor(false);
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, 0, 1001, 0, 1), 1);
  EXPECT_TRUE(Guarded().empty()) << "nothing dropped at a made-up place";
  EXPECT_EQ(AssertLines(), std::vector<std::string>{"Assert File:.\\Itemwise Line:4462"});
}

TEST_F(ItemMoves, TheRiddenMountStaysAndNothingRiddenMakesNoItemRidden) {
  Put(1, 0, kSaddle, 1)->SetUid(77);
  Put(1, 1, kSaddle, 1)->SetUid(0);
  AnswersOf(keys::kRidingModule).Set("GetRideState", 2);
  AnswersOf(keys::kRidingModule).Set("GetRiddenUid", 77);
  Drop(1, 0, 1001, 0, 1);
  EXPECT_TRUE(Reminders().empty()) << "the mount ridden is not even asked about";
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
  // With nothing ridden the ridden id is 0: an item of uid 0 is no mount in use.
  AnswersOf(keys::kRidingModule).Set("GetRideState", 0);
  Drop(1, 1, 1001, 0, 1);
  EXPECT_EQ(Reminders(), std::vector<int>{55446});
}

}  // namespace

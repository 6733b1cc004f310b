// The item operation request (message 8): the bytes of each operation at
// their offsets, the storage pages mapped to the server's containers, the
// operations behind the safe lock, and the bytes a request leaves alone.
#include <cstring>

#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::Byte;
namespace op = item_op;

class ItemRequest : public itemtest::ItemFlowTest {};

// The bytes of a body from byte 0 on (-1: not looked at).
void ExpectBytes(const std::string& body, const std::vector<int>& expected, const std::string& what) {
  // Only as many bytes as the list holds are compared; later bytes of the body are not checked.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] >= 0) {
      EXPECT_EQ(Byte(body, i), expected[i]) << what << ", byte " << i;
    }
  }
}

// Pages counted from 24 go out as container 42 and pages counted from 39 as container 39, with the
// distance as sub-container: 26 gives 42 and 2, 40 gives 39 and 1. The target is dropped for these
// pages, so the 9 in the first case must not appear.
TEST_F(ItemRequest, PlainUsesMapTheStoragePagesToTheServersContainers) {
  const struct {
    int nContainer, nIndex, nTarget, nParam;
    std::vector<int> bytes;  // 0..9
  } kCases[] = {
      // Storage pages: the sub-container takes the target byte's place.
      {26, 3, 9, 0, {op::kUse, 42, 3, 2, 0, -1, -1, -1, 0, 0}},
      {40, 5, 0, 5, {op::kUse, 39, 5, 1, 0, -1, -1, -1, 5, 0}},
      {24, 0, 0, 0, {op::kUse, 42, 0, 0, 0, -1, -1, -1, 0, 0}},
      {42, 29, 0, 6, {op::kUse, 39, 29, 3, 0, -1, -1, -1, 6, 0}},
      // Any other container goes as it is, with the target byte.
      {1, 7, 9, 0, {op::kUse, 1, 7, 9, 0, -1, -1, -1, 0, 0}},
      {43, 2, 255, 5, {op::kUse, 43, 2, 255, 0, -1, -1, -1, 5, 0}},
  };
  for (const auto& c : kCases) {
    // Cleared for each case so that ItemOps holds this use alone.
    Host().Recorder().Clear();
    Logic().UseItem(c.nContainer, c.nIndex, c.nTarget, c.nParam);
    const std::vector<std::string> bodies = ItemOps();
    ASSERT_EQ(bodies.size(), 1u) << "container " << c.nContainer;
    ExpectBytes(bodies[0], c.bytes, "use from " + std::to_string(c.nContainer));
  }
}

TEST_F(ItemRequest, BytesARequestDoesNotListKeepWhatTheBufferHeld) {
  // 0xAB is a marker: wherever it shows up in a sent body, the request did not write that byte.
  std::memset(MsgBuffer(), 0xAB, 40);
  Logic().UseItem(1, 7, 0, 0);
  const std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  for (std::size_t i : {5u, 6u, 7u, 10u, 20u, 36u}) EXPECT_EQ(Byte(bodies[0], i), 0xAB) << "byte " << i;
  // The id goes out lowest byte first, as 4, 3, 2, 1. Bytes 5 to 7 still show the marker, since
  // both requests are built in the same buffer.
  Logic().SendItemQuery(0x01020304);
  const std::string query = ItemOps().back();
  ExpectBytes(query, {op::kQuery, 4, 3, 2, 1, 0xAB, 0xAB, 0xAB, 0, 0}, "query after the use's bytes");
}

TEST_F(ItemRequest, AUseIsRefusedWhileTheCharactersStateForbidsIt) {
  // With action 6 refused, the use must send no request and show one text to the player.
  Player().m_states.m_refusedActions[6] = 14;
  Logic().UseItem(1, 0, 0, 0);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), 1u);
}

TEST_F(ItemRequest, TwoSpecialItemsFirstBringTheHostCounterUpToDate) {
  // The use names only a container and a cell, so the special id has to be found from the item
  // lying there.
  Put(1, 4, 20504500, 1);
  Logic().UseItem(1, 4, 0, 0);
  const std::vector<harness::RecordedCall> counter = Calls("ActorMgr", "SyncCounter");
  ASSERT_EQ(counter.size(), 2u) << "read (2), then brought up to date (0): the counter is below 9572";
  EXPECT_EQ(counter[0].Int("which"), 2);
  EXPECT_EQ(counter[1].Int("which"), 0);
  EXPECT_EQ(ItemOps().size(), 1u);
}

TEST_F(ItemRequest, GuardedOperationsGoThroughTheSafeLockWithTheirKinds) {
  // With 60 cells open there is room for the 6 offered.
  Items().Container(1, 0)->SetSize(60);
  // The yes answers of the bag offer of 6 cells and of the lock question.
  Host().SendEvent(3900, 2, 20827, 1);
  // Container 25 and cell 17 become server container 42, sub-container 1, cell 17. The
  // sub-container comes before the cell here, while a use puts it after.
  Host().SendEvent(3900, 2, 54155, 1, 25, 17);
  const std::vector<harness::RecordedCall> guarded = Guarded();
  ASSERT_EQ(guarded.size(), 2u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), item_msg::kItemOp);
  EXPECT_EQ(guarded[0].Int("a"), 4);
  EXPECT_EQ(guarded[0].Int("b"), -1);
  ExpectBytes(guarded[0].Bytes("body"), {op::kBuyBagCells, 1, 6}, "buy cells");
  EXPECT_EQ(guarded[1].Int("kind"), 30);
  EXPECT_EQ(guarded[1].Int("a"), -1);
  ExpectBytes(guarded[1].Bytes("body"), {op::kLockItem, 42, 1, 17, 1}, "lock");
  EXPECT_TRUE(ItemOps().empty()) << "nothing of them on the normal path";
  // A "no" sends nothing.
  Host().Recorder().Clear();
  // The record was cleared just before, so the two guarded calls above do not count here.
  Host().SendEvent(3900, 2, 20827, 0);
  Host().SendEvent(3900, 2, 54155, 0, 25, 17);
  EXPECT_TRUE(Guarded().empty());
}

TEST_F(ItemRequest, OfferingMoreBagCellsThanAreClosedSendsNothingAndSaysSo) {
  // 116 open cells leave 4 closed, fewer than the 6 offered. The request is dropped whole, not cut
  // down to 4.
  Items().Container(1, 0)->SetSize(116);
  Host().Recorder().Clear();
  Host().SendEvent(3900, 2, 20827, 1);
  EXPECT_TRUE(Guarded().empty());
  const std::vector<harness::RecordedCall> lines = Calls("Logger", "Write");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].Text("text").find("6 asked, 4 closed"), std::string::npos) << lines[0].Text("text");
}

class ItemRequestWithoutSafeLock : public itemtest::ItemFlowTest {
  // Takes the safe lock's key away during setup, before the test sends its event.
  void MoreTables() override { Host().RemoveKey(keys::kSafeLock); }
};

TEST_F(ItemRequestWithoutSafeLock, AGuardedOperationIsNotSentAtAll) {
  // The same size as in the guarded test, so the cell check passes and the absent lock alone stops
  // the request. It must not fall back to the normal path.
  Items().Container(1, 0)->SetSize(60);
  Host().SendEvent(3900, 2, 20827, 1);
  EXPECT_TRUE(ItemOps().empty());
}

}  // namespace

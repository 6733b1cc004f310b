// Confirm boxes and the lock ledger, against the stand-in host's UI and
// item storage.
#include <gtest/gtest.h>

#include "equipment/common/ConfirmBox.h"
#include "equipment/common/LockLedger.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/UICallbacks.h"
#include "tests/support/HostTest.h"

namespace {

class ConfirmBoxAndLockTest : public testsupport::HostTest {
 protected:
  harness::CItemsPack& Items() { return Host().Pack<harness::CItemsPack>(); }
  // Reads field 3 of the item in container 1, where the ledger's lock counts show up. An empty
  // cell gives -1, so a missing item cannot pass for a released one, which reads 0.
  int Reserved(int nIndex) {
    IItemInstance* pItem = Items().Items().GetItem(1, 0, nIndex);
    return pItem != nullptr ? pItem->GetField(3) : -1;
  }
};

TEST_F(ConfirmBoxAndLockTest, ABoxCarriesItsIdAndOnlyItsAcceptanceCounts) {
  ShowConfirmBox(&Host().UI(), "text", "Message", 4, 24);
  const auto boxes = Calls("UI", "MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Int("type"), 4);
  EXPECT_EQ(boxes[0].Int("v1"), 0);
  EXPECT_EQ(boxes[0].Int("v2"), 24);
  EXPECT_EQ(boxes[0].Text("name"), "Check Message");
  struct Case {
    int nBoxId, nAnswer;
    bool bAccepted;
  };
  // The last case accepts box 23 while 24 is asked for: a positive answer to another box must not
  // count.
  for (const Case& c : {Case{24, 1, true}, Case{24, 0, false}, Case{23, 1, false}}) {
    stBoxAnswerRecord answer;
    answer.nBoxId = c.nBoxId;
    answer.nAnswer = c.nAnswer;
    EXPECT_EQ(IsBoxAccepted(&answer, 24), c.bAccepted) << c.nBoxId << "," << c.nAnswer;
  }
  EXPECT_FALSE(IsBoxAccepted(nullptr, 24));
  // A pending position can be taken once. Take fails while nothing is set, and a successful Take
  // clears the position, so one answer cannot be used twice.
  CConfirmPending pending;
  int nContainer = 0, nIndex = 0;
  EXPECT_FALSE(pending.Take(&nContainer, &nIndex));
  pending.Set(1, 7);
  EXPECT_TRUE(pending.Take(&nContainer, &nIndex));
  EXPECT_EQ(nIndex, 7);
  EXPECT_FALSE(pending.IsSet());
}

TEST_F(ConfirmBoxAndLockTest, TheLedgerGivesBackEveryLockItTook) {
  Lua("host.add_container(1, 0, 20)");
  for (int i : {2, 3, 4}) Items().PutItem(1, 0, i, 2030001, 5, 1);
  CLockLedger ledger;
  EXPECT_FALSE(ledger.Lock(2, 5));  // no container yet
  ledger.SetContainer(Items().Items().GetContainer(1, 0));
  EXPECT_TRUE(ledger.Lock(2, 5));
  EXPECT_TRUE(ledger.Lock(3, 1));
  // Locking a held cell again replaces its count instead of adding to it: 1 and then 2 leave 2
  // reserved, and Count() still sees two cells.
  EXPECT_TRUE(ledger.Lock(3, 2));
  // The container has 20 cells, so 20 is the first index outside it.
  EXPECT_FALSE(ledger.Lock(20, 1));
  EXPECT_FALSE(ledger.Lock(-1, 1));
  EXPECT_EQ(Reserved(2), 5);
  EXPECT_EQ(Reserved(3), 2);
  EXPECT_EQ(ledger.Count(), 2);
  ledger.Unlock(3);
  ledger.Unlock(4);  // never locked: left alone
  EXPECT_EQ(Reserved(3), 0);
  // Locked so that two cells, 2 and 4, are held when the container changes.
  ledger.Lock(4, 1);
  // Another container takes over: what was locked in the old one is released.
  ledger.SetContainer(Items().Items().GetContainer(2, 0));
  EXPECT_EQ(Reserved(2), 0);
  EXPECT_EQ(Reserved(4), 0);
  EXPECT_TRUE(ledger.IsEmpty());
}

}  // namespace

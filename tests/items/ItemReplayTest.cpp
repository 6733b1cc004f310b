// Moves sent from a view that lags behind the server, and the server's
// replies arriving between them, in a seeded shuffle: no reply sequence
// duplicates or loses an item in the client's view, and once every reply
// is in the view is the server's bag.
#include <deque>
#include <random>
#include <set>

#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::ItemData;
using itemtest::kLetter;
using itemtest::kRune;

constexpr int kCells = 24;

// Id 0 marks an empty cell, so assigning {} empties one.
struct stServerCell {
  int nId = 0;
  int nCount = 0;
  std::int64_t nUid = 0;
};

// Plays the server: m_server is the true bag, Serve changes it and words the reply, and the two
// uid collectors let a test compare it with the client's view.
class ItemReplay : public itemtest::ItemFlowTest {
 protected:
  // The server's bag and what it answers to a move.
  std::vector<stServerCell> m_server = std::vector<stServerCell>(kCells);
  // Starts above the uids 100 to 109 that the test hands out, so a split never repeats one.
  std::int64_t m_nNextUid = 1000;

  static int MaxStack(int nId) { return nId == kLetter ? 20 : 10; }
  // Sends the full state of each listed cell, not the change. An emptied cell goes out with id,
  // count and uid 0.
  std::string Records(std::initializer_list<int> cells) {
    std::vector<std::string> records;
    for (int nCell : cells) {
      const stServerCell& c = m_server[static_cast<std::size_t>(nCell)];
      records.push_back(ItemData({{"cell", nCell}, {"id", c.nId}, {"count", c.nCount}, {"uid", c.nUid}}));
    }
    return harness::ContainerReply(0, {{1, harness::BagSection(0, 0, records)}});
  }
  // Applies a move request to the server's bag; the reply body.
  std::string Serve(const std::string& request) {
    const int nSrc = itemtest::Byte(request, item_op::move::kSrcCell);
    const int nDst = itemtest::Byte(request, item_op::move::kDstCell);
    const int nAmount = static_cast<int>(testsupport::Get32(request, item_op::move::kCount));
    // Each refusal below returns before any cell is changed, so the reply carries no cell records.
    const std::string refused = testsupport::Pack("hB", {20702, item_op::kMove});
    if (nSrc >= kCells || nDst >= kCells) return refused;
    stServerCell& src = m_server[static_cast<std::size_t>(nSrc)];
    stServerCell& dst = m_server[static_cast<std::size_t>(nDst)];
    // The client asks from an older view, so the source may by now be empty or hold less than the
    // amount asked for.
    if (src.nId == 0 || nAmount < 1 || nAmount > src.nCount) return refused;
    // A move onto its own cell also lands here: the count rises and falls by the same amount, or
    // the stack limit refuses it.
    if (dst.nId == src.nId) {
      if (dst.nCount + nAmount > MaxStack(dst.nId)) return refused;
      dst.nCount += nAmount;
      src.nCount -= nAmount;
    } else if (dst.nId == 0) {
      // A whole stack keeps its uid and a split part gets a new one: 4 of 4 keeps 103, 1 of 4 gets
      // 1000. The comparison needs the source count from before the subtraction below.
      dst = {src.nId, nAmount, nAmount == src.nCount ? src.nUid : m_nNextUid++};
      src.nCount -= nAmount;
    } else if (nAmount == src.nCount) {
      // Different items change places only as whole stacks; a part has no cell to go to and is
      // refused.
      std::swap(src, dst);
    } else {
      return refused;
    }
    if (src.nCount == 0) src = {};
    return Records({nSrc, nDst});
  }
  // A multiset keeps repeated uids, so an item shown in two cells can be noticed.
  std::multiset<std::int64_t> ClientUids() {
    std::multiset<std::int64_t> uids;
    for (int i = 0; i < kCells; ++i) {
      if (IItemInstance* pItem = Items().GetItem(1, 0, i)) uids.insert(pItem->GetUid());
    }
    return uids;
  }
  std::multiset<std::int64_t> ServerUids() const {
    std::multiset<std::int64_t> uids;
    for (const stServerCell& c : m_server) {
      if (c.nId != 0) uids.insert(c.nUid);
    }
    return uids;
  }
};

TEST_F(ItemReplay, AShuffleOfMovesAndRepliesNeitherDuplicatesNorLosesAnItem) {
  // The fixed seed and plain remainders give the same draws on each run, so a failing step can be
  // reproduced.
  std::mt19937 random(20240611u);
  const int anIds[] = {kLetter, kRune};
  std::vector<std::string> records;
  for (int i = 0; i < 10; ++i) {
    // Stacks go into the even cells 0 to 18, leaving the others free. For i = 5 that is cell 10
    // with a rune stack of 2 and uid 105.
    m_server[static_cast<std::size_t>(i * 2)] = {anIds[i % 2], 1 + i % 4, 100 + i};
    const stServerCell& c = m_server[static_cast<std::size_t>(i * 2)];
    records.push_back(ItemData({{"cell", i * 2}, {"id", c.nId}, {"count", c.nCount}, {"uid", c.nUid}}));
  }
  harness::stRoleDataIn data;
  data.bag = harness::BagSection(kCells, 0, records);
  EnterWorld(data);
  ASSERT_EQ(ClientUids(), ServerUids());

  // Requests are served at once but their replies wait here, which makes the client's view lag.
  // They are delivered in the order served.
  std::deque<std::string> replies;
  std::size_t nSeen = 0;
  for (int nStep = 0; nStep < 400; ++nStep) {
    if (!replies.empty() && random() % 3 == 0) {
      Reply(replies.front());
      replies.pop_front();
      const std::multiset<std::int64_t> uids = ClientUids();
      // The set drops repeats, so the sizes differ as soon as one uid appears twice.
      EXPECT_EQ(std::set<std::int64_t>(uids.begin(), uids.end()).size(), uids.size()) << "a duplicate at step " << nStep;
      continue;
    }
    // A drag the player makes from the bag as the client shows it.
    const int nSrc = static_cast<int>(random() % kCells);
    IItemInstance* pItem = Items().GetItem(1, 0, nSrc);
    if (pItem == nullptr) continue;
    const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
    // About one drag in four of a stack above 1 takes a part, from 1 to one less than the count: 1
    // to 3 of a stack of 4.
    const int nAmount = random() % 4 == 0 && nCount > 1 ? 1 + static_cast<int>(random() % (nCount - 1)) : nCount;
    stAmountRecord drop;
    drop.nAmount = nAmount;
    drop.nSrcContainer = 1, drop.nSrcIndex = nSrc;
    drop.nDstContainer = 1, drop.nDstIndex = static_cast<int>(random() % kCells);
    Host().Callback(UICB_DROP_AMOUNT, 0, &drop);
    const std::vector<std::string> sent = ItemOps();
    // ItemOps lists all requests so far, so nSeen marks where the unserved ones begin. A drop that
    // sends nothing adds no reply.
    for (; nSeen < sent.size(); ++nSeen) replies.push_back(Serve(sent[nSeen]));
  }
  EXPECT_GT(nSeen, 50u) << "the shuffle sends moves";
  // The views may differ while replies are waiting, so the queue is emptied before the bags are
  // compared.
  while (!replies.empty()) {
    Reply(replies.front());
    replies.pop_front();
  }
  EXPECT_EQ(ClientUids(), ServerUids());
  for (int i = 0; i < kCells; ++i) {
    IItemInstance* pItem = Items().GetItem(1, 0, i);
    const stServerCell& c = m_server[static_cast<std::size_t>(i)];
    // The uid sets say nothing about position or count, so each cell is compared as well.
    EXPECT_EQ(pItem != nullptr ? pItem->GetId() : 0, c.nId) << "cell " << i;
    if (pItem != nullptr) {
      EXPECT_EQ(pItem->GetField(ITEM_FIELD_STACK_COUNT), c.nCount) << "cell " << i;
    }
  }
}

}  // namespace

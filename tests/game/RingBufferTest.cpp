#include "game/resdl/RingBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/resdl/ResDlLinkRecords.h"
#include "tests/support/TempClientFolder.h"

namespace {

struct stSeq {
  int nValue;
  char acPad[60];  // a slot larger than one word, so torn copies would show
  int nCheck;
};

stSeq MakeSeq(int n) {
  stSeq s{};
  s.nValue = n;
  for (char& c : s.acPad) c = static_cast<char>(n);
  s.nCheck = ~n;
  return s;
}

using Ring = TRingBuffer<stSeq, 8>;

TEST(RingBuffer, HoldsSevenAndRefusesTheEighth) {
  Ring ring;
  EXPECT_EQ(ring.Front(), nullptr);
  EXPECT_FALSE(ring.IsFull());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ring.Push(MakeSeq(i)), 0) << i;
  EXPECT_TRUE(ring.IsFull());
  EXPECT_EQ(ring.Push(MakeSeq(7)), -1);
  EXPECT_EQ(ring.MaxUse(), 7);

  // The refused record left no trace: the seven come out in order.
  for (int i = 0; i < 7; ++i) {
    const stSeq* p = ring.Front();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nValue, i);
    ring.Pop();
  }
  EXPECT_EQ(ring.Front(), nullptr);
  ring.Pop();  // popping an empty ring changes nothing
  EXPECT_EQ(ring.Push(MakeSeq(8)), 0);
  EXPECT_EQ(ring.Front()->nValue, 8);
}

TEST(RingBuffer, WrapsAroundClearsAndResets) {
  Ring ring;
  int nNext = 0;
  int nExpected = 0;
  // Many laps of the eight slots with the ring kept half full.
  for (int nLap = 0; nLap < 50; ++nLap) {
    while (!ring.IsFull() && nNext - nExpected < 4) ASSERT_EQ(ring.Push(MakeSeq(nNext++)), 0);
    for (int i = 0; i < 3; ++i, ring.Pop()) ASSERT_EQ(ring.Front()->nValue, nExpected++);
  }
  EXPECT_EQ(ring.MaxUse(), 4);

  ring.Clear();
  EXPECT_EQ(ring.Front(), nullptr);
  EXPECT_FALSE(ring.IsFull());
  for (int i = 0; i < 7; ++i) ASSERT_EQ(ring.Push(MakeSeq(100 + i)), 0);
  ring.Reset();
  EXPECT_EQ(ring.Front(), nullptr);
  EXPECT_EQ(ring.Push(MakeSeq(200)), 0);
  EXPECT_EQ(ring.Front()->nValue, 200);
}

// A writer and a reader on their own threads: the reader sees exactly the
// records the writer got in, in order, each one whole.
TEST(RingBuffer, TwoThreadsKeepEveryAcceptedRecordInOrder) {
  constexpr int kRecords = 200000;
  auto ring = std::make_unique<Ring>();
  std::vector<int> accepted;
  accepted.reserve(kRecords);
  std::vector<int> seen;
  seen.reserve(kRecords);
  std::atomic<bool> bDone{false};
  std::atomic<int> nTorn{0};

  std::thread reader([&] {
    for (;;) {
      const bool bLast = bDone.load(std::memory_order_acquire);
      while (const stSeq* p = ring->Front()) {
        const stSeq s = *p;
        ring->Pop();
        if (s.nCheck != ~s.nValue || s.acPad[59] != static_cast<char>(s.nValue)) ++nTorn;
        seen.push_back(s.nValue);
      }
      if (bLast) break;
    }
  });
  for (int i = 0; i < kRecords; ++i) {
    if (ring->Push(MakeSeq(i)) == 0) accepted.push_back(i);
  }
  bDone.store(true, std::memory_order_release);
  reader.join();

  EXPECT_EQ(nTorn.load(), 0);
  EXPECT_EQ(seen, accepted);
  EXPECT_GT(accepted.size(), 0u);
}

// The developer switch file makes every ring report its use when it goes.
TEST(RingBuffer, ReportsItsUseOnlyWithTheSwitchFile) {
  testsupport::CTempClientFolder folder;
  {
    auto ring = std::make_unique<TRingBuffer<stResDl2ClientPkg, 8>>();
    ring->Push(stResDl2ClientPkg{});
  }
  EXPECT_FALSE(folder.Exists("ringbuf.txt"));

  folder.Write("#yfk#47233", "");
  {
    auto outgoing = std::make_unique<TRingBuffer<stClient2ResDlPkg, 8>>();
    for (int i = 0; i < 3; ++i) outgoing->Push(stClient2ResDlPkg{});
    auto incoming = std::make_unique<TRingBuffer<stResDl2ClientPkg, 8>>();
  }
  std::string strLog;
  ASSERT_TRUE(folder.Read("ringbuf.txt", strLog));
  EXPECT_EQ(strLog, "buffersize = 8 ; maxusesize = 0\nbuffersize = 8 ; maxusesize = 3\n");
}

}  // namespace

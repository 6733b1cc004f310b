#include "game/resdl/ResDlLinkBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "peers/ResDlPeer.h"

namespace {

using testsupport::CResDlPeer;

struct Cutter {
  std::unique_ptr<CResDlLinkBuffer> buffer = std::make_unique<CResDlLinkBuffer>();
  std::unique_ptr<ResDlInRing> ring = std::make_unique<ResDlInRing>();
  bool bHeartbeat = false;

  // Appends the bytes and cuts.
  CResDlLinkBuffer::ECut Feed(const std::string& bytes) {
    EXPECT_LE(bytes.size(), static_cast<std::size_t>(buffer->FreeSize()));
    std::memcpy(buffer->FreeSpace(), bytes.data(), bytes.size());
    buffer->Commit(static_cast<int>(bytes.size()));
    return buffer->Cut(*ring, &bHeartbeat);
  }
  std::vector<stResDl2ClientPkg> Take() {
    std::vector<stResDl2ClientPkg> out;
    while (const stResDl2ClientPkg* p = ring->Front()) {
      out.push_back(*p);
      ring->Pop();
    }
    return out;
  }
};

std::string Body(std::size_t n, char c) { return std::string(n, c); }

TEST(ResDlLinkBuffer, AssemblesFramesHoweverTheBytesArrive) {
  const std::string a = CResDlPeer::Frame(9529, Body(528, 'a'));
  const std::string b = CResDlPeer::Frame(77, "xyz");
  const std::string c = CResDlPeer::Frame(9527, "");
  const std::string stream = a + b + c + b;
  struct {
    const char* szName;
    std::vector<std::size_t> cuts;  // lengths of the successive pieces
  } const cases[] = {
      {"all at once", {stream.size()}},
      {"split inside a header", {4, stream.size() - 4}},
      {"split inside a body", {100, stream.size() - 100}},
      {"split at a frame boundary", {a.size(), stream.size() - a.size()}},
      {"one byte at a time", std::vector<std::size_t>(stream.size(), 1)},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.szName);
    Cutter cutter;
    std::vector<stResDl2ClientPkg> got;
    std::size_t nPos = 0;
    for (std::size_t n : tc.cuts) {
      EXPECT_EQ(cutter.Feed(stream.substr(nPos, n)), CResDlLinkBuffer::CUT_OK);
      nPos += n;
      for (const auto& rec : cutter.Take()) got.push_back(rec);
    }
    // The empty-bodied heartbeat is cut once more data follows it; the
    // final frame is whole and longer than a header, so it is cut too.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].nType, 9529);
    EXPECT_EQ(got[0].nLen, 528);
    EXPECT_EQ(std::string(got[0].body, 528), Body(528, 'a'));
    EXPECT_EQ(got[1].nType, 77);
    EXPECT_EQ(got[1].nLen, 3);
    // The rest of a record is zero, whatever the slot held before.
    EXPECT_EQ(std::string(got[1].body, 5), std::string("xyz\0\0", 5));
    EXPECT_EQ(got[2].nType, 9527);
    EXPECT_EQ(got[2].nLen, 0);
    EXPECT_EQ(got[2].body[0], 0);
    EXPECT_EQ(got[3].nType, 77);
    EXPECT_TRUE(cutter.bHeartbeat);
    EXPECT_EQ(cutter.buffer->Fill(), 0);
  }
}

// Records are written in the ring's slots, which go round and round: each
// must still be exactly its frame, with every byte past the body zero,
// whatever longer record its slot held before.
TEST(ResDlLinkBuffer, EveryRecordIsItsFrameWhateverItsSlotHeldBefore) {
  std::mt19937 random(3106);
  std::uniform_int_distribution<int> length(0, 528), piece(1, 700), fill(1, 255), take(0, 3);
  std::vector<stResDl2ClientPkg> expected;
  std::string stream;
  for (int i = 0; i < 400; ++i) {
    // Long and short bodies alternate, so short records land on long ones.
    const int nLen = i % 2 == 0 ? length(random) : length(random) % 9;
    std::string body(static_cast<std::size_t>(nLen), static_cast<char>(fill(random)));
    stResDl2ClientPkg rec{};
    rec.nType = 1000 + i;
    rec.nLen = nLen;
    std::memcpy(rec.body, body.data(), body.size());
    expected.push_back(rec);
    stream += CResDlPeer::Frame(rec.nType, body);
  }
  stream += CResDlPeer::Frame(1, "end");  // lets the last frame out
  Cutter cutter;
  std::vector<stResDl2ClientPkg> got;
  for (std::size_t nPos = 0; nPos < stream.size() || cutter.ring->Front() != nullptr || cutter.buffer->Fill() > 0;) {
    const std::size_t n = std::min({static_cast<std::size_t>(piece(random)), stream.size() - nPos,
                                    static_cast<std::size_t>(cutter.buffer->FreeSize())});
    ASSERT_EQ(cutter.Feed(stream.substr(nPos, n)), CResDlLinkBuffer::CUT_OK);
    nPos += n;
    // The reader takes a few records at a time, or all when the stream is in.
    for (int k = nPos < stream.size() ? take(random) : 8; k > 0 && cutter.ring->Front() != nullptr; --k) {
      got.push_back(*cutter.ring->Front());
      cutter.ring->Pop();
    }
  }
  ASSERT_GE(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&got[i], &expected[i], sizeof(stResDl2ClientPkg)), 0);
  }
}

TEST(ResDlLinkBuffer, EmptyBodiedFrameAtTheEndWaitsForMoreData) {
  Cutter cutter;
  EXPECT_EQ(cutter.Feed(CResDlPeer::Frame(9527, "")), CResDlLinkBuffer::CUT_OK);
  EXPECT_TRUE(cutter.Take().empty());
  EXPECT_FALSE(cutter.bHeartbeat);
  EXPECT_EQ(cutter.buffer->Fill(), 8);
  cutter.Feed(CResDlPeer::Frame(5, "q"));
  EXPECT_EQ(cutter.Take().size(), 2u);
  EXPECT_TRUE(cutter.bHeartbeat);
}

TEST(ResDlLinkBuffer, FullRingStopsCuttingWithoutLosingFrames) {
  Cutter cutter;
  std::string stream;
  for (int i = 0; i < 100; ++i) stream += CResDlPeer::Frame(1000 + i, std::string(static_cast<std::size_t>(i % 7), 'z'));
  stream += CResDlPeer::Frame(1, "tail");
  ASSERT_EQ(cutter.Feed(stream), CResDlLinkBuffer::CUT_OK);
  EXPECT_TRUE(cutter.ring->IsFull());
  std::vector<int> types;
  for (int nRounds = 0; nRounds < 100 && types.size() < 101; ++nRounds) {
    for (const auto& rec : cutter.Take()) types.push_back(rec.nType);
    cutter.buffer->Cut(*cutter.ring, &cutter.bHeartbeat);
  }
  ASSERT_EQ(types.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(types[static_cast<std::size_t>(i)], 1000 + i);
  EXPECT_EQ(types[100], 1);
}

TEST(ResDlLinkBuffer, RefusesLengthsNoRecordCanHold) {
  const std::string good = CResDlPeer::Frame(9529, "ok");
  for (std::int32_t nLen : {-1, -2147483647 - 1, 529, 4104, 2147483647}) {
    SCOPED_TRACE(nLen);
    Cutter cutter;
    std::string bad = CResDlPeer::Frame(9529, "");
    std::memcpy(&bad[4], &nLen, 4);  // little-endian host
    bad += std::string(16, 'x');
    EXPECT_EQ(cutter.Feed(good + bad), CResDlLinkBuffer::CUT_BAD_LENGTH);
    // The frame before the bad one is still delivered.
    const auto got = cutter.Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nLen, 2);
  }
}

TEST(ResDlLinkBuffer, CommitNeverGoesPastTheBuffer) {
  Cutter cutter;
  cutter.buffer->Commit(CResDlLinkBuffer::kCapacity + 100);
  EXPECT_EQ(cutter.buffer->Fill(), CResDlLinkBuffer::kCapacity);
  EXPECT_EQ(cutter.buffer->FreeSize(), 0);
  cutter.buffer->Commit(-5);
  EXPECT_EQ(cutter.buffer->Fill(), CResDlLinkBuffer::kCapacity);
  cutter.buffer->Reset();
  EXPECT_EQ(cutter.buffer->FreeSize(), CResDlLinkBuffer::kCapacity);
}

}  // namespace

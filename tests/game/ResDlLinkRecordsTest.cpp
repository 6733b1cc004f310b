/*
 * Checks the byte layout of the records exchanged with the downloader. The Make functions fill a
 * record the caller owns with type, length and a little-endian body; ReadStatus and ReadLinkTick
 * take fields back out only when the type matches. Records prefilled with 0xAB show whether a
 * builder leaves old bytes behind.
 */
#include "game/resdl/ResDlLinkRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/ByteReader.h"

namespace {

TEST(ResDlLinkRecords, HeartbeatCarriesTickAndDelay) {
  stClient2ResDlPkg rec;
  MakeHeartbeat(rec, 0xFEDCBA98u, -7);
  EXPECT_EQ(rec.nType, 9527);
  EXPECT_EQ(rec.nLen, 8);
  // Low byte first, 0xFEDCBA98 becomes 98 BA DC FE and -7 becomes F9 FF FF FF.
  EXPECT_EQ(std::string(rec.body, 8), std::string("\x98\xBA\xDC\xFE\xF9\xFF\xFF\xFF", 8));
}

TEST(ResDlLinkRecords, PackageListCountsTheIdsFilledIn) {
  std::vector<std::int32_t> ids(1500);
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::int32_t>(i + 1);
  struct {
    int nCount;
    int nFilled;
  } const cases[] = {{3, 3}, {0, 0}, {-4, 0}, {1024, 1024}, {1500, 1024}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.nCount);
    stClient2ResDlPkg rec;
    std::memset(&rec, 0xAB, sizeof rec);  // leftovers of an earlier record
    MakePackageList(rec, ids.data(), tc.nCount);
    EXPECT_EQ(rec.nType, 9528);
    // A count of 4 bytes, 1024 ids of 4 bytes and 4 closing bytes make 4104, the same length
    // however few ids are filled in.
    EXPECT_EQ(rec.nLen, 4104);
    CByteReader body(rec.body, sizeof rec.body);
    EXPECT_EQ(body.I32(0), tc.nFilled);
    for (int i = 0; i < 1024; ++i) {
      ASSERT_EQ(body.I32(4 + 4 * static_cast<std::size_t>(i)), i < tc.nFilled ? i + 1 : 0) << i;
    }
    EXPECT_EQ(body.I32(4100), 0);  // the body's last four bytes
  }
  stClient2ResDlPkg rec;
  // A null list counts as empty whatever count comes with it.
  MakePackageList(rec, nullptr, 5);
  EXPECT_EQ(CByteReader(rec.body, sizeof rec.body).I32(0), 0);
}

TEST(ResDlLinkRecords, RequestCarriesTheFolderWholeOrNotAtAll) {
  stClient2ResDlPkg rec;
  std::memset(&rec, 0xAB, sizeof rec);
  ASSERT_TRUE(MakePackageRequest(rec, 42, "/games/client"));
  EXPECT_EQ(rec.nType, 9529);
  EXPECT_EQ(rec.nLen, 264);
  CByteReader body(rec.body, sizeof rec.body);
  EXPECT_EQ(body.I32(0), 42);
  // The folder has 13 characters, so 260 - 13 = 247 zero bytes must follow it.
  EXPECT_EQ(body.Text(4, 260), "/games/client");
  // The field is zero to its end, terminator byte included.
  EXPECT_EQ(std::string(rec.body + 4 + 13, 247), std::string(247, '\0'));

  const std::string strLongest(259, 'd');
  ASSERT_TRUE(MakePackageRequest(rec, 1, strLongest.c_str()));
  EXPECT_EQ(body.Text(4, 260), strLongest);
  EXPECT_EQ(rec.body[4 + 259], 0);

  // One byte more would be cut to another folder's name: no request.
  rec.nType = 0;
  EXPECT_FALSE(MakePackageRequest(rec, 1, std::string(260, 'd').c_str()));
  EXPECT_FALSE(MakePackageRequest(rec, 1, nullptr));
  // The type set to 0 above is still there: a refused request does not write it.
  EXPECT_EQ(rec.nType, 0);
}

TEST(ResDlLinkRecords, StatusTextStopsBeforeTheFieldsLastByte) {
  stResDl2ClientPkg rec{};
  rec.nType = 9529;
  // Four numbers of 4 bytes and 512 bytes of text.
  rec.nLen = 528;
  const std::int32_t head[4] = {12, 3, 5000, -1};
  std::memcpy(rec.body, head, sizeof head);  // little-endian host
  std::memset(rec.body + 16, 'T', 512);      // no terminator anywhere
  stResDlStatus status;
  ASSERT_TRUE(ReadStatus(rec, status));
  EXPECT_EQ(status.nId, 12);
  EXPECT_EQ(status.nKind, 3);
  EXPECT_EQ(status.nA, 5000);
  EXPECT_EQ(status.nB, -1);
  EXPECT_EQ(std::string(status.szText), std::string(511, 'T'));

  std::memcpy(rec.body + 16, "short\0", 6);
  ASSERT_TRUE(ReadStatus(rec, status));
  EXPECT_STREQ(status.szText, "short");

  rec.nType = 9527;
  EXPECT_FALSE(ReadStatus(rec, status));
}

TEST(ResDlLinkRecords, LinkTickOnlyFromLinkRecords) {
  stResDl2ClientPkg rec{};
  rec.nType = 9530;
  rec.nLen = 4;
  const std::uint32_t nTick = 0x80000001u;
  std::memcpy(rec.body, &nTick, 4);
  EXPECT_EQ(ReadLinkTick(rec), nTick);
  rec.nType = 9529;
  // The body still holds the tick, so the type alone makes the answer 0.
  EXPECT_EQ(ReadLinkTick(rec), 0u);
}

}  // namespace

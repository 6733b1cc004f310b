// Bounded little-endian reading and writing of records.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"

namespace {

// Reads at an offset return the value when all its bytes lie inside the record, and otherwise
// return zero and turn Ok() false, even on a const reader. Each group below builds its own reader,
// so one group's failure cannot show in another's Ok().
TEST(CByteReader, ReadsLittleEndianInsideTheRecordAndZeroOutside) {
  const unsigned char record[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 'a', 'b', 0, 'c'};
  const CByteReader reader(record, sizeof record);
  EXPECT_EQ(reader.U32(0), 0x04030201u);
  EXPECT_EQ(reader.I16(4), -2);
  EXPECT_EQ(reader.U16(4), 0xFFFEu);
  EXPECT_EQ(reader.I8(5), -1);
  EXPECT_EQ(reader.Text(6, 4), "ab");
  EXPECT_TRUE(reader.Ok());

  // With SIZE_MAX - 1, adding the width 4 wraps round to 2, so an end check that simply adds
  // offset and width would accept it.
  const struct {
    const char* szCase;
    std::size_t nOffset;
  } outside[] = {{"straddles the end", 7}, {"at the end", 10}, {"far past", SIZE_MAX - 1}};
  for (const auto& c : outside) {
    SCOPED_TRACE(c.szCase);
    const CByteReader r(record, sizeof record);
    EXPECT_EQ(r.U32(c.nOffset), 0u);
    EXPECT_EQ(r.I64(c.nOffset), 0);
    EXPECT_FALSE(r.Ok());
  }

  // A text without terminator stops at its width, or at the record's end.
  const CByteReader texts(record, sizeof record);
  EXPECT_EQ(texts.Text(6, 1), "a");
  EXPECT_TRUE(texts.Ok());
  EXPECT_EQ(texts.Text(9, 5), "c");
  EXPECT_FALSE(texts.Ok());
  EXPECT_EQ(CByteReader(record, sizeof record).Text(11, 2), "");

  char out[4] = {};
  CByteReader copy(record, sizeof record);
  EXPECT_FALSE(copy.Copy(8, out, 4));
  EXPECT_EQ(out[0], 0);
  // The three bytes are 'a', 'b' and the record's own 0, which is what makes out a C string.
  EXPECT_TRUE(copy.Copy(6, out, 3));
  EXPECT_STREQ(out, "ab");

  // The asked length 100 is cut to the 10 - 4 = 6 bytes left, and offset 0 of the part is offset 4
  // of the record.
  const CByteReader sub = CByteReader(record, sizeof record).Sub(4, 100);
  EXPECT_EQ(sub.Size(), 6u);
  EXPECT_EQ(sub.U16(0), 0xFFFEu);
  EXPECT_EQ(CByteReader(nullptr, 100).Size(), 0u);
}

TEST(CByteReader, SequentialReadsAndClampedCounts) {
  const unsigned char record[] = {7, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
  CByteReader reader(record, sizeof record);
  // The reads take 1 + 2 + 4 = 7 bytes, the whole record, so the next one has nothing left.
  EXPECT_EQ(reader.ReadU8(), 7);
  EXPECT_EQ(reader.ReadU16(), 0x2010);
  EXPECT_EQ(reader.ReadU32(), 0x60504030u);
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(reader.ReadU8(), 0);
  EXPECT_FALSE(reader.Ok());

  // The count is clamped at its full width: narrowed to int first, LLONG_MAX would typically
  // become -1 and give 0 instead of 3.
  const struct {
    long long nCount;
    int nMax, nClamped;
  } counts[] = {{-1, 10, 0}, {0, 10, 0}, {5, 10, 5}, {10, 10, 10}, {11, 10, 10}, {LLONG_MAX, 3, 3}, {LLONG_MIN, 3, 0}};
  for (const auto& c : counts) EXPECT_EQ(CByteReader::ClampCount(c.nCount, c.nMax), c.nClamped) << c.nCount;
}

TEST(CByteWriter, WritesLittleEndianAndNothingThatDoesNotFit) {
  unsigned char buf[12];
  std::memset(buf, 0xAA, sizeof buf);
  // The writer is told of 10 of the 12 bytes; the last two keep 0xAA and reveal a write past its
  // end.
  CByteWriter writer(buf, 10);
  writer.U32(0, 0x04030201u).I16(4, -2).Text(6, "abcdef", 4);
  EXPECT_TRUE(writer.Ok());
  const unsigned char want[] = {1, 2, 3, 4, 0xFE, 0xFF, 'a', 'b', 'c', 0, 0xAA, 0xAA};
  EXPECT_EQ(std::memcmp(buf, want, sizeof want), 0);

  writer.U32(8, 0xFFFFFFFFu);  // straddles the end: nothing written
  writer.Text(9, "x", 2);
  writer.Bytes(10, "z", 1);
  EXPECT_FALSE(writer.Ok());
  EXPECT_EQ(std::memcmp(buf, want, sizeof want), 0);

  CByteWriter short_text(buf, 10);
  // Bytes 2 to 4 still hold 3, 4 and 0xFE from before, so the zeros expected there show that a
  // short text is padded to its full width.
  short_text.Text(0, "ab", 5);
  const unsigned char wantShort[] = {'a', 'b', 0, 0, 0};
  EXPECT_EQ(std::memcmp(buf, wantShort, 5), 0);
  EXPECT_FALSE(CByteWriter(nullptr, 10).U8(0, 1).Ok());
}

}  // namespace

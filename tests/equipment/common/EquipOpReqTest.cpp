/*
 * Checks how an equipment request is laid out byte by byte and how it is copied into a message
 * buffer. The setters write at explicit offsets and can be chained; Data() shows unset bytes as
 * zero, while WriteTo leaves the matching bytes of the target alone. A field that does not fit
 * makes Ok() false.
 */
#include "equipment/common/EquipOpReq.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EquipOpReqTest, UnsetBytesAreZeroAndPositionsAreLittleGroupsOfFour) {
  CEquipOpReq req(15);
  req.Pos(1, MakeBagPos(9, 1)).Pos(5, MakeBagPos(5, 1));
  // Byte 0 is the operation, 15. A position takes four bytes, so the first fills 1 to 4 and the
  // second 5 to 8.
  const std::vector<unsigned char> expected = {15, 1, 0xFF, 9, 1, 1, 0xFF, 5, 1};
  for (std::size_t i = 0; i < CEquipOpReq::Size(); ++i) {
    EXPECT_EQ(req.Data()[i], i < expected.size() ? expected[i] : 0) << "byte " << i;
  }
  EXPECT_TRUE(req.Ok());
}

// The direct and guarded routes write into a buffer that keeps what the
// previous message left: only the bytes the operation set change, also
// inside gaps between its fields.
TEST(EquipOpReqTest, CopyChangesOnlyTheBytesThatWereSet) {
  CEquipOpReq req(14);
  req.Pos(1, MakeBagPos(7, 1)).U8(8, 3);
  std::vector<unsigned char> buffer(200, 0xAA);
  CByteWriter writer(buffer.data(), buffer.size());
  req.WriteTo(writer);
  // Bytes 5 to 7 lie between the position and the field at 8, so they keep 0xAA.
  const std::vector<unsigned char> expected = {14, 1, 0xFF, 7, 1, 0xAA, 0xAA, 0xAA, 3};
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], i < expected.size() ? expected[i] : 0xAA) << "byte " << i;
  }
  EXPECT_EQ(req.WrittenEnd(), 9u);
}

TEST(EquipOpReqTest, AFieldOutsideTheRecordWritesNothing) {
  CEquipOpReq req(1);
  // Four bytes from 136 run past the end of the record. Bytes 136 and 137 are still inside it and
  // would show a partial write.
  req.I32(136, 0x01020304);
  EXPECT_FALSE(req.Ok());
  EXPECT_EQ(req.Data()[136], 0);
  EXPECT_EQ(req.Data()[137], 0);
  EXPECT_EQ(req.WrittenEnd(), 1u);
}

TEST(EquipOpReqTest, PositionsOutsideAByteAreEmpty) {
  struct Case {
    int nContainer, nIndex, nCount;
    stItemPos expected;
  };
  // A container or index that does not fit a byte empties the whole position, but a count that is
  // too large is only capped: 300 becomes 255.
  const Case cases[] = {
      {1, 5, 1, {1, 0xFF, 5, 1}},
      {3, 255, 2, {3, 0xFF, 255, 2}},
      {1, 256, 1, {}},
      {1, -1, 1, {}},
      {-1, 5, 1, {}},
      {1, 5, 300, {1, 0xFF, 5, 255}},
  };
  for (const Case& c : cases) {
    const stItemPos pos = MakeItemPos(c.nContainer, c.nIndex, c.nCount);
    EXPECT_EQ(pos.bContainer, c.expected.bContainer);
    EXPECT_EQ(pos.bSub, c.expected.bSub);
    EXPECT_EQ(pos.bIndex, c.expected.bIndex);
    EXPECT_EQ(pos.bCount, c.expected.bCount) << c.nContainer << "," << c.nIndex << "," << c.nCount;
  }
}

}  // namespace

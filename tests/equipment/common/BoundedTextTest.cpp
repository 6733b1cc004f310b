#include "equipment/common/BoundedText.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundedTextTest, CutsBeforeADoubleByteCharacterThatDoesNotFit) {
  // Room for five bytes and the terminator.
  CBoundedText text(6);
  text.Append("ab").Append("中文");  // four bytes of GBK
  EXPECT_EQ(text.Text(), "ab中");
  EXPECT_TRUE(text.WasCut());
  // Nothing is appended after a cut, even what would fit.
  text.Append("c");
  EXPECT_EQ(text.Text(), "ab中");
}

TEST(BoundedTextTest, FormattedPiecesLongerThanAnyLineAreKept) {
  CBoundedText text(2000);
  const std::string strLong(700, 'x');
  text.AppendFormat("%s|%d", strLong.c_str(), 42);
  EXPECT_EQ(text.Text(), strLong + "|42");
  EXPECT_FALSE(text.WasCut());
}

TEST(BoundedTextTest, ALeadByteThatEndsAPieceIsNoCharacter) {
  CBoundedText text(8);
  text.Append("ab\xB0").Append("c");
  EXPECT_EQ(text.Text(), "abc");
  EXPECT_FALSE(text.WasCut());
}

}  // namespace

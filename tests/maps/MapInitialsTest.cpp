// Initial letters of GBK texts for the scene map's letter jump.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "maps/scene/MapInitials.h"

namespace {

TEST(MapInitialsTest, FirstCharacterInsideTheRanges) {
  const struct {
    const char* szText;
    char chInitial;
  } cases[] = {
      {"阿福", 'A'},       // the first range
      {"八卦", 'B'},
      {"马夫", 'M'},
      {"张三", 'Z'},       // the last range
      {"Npc李四", 'L'},    // Latin letters are skipped
      {"丂李", 'L'},       // a character outside level one is skipped
      {"Bob", 0},          // nothing inside the ranges
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextInitial(c.szText, std::strlen(c.szText) + 1), c.chInitial) << c.szText;
  }
}

TEST(MapInitialsTest, StaysInsideItsField) {
  // A full field without a terminator, whose only Chinese character would
  // start in its last byte.
  std::string field(128, 'x');
  field[127] = '\xD5';
  field += "\xC5";  // the second byte lies past the field
  EXPECT_EQ(TextInitial(field.data(), 128), 0);
  EXPECT_EQ(TextInitial(nullptr, 8), 0);
}

}  // namespace

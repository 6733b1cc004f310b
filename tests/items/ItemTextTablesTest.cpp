// The static text tables: ids, sizes, orders, lookups and fallbacks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/texts/ItemTextTables.h"
#include "items/texts/TextCopy.h"

namespace {

namespace t = item_texts;

// Rows are pinned by position as well as by id, so inserting or moving one fails here even if
// lookups by id still work.
TEST(ItemTextTables, KeyedTablesKeepTheirIdsInOrder) {
  EXPECT_EQ(t::KeyNames()[4].nId, 234);
  EXPECT_EQ(t::KeyNames()[t::kKeyNameCount - 1].nId, 285);
  EXPECT_EQ(t::AttributeNames()[0].nId, 0);
  EXPECT_STREQ(t::AttributeNames()[0].szText, "");
  EXPECT_EQ(t::AttributeNames()[16].nId, 68);
  EXPECT_EQ(t::AttributeNames()[t::kAttributeNameCount - 1].nId, 88);
  EXPECT_EQ(t::ClassNames()[t::kClassNameCount - 1].nId, 70);
  // 189 and 246 stand twice; the first entry wins.
  std::vector<std::string> texts189;
  for (int i = 0; i < t::kKeyNameCount; ++i) {
    if (t::KeyNames()[i].nId == 189) texts189.push_back(t::KeyNames()[i].szText);
  }
  // The count is asserted because the next checks index both entries and would otherwise read past
  // the vector.
  ASSERT_EQ(texts189.size(), 2u);
  EXPECT_NE(texts189[0], texts189[1]);
  EXPECT_EQ(t::KeyName(189), texts189[0]);
}

TEST(ItemTextTables, LookupsAndFallbacks) {
  EXPECT_STREQ(t::AttributeName(0), t::AttributeName(999));
  EXPECT_STRNE(t::AttributeName(1), t::AttributeName(999));
  EXPECT_STREQ(t::ClassName(70), "法宝");
  EXPECT_STREQ(t::ClassName(7), "");
  // An unknown key id still gets a text, unlike an unknown class id, which gets an empty string.
  EXPECT_STRNE(t::KeyName(99999), "");
  EXPECT_STREQ(t::AttributeHighlight(999), t::AttributeHighlight(21));
  EXPECT_STREQ(t::NamePrefix(0), "");
  EXPECT_STRNE(t::NamePrefix(3), "");
  EXPECT_STREQ(t::NamePrefix(4), "");
  EXPECT_STREQ(t::TimeKindName(6), "");
  EXPECT_STRNE(t::TimeKindName(5), "");
  EXPECT_STREQ(t::TimeKindName(9), "");
  EXPECT_STREQ(t::PartName(18), "头部装饰");
  EXPECT_STREQ(t::PartName(19), "");
  EXPECT_STREQ(t::SuitText(5), t::SuitText(0));
  EXPECT_STREQ(t::EquipSubTypeName(89), "箭镞");
  // A sub-type without a name gives a null pointer here, not an empty string, so a caller has to
  // test the result before using it as text.
  EXPECT_EQ(t::EquipSubTypeName(108), nullptr);
  EXPECT_EQ(t::EquipSubTypeName(80), nullptr);
  EXPECT_STRNE(t::PetCategoryName(5), "");
  EXPECT_STREQ(t::PetCategoryName(0), "");
  EXPECT_STREQ(t::PetCategoryName(6), "");
}

// In GBK these Chinese characters take 2 bytes apiece. A buffer of 4 leaves 3 bytes before the
// terminator, so 礼包 stops after 2, and ab礼 stops after ab because the third byte would be half a
// character.
TEST(TextCopy, CutsBetweenCharacters) {
  char sz[4];
  EXPECT_EQ(CopyGbkText(sz, sizeof sz, "礼包"), 2u);
  EXPECT_STREQ(sz, "礼");
  EXPECT_EQ(CopyGbkText(sz, sizeof sz, "ab礼"), 2u);
  EXPECT_STREQ(sz, "ab");
  EXPECT_EQ(CopyGbkText(sz, 1, "abc"), 0u);
  EXPECT_STREQ(sz, "");
  EXPECT_EQ(CopyGbkText(nullptr, 4, "abc"), 0u);
}

}  // namespace

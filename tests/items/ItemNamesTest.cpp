// Item names and colours: quality tags and colour values, coloured and
// link names, names in the caller's buffer, the key and id names.
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;

class ItemNames : public itemtest::ItemwiseTest {
 protected:
  // The rows differ in type and quality so that the lookups below take different paths. Id 2999999
  // must stay out of these tables, because the tests use it as the id without a record.
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", 2010001}, {"class", 51}, {"quality", 2}, {"name", "回春丹"}}),
           Record("general", {{"id", 2010074}, {"class", 74}, {"quality", 5}, {"name", "契约"}}),
           // A name that fills its field: no terminator within it.
           Record("general", {{"id", 2010099}, {"class", 51}, {"name", std::string(32, 'N')}})});
    Table(item_tables::kFileEquipment, 1938, {Record("equipment", {{"id", 2110001}, {"quality", 3}, {"name", "铁剑"}})});
    Table(item_tables::kFilePet, 637, {Record("pet", {{"id", 2410001}, {"quality", 0}, {"name", "小狐"}})});
    Table(item_tables::kFileCard, 625, {Record("card", {{"id", 2310001}, {"quality", 9}, {"name", "卡片"}})});
  }
};

// Of the qualities tried, only 2, 3 and 4 have a tag and colour of their own; the rest, -1 and
// 1000 included, give /C00 and 0.
TEST_F(ItemNames, QualityTagsAndColours) {
  const struct {
    int nQuality;
    const char* szTag;
    int nColour;
  } cases[] = {{0, "/C00", 0}, {1, "/C00", 0}, {2, "/C02", 16}, {3, "/C05", 13}, {4, "/C07", 15},
               {5, "/C00", 0}, {-1, "/C00", 0}, {1000, "/C00", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nQuality);
    EXPECT_STREQ(Logic().GetQualityTag(c.nQuality), c.szTag);
    EXPECT_EQ(Logic().GetQualityColor(c.nQuality), c.nColour);
  }
  // The ById forms take the quality from the record: 2010001 has quality 2, hence /C02.
  EXPECT_STREQ(Logic().GetQualityTagById(2010001), "/C02");
  EXPECT_STREQ(Logic().GetQualityTagById(2999999), "/C00");
  EXPECT_EQ(Logic().GetQualityColorById(2110001), 13);
}

TEST_F(ItemNames, ColouredAndLinkNames) {
  // Built from the name an absent id gets, so the test does not depend on the default text itself.
  const std::string strDefault = std::string("/C00") + Logic().GetItemName(2999999) + "/C00";
  const struct {
    int nId;
    std::string coloured, link;
  } cases[] = {
      {2010001, "/C02回春丹/C00", "/C02【回春丹】/C00"},
      {2110001, "/C05铁剑/C00", "/C05铁剑/C00"},   // header text 3 for quality 3
      {2410001, "小狐/C00", "小狐/C00"},           // quality 0 gets no colour tag
      {2310001, strDefault, strDefault},           // quality 9 is outside 0 to 8
      {2010074, strDefault, strDefault},           // type 21 has no coloured name
      {2999999, strDefault, strDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nId);
    EXPECT_EQ(std::string(Logic().GetColoredItemName(c.nId)), c.coloured);
    EXPECT_EQ(std::string(Logic().GetItemLinkName(c.nId)), c.link);
  }
  // The read must stop at the end of the 32-byte field, or the name would run on into the bytes
  // after it.
  EXPECT_EQ(std::string(Logic().GetItemName(2010099)), std::string(32, 'N'));
}

TEST_F(ItemNames, NamesIntoTheCallersBuffer) {
  char szBuf[300];
  // The length goes in as the buffer's size and comes back as the size needed: 100 is too short,
  // so the call returns null and sets 256.
  unsigned nLen = 100;
  EXPECT_EQ(Logic().FormatItemName(2010001, szBuf, &nLen), nullptr);
  EXPECT_EQ(nLen, 256u);
  nLen = 300;
  // Id 0 also returns null but leaves the length alone, so a changed length marks a short buffer.
  EXPECT_EQ(Logic().FormatItemName(0, szBuf, &nLen), nullptr);
  EXPECT_EQ(nLen, 300u);
  EXPECT_EQ(Logic().FormatItemName(2010001, nullptr, &nLen), nullptr);
  const struct {
    int nId;
    const char* szName;
  } cases[] = {
      {2010001, "/C02回春丹/C00"},
      {2010074, "/C42契约/C00"},  // type 21 named at +28; quality 5 is header text 5
      {2410001, "/C00小狐/C00"},  // quality 0: the reset form
      {2310001, "/C00卡片/C00"},  // quality 9 as well
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nId);
    nLen = 300;
    // Success returns the caller's own buffer. The assertion stops here on failure, since the
    // buffer could still hold the previous case's name.
    ASSERT_EQ(Logic().FormatItemName(c.nId, szBuf, &nLen), szBuf);
    EXPECT_STREQ(szBuf, c.szName);
  }
  nLen = 300;
  Logic().FormatItemName(2999999, szBuf, &nLen);
  // The default name comes without tags here, while the coloured and link names wrap it in /C00.
  EXPECT_STREQ(szBuf, Logic().GetItemName(2999999)) << "an id without record keeps the default name";
}

TEST_F(ItemNames, KeyAndIdNames) {
  EXPECT_STRNE(Logic().GetKeyName(189), Logic().GetKeyName(99999));
  EXPECT_STREQ(Logic().GetIdName(0), Logic().GetIdName(999)) << "the empty name and a missing id give the fallback";
  // Without this check a lookup that gave the fallback for every id would pass.
  EXPECT_STRNE(Logic().GetIdName(1), Logic().GetIdName(999));
}

}  // namespace

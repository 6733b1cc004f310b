// Item texts (a name with its table text, prefix and mark, at most 99 bytes
// cut between characters), socketed special equipment and the fashion
// maxima as other deliverables ask for them.
#include <cstring>

#include "protocol/items/EquipSets.h"
#include "protocol/items/Records.h"
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;

constexpr int kLongName = 2060052;  // a name that fills its 32 bytes
constexpr int kShortName = 2060053;
constexpr int kSpecial = 10103001;  // equipment of class 6
constexpr int kPlain = 10103002;    // equipment of class 1
// In GBK the 16 characters take 32 bytes, the whole name field, so no terminator follows them and
// a reader has to stop at the field's width.
const char* const kName16 = "一二三四五六七八九十甲乙丙丁戊己";  // 16 characters, 32 bytes

class ItemTexts : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLongName}, {"class", 52}, {"name", kName16}}),
           Record("general", {{"id", kShortName}, {"class", 52}, {"name", "信"}})});
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSpecial}, {"class", 6}}), Record("equipment", {{"id", kPlain}, {"class", 1}})});
    // The lengths 62 and 77 bring the long name's texts to the 99-byte limit: with the first the
    // limit falls inside a character, with the second exactly between two.
    ResourceTable(item_records::tip_tables::kSoulPrefixes, 100,
                  {TextRow(5, "魂之"), TextRow(6, std::string(62, 'a')), TextRow(7, std::string(77, 'b'))});
  }
  // A row is 100 bytes: the key as an int at 0, the text from byte 4. The replacement removes as
  // many bytes as it inserts, so the size holds for texts up to 96 bytes; a longer one would make
  // the row grow.
  static std::string TextRow(int nKey, const std::string& text) {
    std::string row(100, '\0');
    CByteWriter(reinterpret_cast<unsigned char*>(row.data()), row.size()).I32(0, nKey);
    row.replace(4, text.size(), text);
    return row;
  }
};

// The two long cases by bytes: 62 of table text and 6 of 精制的 leave 31 of the 99. That is 15 whole
// characters of the name, 30 bytes, so the text ends at 98 and the mark no longer fits. With 77
// bytes and no prefix, 22 remain, which are 11 characters and reach 99 exactly.
TEST_F(ItemTexts, TheTextIsTheTableTextThePrefixTheNameAndTheMark) {
  const std::string name16 = kName16;
  const struct {
    const char* szCase;
    int nId, nKind, nTable;
    bool bMark;
    std::string text;
  } cases[] = {
      {"the name alone", kShortName, 0, 0, false, "信"},
      {"all four parts", kShortName, 1, 5, true, "魂之精制的信(套)"},
      {"the second prefix; another kind has none", kShortName, 2, 0, false, "完美的信"},
      {"kind 3 has no prefix", kShortName, 3, 0, false, "信"},
      {"a key without a record adds nothing", kShortName, 0, 99, false, "信"},
      {"99 bytes are kept, cut between characters", kLongName, 1, 6, true,
       std::string(62, 'a') + "精制的" + name16.substr(0, 30)},
      {"exactly 99 bytes", kLongName, 0, 7, false, std::string(77, 'b') + name16.substr(0, 22)},
  };
  for (const auto& c : cases) {
    const std::string text = Logic().BuildItemText(c.nId, c.nKind, c.nTable, c.bMark);
    EXPECT_EQ(text, c.text) << c.szCase;
    EXPECT_LE(text.size(), 99u) << c.szCase;
  }
}

TEST_F(ItemTexts, TheTextFromEquipmentData) {
  stData data;
  data.Id(kShortName).Put8(item_data::kDataKind, 1).Put8(equip_text_data::kPrefixKind, 2)
      .Put32(equip_text_data::kTextKey, 5).Put32(equip_text_data::kMarkValue, 1);
  stItemData record;
  std::memcpy(record.bytes, data.bytes, sizeof record.bytes);
  const char* szText = Logic().BuildItemTextFromData(&record);
  ASSERT_NE(szText, nullptr);
  EXPECT_STREQ(szText, "魂之完美的信(套)");
  data.Put32(equip_text_data::kMarkValue, -1);
  std::memcpy(record.bytes, data.bytes, sizeof record.bytes);
  EXPECT_STREQ(Logic().BuildItemTextFromData(&record), "魂之完美的信") << "a mark value of 0 or less";
  // With data kind 0 the same bytes give null rather than the bare name, so a caller has to check
  // the result before using it.
  data.Put8(item_data::kDataKind, 0);
  std::memcpy(record.bytes, data.bytes, sizeof record.bytes);
  EXPECT_EQ(Logic().BuildItemTextFromData(&record), nullptr) << "general item data";
  EXPECT_EQ(Logic().BuildItemTextFromData(nullptr), nullptr);
}

TEST_F(ItemTexts, SocketedSpecialEquipment) {
  auto equip = [this](int nCell, int nId, int nDataKind, int nSockets, int nSocketKind) {
    stData data;
    data.Put8(item_data::kDataKind, nDataKind).Put8(equip_text_data::kSocketCount, nSockets);
    // The kind goes into the third socket record (index 2), so it counts when the socket count is
    // at least 3. With a count of 2 the byte is still in the data but is ignored.
    data.Put8(equip_text_data::kSockets + equip_text_data::kSocketSize * 2, nSocketKind);
    return Put(1, nCell, nId, 1, data);
  };
  EXPECT_TRUE(Logic().IsSocketedSpecialEquip(equip(0, kSpecial, 1, 3, 2))) << "a gem in the third socket";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(equip(1, kSpecial, 1, 2, 2))) << "only two sockets counted";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(equip(2, kSpecial, 1, 3, 1))) << "no gem socket";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(equip(3, kSpecial, 0, 3, 2))) << "no data kind";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(equip(4, kPlain, 1, 3, 2))) << "another class";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(Put(1, 5, kShortName, 1))) << "not equipment";
  EXPECT_FALSE(Logic().IsSocketedSpecialEquip(nullptr));
}

TEST_F(ItemTexts, FashionMaximaForOtherDeliverables) {
  const std::pair<int, int> maxima[] = {{21, 120}, {26, 60}, {6, 3000}, {63, 240}, {99, 120}};
  for (const auto& [nAttr, nMax] : maxima) EXPECT_EQ(Logic().GetFashionAttrMaxValue(nAttr), nMax) << nAttr;
}

}  // namespace

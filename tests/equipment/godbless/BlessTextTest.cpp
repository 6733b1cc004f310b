/*
 * Checks the text CBlessText::Build makes of bless entries, and how many entries ReadBlessEntries
 * takes from raw bytes. The fixture writes two range keys into an equipment record; Build looks
 * them up in an in-memory table and gives a line to an entry whose attribute a row holds. Rows
 * therefore have to be added before Build is called. The expected lines are formatted separately,
 * with the range limits written out by hand.
 */
#include "equipment/godbless/BlessText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/HeaderTexts.h"
#include "host/data/RecordTable.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;

// Range rows keyed by their first four bytes.
class CRangeTable : public IRecordTable {
 public:
  // Stores key and bases low byte first. In an entry the attribute is byte 0 and the base bytes 2
  // and 3; byte 1 stays zero. A second row with the same key replaces the first.
  void AddRow(int nKey, std::vector<std::pair<int, int>> attrBases) {
    std::vector<unsigned char> row(bless_range::kRowSize, 0);
    for (int i = 0; i < 4; ++i) row[i] = static_cast<unsigned char>(nKey >> (8 * i));
    for (std::size_t j = 0; j < attrBases.size(); ++j) {
      const std::size_t nAt = bless_range::kEntries + bless_range::kEntrySize * j;
      row[nAt] = static_cast<unsigned char>(attrBases[j].first);
      row[nAt + 2] = static_cast<unsigned char>(attrBases[j].second);
      row[nAt + 3] = static_cast<unsigned char>(attrBases[j].second >> 8);
    }
    m_rows[nKey] = row;
  }
  // The pointer leads into the stored row and holds until that key is added again.
  const void* Find(int nKey, int) override {
    auto it = m_rows.find(nKey);
    return it == m_rows.end() ? nullptr : it->second.data();
  }
  const void* GetAt(int) override { return nullptr; }
  int GetCount() override { return static_cast<int>(m_rows.size()); }
  int GetRowSize() override { return static_cast<int>(bless_range::kRowSize); }

 private:
  std::map<int, std::vector<unsigned char>> m_rows;
};

std::vector<unsigned char> EquipRecord(int nKey1, int nKey2) {
  std::vector<unsigned char> record(1938, 0);
  for (int i = 0; i < 4; ++i) {
    record[equip_record::kBlessRangeKey1 + i] = static_cast<unsigned char>(nKey1 >> (8 * i));
    record[equip_record::kBlessRangeKey2 + i] = static_cast<unsigned char>(nKey2 >> (8 * i));
  }
  return record;
}

// The widths count bytes and not characters. The doubled backslash ends the line with a backslash
// and an n, two characters, not with a line break.
std::string Line(const char* szName, const char* szValue, int nLow, int nHigh) {
  char szLine[128];
  std::snprintf(szLine, sizeof szLine, "%s%-12s＋%-5s(%d-%d)\\n", HeaderText(6), szName, szValue, nLow, nHigh);
  return szLine;
}

class BlessTextTest : public ::testing::Test {
 protected:
  // The record lives only for this call, so the returned text must not point into it.
  const char* Build(const std::vector<stBlessEntry>& entries, int nKey1 = 1, int nKey2 = 2) {
    const std::vector<unsigned char> record = EquipRecord(nKey1, nKey2);
    return m_text.Build(entries.data(), static_cast<int>(entries.size()), CByteReader(record.data(), record.size()),
                        &m_table, [](int nAttr) { return nAttr == 21 ? "攻击" : "防御"; });
  }
  CRangeTable m_table;
  CBlessText m_text;
};

TEST_F(BlessTextTest, ARangeIsSixtyToOneHundredSixtyPercentOfTheBase) {
  m_table.AddRow(1, {{9, 10}, {21, 50}});
  // A base of 50 gives 50 * 60 / 100 = 30 and 50 * 160 / 100 = 80. Kind 2 adds the percent sign.
  EXPECT_EQ(Build({{21, 2, 7}}), Line("攻击", "7%", 30, 80));
  // A plain value gets a blank; an attribute no row holds gets no line.
  EXPECT_EQ(Build({{21, 1, 7}, {33, 1, 4}}), Line("攻击", "7 ", 30, 80));
}

// A range of 0 to 0 does not count as found, so the search goes on: the second row adds 25 * 60 /
// 100 = 15 to 25 * 160 / 100 = 40.
TEST_F(BlessTextTest, AZeroRangeLetsTheSecondRowAddALineForTheSameEntry) {
  m_table.AddRow(1, {{21, 0}});
  m_table.AddRow(2, {{21, 25}});
  EXPECT_EQ(Build({{21, 2, 3}}), Line("攻击", "3%", 0, 0) + Line("攻击", "3%", 15, 40));
  // A missing first row is skipped.
  EXPECT_EQ(Build({{21, 2, 3}}, 99, 2), Line("攻击", "3%", 15, 40));
}

TEST_F(BlessTextTest, ALongTextStopsAtTheRoomOnACharacterBoundary) {
  m_table.AddRow(1, {{21, 50}});
  // Sixty equal lines are more than the room holds, and being equal they let the cut be checked by
  // division.
  const std::vector<stBlessEntry> entries(60, stBlessEntry{21, 2, 7});
  const std::string strText = Build(entries);
  EXPECT_LE(strText.size(), CBlessText::kRoom - 1);
  const std::string strLine = Line("攻击", "7%", 30, 80);
  ASSERT_GT(strText.size(), strLine.size());
  // Whole lines, then the start of the next cut between characters.
  const std::size_t nWhole = strText.size() / strLine.size();
  EXPECT_EQ(strText.substr(0, strLine.size()), strLine);
  EXPECT_EQ(strText.substr(nWhole * strLine.size()), strLine.substr(0, strText.size() - nWhole * strLine.size()));
  // Steps through the text by characters: a byte from 0x81 up leads a pair. If the cut had split a
  // pair, the last step would end one past the size.
  std::size_t n = 0;
  while (n < strText.size()) n += (static_cast<unsigned char>(strText[n]) >= 0x81) ? 2 : 1;
  EXPECT_EQ(n, strText.size());
}

TEST(BlessEntriesTest, CountsAreClampedToTheirRoom) {
  struct Case {
    signed char nCount;
    int nExpected;
  };
  // The count byte is read as signed, so -1 gives no entries, and 100 is held to the three the
  // array has room for.
  const Case cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {100, 3}};
  for (const Case& c : cases) {
    unsigned char data[40] = {};
    data[0] = static_cast<unsigned char>(c.nCount);
    // Puts attributes 10, 11, 12 and so on four bytes apart, so the third entry must read 12.
    for (int i = 0; i < 9; ++i) data[1 + 4 * i] = static_cast<unsigned char>(10 + i);
    stBlessEntry entries[3];
    EXPECT_EQ(ReadBlessEntries(CByteReader(data, sizeof data), 0, 1, 3, BlessCount::Signed, entries), c.nExpected)
        << int(c.nCount);
    if (c.nExpected == 3) {
      EXPECT_EQ(entries[2].nAttr, 12);
    }
  }
}

}  // namespace

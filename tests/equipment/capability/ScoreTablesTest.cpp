// The capability's tables read once against asking the host's table for
// every value: rows by position and by key over random tables of each key
// width, and the bless bonus of every base and rolled value against trying
// the bonus rows in order.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "equipment/capability/ScoreTables.h"
#include "harness/core/RecordTables.h"

namespace {

std::string RandomRow(std::mt19937& random, int nRowSize, int nKeyRange) {
  std::uniform_int_distribution<int> byte(0, 255), key(0, nKeyRange);
  std::string row(static_cast<std::size_t>(nRowSize), '\0');
  for (char& c : row) c = static_cast<char>(byte(random));
  const int nKey = key(random);  // small keys, so that keys repeat
  for (std::size_t b = 0; b < 4 && b < row.size(); ++b) row[b] = static_cast<char>((nKey >> (8 * b)) & 0xFF);
  return row;
}

TEST(ScoreTables, RowsByPositionAndKeyAreTheTablesRows) {
  std::mt19937 random(5140);
  for (int nKeyWidth : {1, 2, 4}) {
    SCOPED_TRACE(nKeyWidth);
    harness::CRecordTable table(9);
    for (int i = 0; i < 300; ++i) table.AddRow(RandomRow(random, 9, 90));
    CScoreTable scores;
    scores.Follow(&table, nKeyWidth);
    for (int i = -2; i < 303; ++i) {
      EXPECT_EQ(scores.RowAt(i).Data(), table.GetAt(i)) << i;
      EXPECT_EQ(scores.ScoreAt(i), CByteReader(table.GetAt(i), 9).I32(1)) << i;
    }
    // Keys past the width go to the table as they are.
    for (int nKey : {-1, 0, 5, 77, 89, 90, 255, 256, 300, 65535, 65536, 65536 + 5, 2147483647}) {
      EXPECT_EQ(scores.RowOf(nKey).Data(), table.Find(nKey, nKeyWidth)) << nKey;
    }
    for (int nKey = 0; nKey <= 91; ++nKey) EXPECT_EQ(scores.RowOf(nKey).Data(), table.Find(nKey, nKeyWidth)) << nKey;
    EXPECT_EQ(scores.RowAt(3).Size(), 9u);
  }
}

TEST(ScoreTables, AnotherTableInTheSameSlotIsReadAgain) {
  harness::CRecordTable first(5), second(5);
  first.AddRow(std::string("\x01\x00\x00\x00\x07", 5));
  second.AddRow(std::string("\x02\x00\x00\x00\x08", 5));
  CScoreTable scores;
  scores.Follow(&first, 4);
  EXPECT_EQ(scores.RowOf(1).U8(4), 7);
  EXPECT_EQ(scores.ScoreAt(0), 0x07000000);
  scores.Follow(&second, 4);
  EXPECT_EQ(scores.ScoreAt(0), 0x08000000);
  EXPECT_EQ(scores.RowOf(1).Size(), 0u);
  EXPECT_EQ(scores.RowOf(2).U8(4), 8);
  scores.Follow(nullptr, 4);
  EXPECT_EQ(scores.RowAt(0).Size(), 0u);
  EXPECT_EQ(scores.ScoreAt(0), 0);
  EXPECT_EQ(scores.RowOf(2).Size(), 0u);
}

TEST(ScoreTables, TheBaseOfEveryRuleAndAttributeIsItsFirstPairWithABase) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> attribute(0, 12), base(0, 3), key(1, 40);
  harness::CRecordTable table(46 + 8 * 40);
  for (int i = 0; i < 60; ++i) {
    // Keys repeat (the first row counts), attributes repeat within a rule,
    // and many bases are 0.
    std::string row(46 + 8 * 40, '\0');
    const int nKey = key(random);
    for (int b = 0; b < 4; ++b) row[static_cast<std::size_t>(b)] = static_cast<char>((nKey >> (8 * b)) & 0xFF);
    for (std::size_t j = 0; j < 40; ++j) {
      row[46 + 8 * j] = static_cast<char>(attribute(random));
      row[48 + 8 * j] = static_cast<char>(base(random) == 0 ? 0 : 1 + base(random) * 90);
    }
    table.AddRow(row);
  }
  CRuleTable rules;
  rules.Follow(&table);
  for (int nKey = -1; nKey <= 42; ++nKey) {
    for (int nAttribute = 0; nAttribute <= 255; ++nAttribute) {
      ASSERT_EQ(rules.BaseOf(nKey, nAttribute), rules.BaseByScan(nKey, nAttribute)) << nKey << " " << nAttribute;
    }
  }
}

TEST(ScoreTables, TheBonusOfEveryBaseAndRollIsTheFirstMatchingRow) {
  std::mt19937 random(126);
  std::uniform_int_distribution<int> percent(0, 255), bonus(-50, 500);
  harness::CRecordTable table(5);
  // Repeated percentages, out of order, the whole byte range.
  for (int i = 0; i < 120; ++i) {
    std::string row(5, '\0');
    row[0] = static_cast<char>(percent(random));
    const int nBonus = bonus(random);
    for (int b = 0; b < 4; ++b) row[static_cast<std::size_t>(1 + b)] = static_cast<char>((nBonus >> (8 * b)) & 0xFF);
    table.AddRow(row);
  }
  CRuleBonusTable bonuses;
  bonuses.Follow(&table);
  for (int nBase : {1, 2, 3, 7, 99, 100, 101, 200, 333, 1000, 65535}) {
    for (int nRolled = -1; nRolled <= 700; ++nRolled) {
      ASSERT_EQ(bonuses.BonusOf(nBase, nRolled), bonuses.BonusByScan(nBase, nRolled)) << nBase << " " << nRolled;
    }
  }
  for (int nRolled : {0, 65535 * 255 / 100, 65535 * 255 / 100 + 1}) {
    EXPECT_EQ(bonuses.BonusOf(65535, nRolled), bonuses.BonusByScan(65535, nRolled));
  }
}

}  // namespace

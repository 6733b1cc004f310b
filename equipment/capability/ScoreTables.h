#pragma once
// The record tables the fighting capability reads for every value of a
// recomputation, read once per table: their rows by position and by key,
// and the bonus of a rolled bless value. A table is read again when another
// table takes its place; positions past the rows and keys the width cannot
// hold are asked of the table itself, so every answer is the table's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/RecordIndex.h"

class CScoreTable {
 public:
  // Reads the table unless it is the one read last. nKeyWidth 0: the table
  // is only read by position.
  void Follow(IRecordTable* pTable, int nKeyWidth) {
    if (pTable != m_pTable) Read(pTable, nKeyWidth);
  }
  IRecordTable* Table() const { return m_pTable; }
  int Count() const { return static_cast<int>(m_rows.size()); }
  // The row at a position and the first row of a key, each within the row
  // size the table has; empty without.
  CByteReader RowAt(int nIndex) const {
    if (nIndex >= 0 && nIndex < Count()) return Row(m_rows[static_cast<std::size_t>(nIndex)]);
    return m_pTable != nullptr ? Row(m_pTable->GetAt(nIndex)) : CByteReader();
  }
  CByteReader RowOf(int nKey) const {
    return m_pTable != nullptr ? Row(m_byKey.Find(nKey)) : CByteReader();
  }
  // RowAt(nIndex).I32(1), the score of a position, read once per row.
  int ScoreAt(int nIndex) const {
    if (nIndex >= 0 && nIndex < Count()) return m_scores[static_cast<std::size_t>(nIndex)];
    return RowAt(nIndex).I32(1);
  }

 private:
  void Read(IRecordTable* pTable, int nKeyWidth);
  CByteReader Row(const void* pRow) const { return CByteReader(pRow, m_nRowSize); }

  IRecordTable* m_pTable = nullptr;
  std::size_t m_nRowSize = 0;
  std::vector<const void*> m_rows;
  std::vector<int> m_scores;
  CRecordIndex m_byKey;
};

// The bless rule table: rows keyed by their first int, each with 40 pairs
// {uint8 attribute at 46 + 8j; uint16 base at 48 + 8j}. The base of an
// attribute is that of the rule's first pair of the attribute with a base
// above 0; the pairs are read once per table.
class CRuleTable {
 public:
  void Follow(IRecordTable* pTable);
  IRecordTable* Table() const { return m_pTable; }
  // 0 when the rule or such a pair is missing.
  int BaseOf(int nRuleKey, int nAttribute) const;
  // The same found by reading the rule's pairs.
  int BaseByScan(int nRuleKey, int nAttribute) const;

  static constexpr std::size_t kPairs = 46, kPairSize = 8, kPairBase = 2;
  static constexpr int kPairCount = 40;

 private:
  static std::uint64_t Key(int nRuleKey, int nAttribute) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(nRuleKey)) << 8 | static_cast<std::uint8_t>(nAttribute);
  }
  IRecordTable* m_pTable = nullptr;
  TKeyIndex<int, std::uint64_t> m_bases;
};

// The bonus table of the bless rules: rows {uint8 percentage; int32 bonus}.
// The bonus of a rolled value is that of the first row, in table order,
// whose percentage of the base gives the rolled value.
class CRuleBonusTable {
 public:
  void Follow(IRecordTable* pTable);
  IRecordTable* Table() const { return m_pTable; }
  int BonusOf(int nBase, int nRolled) const;
  // The same found by trying the rows in order.
  int BonusByScan(int nBase, int nRolled) const;

 private:
  struct stRow {
    int nPercent = 0;
    int nBonus = 0;
  };
  static constexpr int kNone = -1;
  IRecordTable* m_pTable = nullptr;
  std::vector<stRow> m_rows;
  // For each percentage the position of its first row, or kNone.
  int m_anFirstOf[256] = {};
};

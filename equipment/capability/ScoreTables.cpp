/*
 * Turns record tables into lookups by position, by rolled value, and by rule and attribute. Follow
 * has to run before the queries and rebuilds only when the table pointer changes, so scores,
 * bonuses and bases already read stay as they were if rows are edited under the same pointer. The
 * scan methods walk rows or pairs instead, and BonusOf turns to one for inputs its formula does
 * not cover.
 */
#include "equipment/capability/ScoreTables.h"

#include <algorithm>

void CScoreTable::Read(IRecordTable* pTable, int nKeyWidth) {
  m_pTable = pTable;
  m_rows.clear();
  m_scores.clear();
  m_byKey.Clear();
  m_nRowSize = 0;
  if (pTable == nullptr) return;
  // Set before the loop because Row() bounds each reader by this size; a negative size counts as
  // 0.
  m_nRowSize = static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0));
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    m_rows.push_back(pTable->GetAt(i));
    m_scores.push_back(Row(m_rows.back()).I32(1));
  }
  if (nKeyWidth != 0) m_byKey.Build(pTable, nKeyWidth);
}

void CRuleBonusTable::Follow(IRecordTable* pTable) {
  if (pTable == m_pTable) return;
  m_pTable = pTable;
  m_rows.clear();
  std::fill(std::begin(m_anFirstOf), std::end(m_anFirstOf), kNone);
  if (pTable == nullptr) return;
  const std::size_t nRowSize = static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0));
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CByteReader row(pTable->GetAt(i), nRowSize);
    m_rows.push_back({row.U8(0), row.I32(1)});
    // A percentage read from one byte is at most 255, so it fits the 256 slots. A later row with
    // the same percentage leaves the slot alone.
    int& nFirst = m_anFirstOf[m_rows.back().nPercent];
    if (nFirst == kNone) nFirst = i;
  }
}

// base × percentage / 100 (integer) is the rolled value r exactly for the
// percentages from ceil(100 r / base) to floor((100 r + 99) / base): of
// those, the one whose first row comes first gives the bonus.
int CRuleBonusTable::BonusOf(int nBase, int nRolled) const {
  // With base 0 every percentage gives 0, so there is no range to divide out, and roll 0 takes the
  // first row's bonus.
  if (nBase <= 0 || nRolled < 0) return BonusByScan(nBase, nRolled);
  // Base 30 and roll 10 give 34 to 36, as 33 percent yields 9 and 37 yields 11. Base 200 and roll
  // 3 give 2 to 1, an empty range, hence bonus 0.
  const long long nLow = (100LL * nRolled + nBase - 1) / nBase;
  const long long nHigh = std::min<long long>((100LL * nRolled + 99) / nBase, 255);
  int nBest = kNone;
  for (long long p = nLow; p <= nHigh; ++p) {
    const int nFirst = m_anFirstOf[p];
    if (nFirst != kNone && (nBest == kNone || nFirst < nBest)) nBest = nFirst;
  }
  return nBest == kNone ? 0 : m_rows[static_cast<std::size_t>(nBest)].nBonus;
}

int CRuleBonusTable::BonusByScan(int nBase, int nRolled) const {
  for (const stRow& row : m_rows) {
    if (nBase * row.nPercent / 100 == nRolled) return row.nBonus;
  }
  return 0;
}

void CRuleTable::Follow(IRecordTable* pTable) {
  if (pTable == m_pTable) return;
  m_pTable = pTable;
  m_bases.Clear();
  if (pTable == nullptr) return;
  const std::size_t nRowSize = static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0));
  const int nCount = pTable->GetCount();
  m_bases.Reserve(static_cast<std::size_t>(std::max(nCount, 0)));
  TKeyIndex<bool> seen;
  for (int i = 0; i < nCount; ++i) {
    const CByteReader rule(pTable->GetAt(i), nRowSize);
    if (rule.Size() < 4 || !seen.Insert(rule.U32(0), true)) continue;  // the first row of a key is the rule
    for (int j = 0; j < kPairCount; ++j) {
      const std::size_t nPair = kPairs + kPairSize * static_cast<std::size_t>(j);
      const int nBase = rule.U16(nPair + kPairBase);
      // A zero base stays out so that it cannot occupy the key ahead of a later pair of the same
      // attribute.
      if (nBase > 0) m_bases.Insert(Key(rule.I32(0), rule.U8(nPair)), nBase);
    }
  }
}

int CRuleTable::BaseOf(int nRuleKey, int nAttribute) const {
  if (m_pTable == nullptr) return 0;
  const int* pBase = m_bases.Find(Key(nRuleKey, nAttribute));
  return pBase != nullptr ? *pBase : 0;
}

int CRuleTable::BaseByScan(int nRuleKey, int nAttribute) const {
  if (m_pTable == nullptr) return 0;
  const CByteReader rule(m_pTable->Find(nRuleKey, 4), static_cast<std::size_t>(std::max(m_pTable->GetRowSize(), 0)));
  if (rule.Size() == 0) return 0;
  for (int j = 0; j < kPairCount; ++j) {
    const std::size_t nPair = kPairs + kPairSize * static_cast<std::size_t>(j);
    if (rule.U8(nPair) == nAttribute && rule.U16(nPair + kPairBase) > 0) return rule.U16(nPair + kPairBase);
  }
  return 0;
}

/*
 * Looks up one level's experience factor in a table row, with 1 as the neutral answer.
 */
#include "instances/events/common/LevelXpFactor.h"

#include <cstddef>

#include "framework/ByteReader.h"

namespace {
constexpr int kFactorTable = 73;
constexpr int kFactorRow = 3242;
constexpr std::size_t kFactorAtLevels = 4;
}  // namespace

int LevelXpFactor(IResourceMgr* pTables, int nLevel) {
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kFactorTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(kFactorRow, 4) : nullptr;
  // Negative levels are refused before the cast below would make them huge offsets.
  if (pRow == nullptr || nLevel < 0 || pTable->GetRowSize() <= 0) return 1;
  // Only the entries the row holds: a level beyond them has no factor.
  const CByteReader row(pRow, static_cast<std::size_t>(pTable->GetRowSize()));
  // Level 10 is read at 4 + 40 = byte 44, and the row must reach byte 47.
  const std::size_t nAt = kFactorAtLevels + 4 * static_cast<std::size_t>(nLevel);
  return row.Has(nAt, 4) ? row.I32(nAt) : 1;
}

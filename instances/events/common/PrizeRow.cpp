/*
 * Reads a prize row into a list, either as whole entries or as bare item ids, the second built on
 * the first.
 */
#include "instances/events/common/PrizeRow.h"

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"

namespace {
constexpr int kPrizeTable = 78;
constexpr std::size_t kAtEntries = 5, kEntrySize = 5, kEntries = 32;
}  // namespace

std::vector<stPrizeEntry> ReadPrizeRow(IResourceMgr* pTables, int nRowKey) {
  std::vector<stPrizeEntry> entries;
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kPrizeTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(nRowKey, 4) : nullptr;
  if (pRow == nullptr || pTable->GetRowSize() <= 0) return entries;
  const CByteReader row(pRow, static_cast<std::size_t>(pTable->GetRowSize()));
  for (std::size_t k = 0; k < kEntries; ++k) {
    // Entry 2 starts at 5 + 10 = byte 15, with its count at byte 19.
    const std::size_t nAt = kAtEntries + kEntrySize * k;
    // A shorter row ends the list early: 20 bytes hold three whole entries, and a partial one is
    // dropped.
    if (!row.Has(nAt, kEntrySize)) break;
    entries.push_back({row.I32(nAt), row.U8(nAt + 4)});
  }
  return entries;
}

std::vector<int> ReadPrizeIds(IResourceMgr* pTables, int nRowKey) {
  std::vector<int> ids;
  for (const stPrizeEntry& entry : ReadPrizeRow(pTables, nRowKey)) {
    if (entry.nItemId != 0) ids.push_back(entry.nItemId);
  }
  return ids;
}

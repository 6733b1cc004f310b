#include "equipment/common/GemRecords.h"

#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;
}  // namespace

bool IsGem(IItemInstance* pItem) { return pItem != nullptr && pItem->GetKind() == kItemKindGem; }

int GemLevel(IItemInstance* pItem) { return IsGem(pItem) ? ItemRecord(pItem).I16(gem_record::kLevel) : 0; }

CByteReader GemLevelRow(IResourceMgr* pResourceMgr, int nLevel) {
  IRecordTable* pTable = pResourceMgr != nullptr ? pResourceMgr->GetTable(gem_level::kTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(nLevel, static_cast<int>(gem_level::kKeyWidth)) : nullptr;
  if (pRow == nullptr) return {};
  const int nRowSize = pTable->GetRowSize();
  return CByteReader(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0);
}

int GemLevelCost(IResourceMgr* pResourceMgr, int nLevel, std::size_t nField) {
  return GemLevelRow(pResourceMgr, nLevel).I32(nField);
}

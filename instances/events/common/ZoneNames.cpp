/*
 * Scans the zone table from the start for a world and zone pair and copies both names out, so the
 * result does not depend on the table afterwards.
 */
#include "instances/events/common/ZoneNames.h"

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"

namespace {
constexpr int kZoneTable = 89;
// The zone name follows the world name directly: 2 + 16 = 18.
constexpr std::size_t kAtWorldName = 2, kAtZoneName = 18, kWorldWidth = 16, kZoneWidth = 64;
}  // namespace

stZoneNames FindZoneNames(IResourceMgr* pTables, int nWorld, int nZone) {
  stZoneNames names;
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kZoneTable) : nullptr;
  if (pTable == nullptr) return names;
  const int nRowSize = pTable->GetRowSize();
  if (nRowSize <= 0) return names;
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) continue;
    const CByteReader row(pRow, static_cast<std::size_t>(nRowSize));
    // The ids are single bytes in the row, so an argument outside 0 to 255 matches nothing.
    if (row.U8(0) != nWorld || row.U8(1) != nZone) continue;
    names.bFound = true;
    names.strWorld = row.TextString(kAtWorldName, kWorldWidth);
    names.strZone = row.TextString(kAtZoneName, kZoneWidth);
    return names;
  }
  return names;
}

/*
 * Maps item ids to effects and their running handles, where any handle of 0 or more counts as
 * started and is stopped by StopAll.
 */
#include "items/effects/ItemEffectTable.h"

#include "framework/Helpers.h"
#include "items/records/RecordRows.h"
#include "host/world/Effects.h"
#include "protocol/items/Records.h"

namespace fx = item_records::item_effect;

void CItemEffectTable::Load(IRecordLoader* pLoader, const char* szFile) {
  if (pLoader == nullptr || szFile == nullptr) return;
  IRecordTable* pTable = pLoader->LoadTable(szFile);
  if (pTable == nullptr) return;
  ForEachRow(pTable, [this](const void*, const CByteReader& r) {
    // Loading again resets the handle to -1, so effects still running must be stopped first or
    // their handles are lost.
    m_entries[r.I32(fx::kItemId)] = stItemEffect{r.I32(fx::kEffect), -1};
  });
  pLoader->FreeTable(szFile);
}

stItemEffect* CItemEffectTable::Find(int nItemId) {
  auto it = m_entries.find(nItemId);
  return it == m_entries.end() ? nullptr : &it->second;
}

void CItemEffectTable::StopAll(IEffectMgr* pEffects) {
  if (pEffects == nullptr) return;
  for (auto& entry : m_entries) {
    if (entry.second.nHandle >= 0) {
      pEffects->Stop(entry.second.nHandle);
      entry.second.nHandle = -1;
    }
  }
}

std::string ItemEffectFile(int nEffect) {
  char szName[32];
  // Effect 1200345 gives "TX12_00345.eff".
  SafeSprintf(szName, sizeof szName, "TX%02d_%05d.eff", nEffect / 100000, nEffect % 100000);
  return szName;
}

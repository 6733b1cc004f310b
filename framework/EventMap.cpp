/*
 * Registers and removes a module's event rows at the event manager, and runs the handlers that
 * match an event. Both registration calls share WalkEventMaps, so they visit the same rows, the
 * class's own map before its bases.
 */
#include "framework/EventMap.h"

namespace {
// Base-map links are static; a cycle would be a programming error, so the
// walk is bounded instead of trusting it.
constexpr int kMaxMapDepth = 16;

template <class Fn>
int WalkEventMaps(const stEventMap* pMap, Fn&& fnRow) {
  for (int nDepth = 0; pMap != nullptr && nDepth < kMaxMapDepth; ++nDepth) {
    // A map without rows is skipped, but its base link is still followed.
    if (pMap->pEntries != nullptr) {
      for (const stEventMapEntry* pRow = pMap->pEntries; pRow->pfnHandler != nullptr; ++pRow) fnRow(*pRow);
    }
    pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr;
  }
  return 0;
}
}  // namespace

int SubscribeEventMap(const stEventMap* pMap, IEventListener* pListener, IEventMgr* pMgr, int nModuleId) {
  if (pListener == nullptr || pMgr == nullptr) return -1;
  return WalkEventMaps(pMap, [&](const stEventMapEntry& row) {
    pMgr->AddListener(row.nClass, row.nId, nModuleId, pListener);
  });
}

int UnsubscribeEventMap(const stEventMap* pMap, IEventListener* pListener, IEventMgr* pMgr, int nModuleId) {
  if (pListener == nullptr || pMgr == nullptr) return -1;
  return WalkEventMaps(pMap, [&](const stEventMapEntry& row) {
    // Removal passes the module id instead of the listener, so nModuleId must be the one used to
    // subscribe.
    pMgr->RemoveListener(row.nClass, row.nId, nModuleId);
  });
}

int WalkEventMap(const stEventMap* pMap, IEventListener* pSelf, stEvent* pEvent) {
  if (pMap == nullptr || pMap->pEntries == nullptr || pEvent == nullptr) return 0;
  int nResult = 0;
  for (const stEventMapEntry* pRow = pMap->pEntries; pRow->pfnHandler != nullptr; ++pRow) {
    if (pRow->nClass != 0 && pRow->nClass != pEvent->nClass) continue;
    if (pRow->nId != 0 && pRow->nId != pEvent->nId) continue;
    nResult = pRow->pfnHandler(pSelf, pEvent);
    // Other results let later matching rows run and replace nResult: 3 followed by 0 returns 0.
    if (nResult == 1 || nResult == 2) break;
  }
  return nResult;
}

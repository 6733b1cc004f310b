/*
 * Searches the bag for a charm by sub-type and group, then wraps the cell as a position to send.
 */
#include "equipment/common/CharmSearch.h"

#include "contracts/Itemwise.h"

namespace {
constexpr int kAnyClass = 0;
constexpr int kBound = 0, kUnbound = 1;
}  // namespace

int FindCharmCell(IItemwise* pItemwise, int nSubType, int nGroup, CharmChoice choice) {
  // Sub-type 0 means no charm is looked for.
  if (pItemwise == nullptr || nSubType == 0) return -1;
  if (choice == CharmChoice::BoundFirst) {
    const int nCell = pItemwise->FindItemIndex(equip::kContainerBag, kAnyClass, nSubType, kBound, nGroup);
    // Cell 0 is a valid find, so only negative results go on to the unbound search.
    if (nCell >= 0) return nCell;
  }
  return pItemwise->FindItemIndex(equip::kContainerBag, kAnyClass, nSubType, kUnbound, nGroup);
}

stItemPos FindCharm(IItemwise* pItemwise, int nSubType, int nGroup, CharmChoice choice, int nCount) {
  const int nCell = FindCharmCell(pItemwise, nSubType, nGroup, choice);
  return nCell >= 0 ? MakeBagPos(nCell, nCount) : stItemPos{};
}

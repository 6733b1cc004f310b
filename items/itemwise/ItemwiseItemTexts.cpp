// Fashion attributes, socket gems, item texts and the level-range checks.
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"

bool CItemwise::IsPlayerLevelInRange(int nMin, int nMax) {
  IActor* pPlayer = MainActor();
  if (pPlayer == nullptr) return false;
  const int nLevel = pPlayer->GetAttribute(103);
  if (nMin > 0 && nLevel < nMin) return false;
  return !(nMax > 0 && nLevel > nMax);
}

// Not built yet: no item text, no special equipment, the first row's
// maximum.
const char* CItemwise::BuildItemText(int, int, int, bool) { return ""; }
const char* CItemwise::BuildItemTextFromData(const stItemData*) { return nullptr; }
bool CItemwise::IsSocketedSpecialEquip(IItemInstance*) { return false; }
int CItemwise::GetFashionAttrMaxValue(int) { return 120; }

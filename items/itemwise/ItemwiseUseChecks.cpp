// The use checks: the skill condition, the per-item rules, the behaviour
// states, expiry and the table texts of the checks (not built yet: every
// check passes, nothing expires).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseUseState.h"

bool CItemwise::CheckUseCondition(int, bool, int* pReminder, int) {
  if (pReminder != nullptr) *pReminder = 0;
  return true;
}
bool CItemwise::CheckItemUsable(IItem*, bool) { return true; }
bool CItemwise::CheckUseState(IItem*) { return true; }
bool CItemwise::IsItemExpired(IItemInstance*, bool) { return false; }
bool CItemwise::MarkExpiredCell(int, int, bool) { return false; }
char* CItemwise::GetTable3Text(char* pBuf, int nSize, int) {
  if (pBuf != nullptr && nSize > 0) pBuf[0] = 0;
  return pBuf;
}

// The item-logic module's access to the cool-down manager and the
// shortcut-layout manager of the same deliverable (those modules do not
// offer their interfaces yet: none is found).
#include "items/itemwise/Itemwise.h"

ICoolDownMgr2* CItemwise::GetCoolDownMgr() { return nullptr; }
IShortCutMgr* CItemwise::GetShortcutMgr() { return nullptr; }

void CItemwise::SetCoolDownEnabled(bool bEnabled) {
  if (ICoolDownMgr2* pCoolDowns = GetCoolDownMgr()) pCoolDowns->SetEnabled(bEnabled ? 1 : 0);
}

// The item-logic module's access to the cool-down manager and the
// shortcut-layout manager of the same deliverable: their singletons.
#include "items/cooldown/CoolDownMgr2.h"
#include "items/itemwise/Itemwise.h"
#include "items/shortcut/ShortcutMgr.h"

ICoolDownMgr2* CItemwise::GetCoolDownMgr() { return CCoolDownMgr2::GetSingleton(); }
IShortCutMgr* CItemwise::GetShortcutMgr() { return CShortcutMgr::GetSingleton(); }

void CItemwise::SetCoolDownEnabled(bool bEnabled) {
  if (ICoolDownMgr2* pCoolDowns = GetCoolDownMgr()) pCoolDowns->SetEnabled(bEnabled ? 1 : 0);
}

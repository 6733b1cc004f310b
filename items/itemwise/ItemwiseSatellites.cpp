// The item-logic module's access to the cool-down manager, the
// shortcut-layout manager and the new-item bar of the same deliverable:
// their singletons.
#include "items/cooldown/CoolDownMgr2.h"
#include "items/itemwise/Itemwise.h"
#include "items/newarrival/NewArrivalBarLogic.h"
#include "items/shortcut/ShortcutMgr.h"

ICoolDownMgr2* CItemwise::GetCoolDownMgr() { return CCoolDownMgr2::GetSingleton(); }
IShortCutMgr* CItemwise::GetShortcutMgr() { return CShortcutMgr::GetSingleton(); }

void CItemwise::SetCoolDownEnabled(bool bEnabled) {
  if (ICoolDownMgr2* pCoolDowns = GetCoolDownMgr()) pCoolDowns->SetEnabled(bEnabled ? 1 : 0);
}

// The bar copies the view; it stays the caller's.
void CItemwise::OfferOnNewItemBar(IItemInstance* pView) {
  if (CNewArrivalBarLogic* pBar = CNewArrivalBarLogic::GetSingleton()) pBar->PutOnBar(pView);
}

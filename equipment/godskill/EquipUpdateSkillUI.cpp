// The god-skill dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/CellCallbacks.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/godskill/EquipUpdateSkill.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"

namespace {
constexpr int kItemTypeConsumable = 1;
constexpr int kFieldShort = 11;
constexpr int kColourShort = -65536, kColourPlain = -1;
}  // namespace

// Needs m_host.pGameUI to be set already, as it is used here without a test. Everything is
// registered under GetId().
void CEquipUpdateSkill::RegisterUI() {
  m_host.pGameUI->RegisterScriptFunc("UpdateSkillEquipRequest", &lua_EquipRequest, GetId());
  m_host.pGameUI->RegisterScriptFunc("UpdateSkillClearEquip", &lua_ClearEquip, GetId());
  m_host.pGameUI->RegisterScriptFunc("UpdateSkillGetMaterialCost", &lua_Nothing, GetId());
  m_host.pGameUI->RegisterScriptFunc("UpdateSkillStopDoing", &lua_Nothing, GetId());
  m_host.pGameUI->RegisterScriptFunc("UpdateSkillClearUI", &lua_ClearUI, GetId());
  // The first three callbacks are tied to container 122. Drops and clicks are registered with 0
  // instead, so OnDrop tests the destination itself and PutEquip judges the source.
  const stCellCallbackRow callbacks[] = {
      {UICB_HOVER, &OnHover, kDialog}, {UICB_TOOLTIP, &OnTooltip, kDialog}, {UICB_DRAW_CELL, &OnDrawCell, kDialog},
      {UICB_DROP, &OnDrop, 0},         {UICB_CELL_USE, &OnClick, 0},
  };
  RegisterCellCallbacks(m_host.pGameUI, GetId(), callbacks);
}

int CEquipUpdateSkill::lua_EquipRequest(lua_State* L) {
  CEquipUpdateSkill* pSelf = GetSingleton();
  // The request needs its number, an equipment and the costs shown for it.
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1 || !lua_isnumber(L, 1)) return 0;
  if (pSelf->m_skillRow.Size() == 0 || pSelf->PlacedEquip() == nullptr) return 0;
  // The check runs directly before the send, so a false result means no request leaves. The
  // script's number goes on as the argument of the upgrade.
  if (pSelf->CheckGodSkillUpgrade()) pSelf->SendGodSkillUpgrade(IntArg(L, 1));
  return 0;
}

int CEquipUpdateSkill::lua_ClearEquip(lua_State*) {
  if (CEquipUpdateSkill* pSelf = GetSingleton()) pSelf->ClearUpdateSkillEquip();
  return 0;
}

// Pushes no result, so a script that reads one from either of the two names bound to it gets nil.
int CEquipUpdateSkill::lua_Nothing(lua_State*) { return 0; }

int CEquipUpdateSkill::lua_ClearUI(lua_State*) {
  if (CEquipUpdateSkill* pSelf = GetSingleton()) pSelf->Close();
  return 0;
}

int CEquipUpdateSkill::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (GetSingleton() == nullptr || pRecord == nullptr) return 0;
  RequestCellTips(static_cast<stHoverRecord*>(pRecord));
  return 1;
}

int CEquipUpdateSkill::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipUpdateSkill* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  IItemContainer* pDialog = pSelf->Dialog();
  IItemInstance* pItem = pDialog != nullptr ? pDialog->GetItem(pTip->nIndex) : nullptr;
  // An empty cell, or an item without a view, leaves the tooltip text as it was, yet the callback
  // still returns 1.
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) CopyTooltipText(pTip, pView->BuildTip(nullptr, false, 0));
  return 1;
}

int CEquipUpdateSkill::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipUpdateSkill* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  // This storage has to stay in scope as long as pCell is read, since ReadDrawnCell may hand back
  // a pointer to it.
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  IItemContainer* pDialog = pSelf->Dialog();
  IItemInstance* pItem = pDialog != nullptr ? pDialog->GetItem(pCell->nIndex) : nullptr;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView == nullptr) return 0;
  pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  // Only consumables in cells 1 to 5 get a number. The equipment in cell 0 is drawn without one.
  if (pCell->nIndex >= kCellFirstMaterial && pCell->nIndex < kCellCount && pItem->GetKind() == kItemTypeConsumable &&
      pSelf->m_host.pItemwise != nullptr) {
    // The number drawn is the amount the upgrade needs, not the size of the stack in the cell. An
    // id that is no material of the current row gives 0.
    const int nNeed = pSelf->MaterialNeed(pItem->GetId());
    pSelf->m_host.pItemwise->DrawStackCount(pCell, static_cast<unsigned>(nNeed > 0 ? nNeed : 0),
                                       pItem->GetField(kFieldShort) != 0 ? kColourShort : kColourPlain, false);
  }
  return 1;
}

int CEquipUpdateSkill::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipUpdateSkill* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  // Only a drop on cell 0 of the dialog is taken up. One on a material cell returns 0, because
  // LockMaterialCells and its callers fill those.
  if (pDrop->nDstContainer != kDialog || pDrop->nDstIndex != kCellEquip) return 0;
  return pSelf->PutEquip(pDrop->nSrcContainer, pDrop->nSrcIndex, true);
}

int CEquipUpdateSkill::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipUpdateSkill* pSelf = GetSingleton();
  // Unlike a drop, a click names no destination, so the open dialog is what marks it as meant for
  // this module. With the dialog closed it returns 0.
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->IsUpdateSkillDlgOpen() || pSelf->Dialog() == nullptr) return 0;
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  return pSelf->PutEquip(pClick->nContainer, pClick->nIndex, false);
}

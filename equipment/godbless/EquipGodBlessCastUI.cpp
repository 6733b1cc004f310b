// The bless-cast dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <cstring>

#include "contracts/Itemwise.h"
#include "equipment/common/ToolUI.h"
#include "equipment/godbless/EquipGodBlessCast.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"

namespace {
// Callbacks registered for an element (or for every element with 0).
struct stCallbackRow {
  int nKind;
  UICallback pfn;
  int nElement;
};
}  // namespace

void CEquipGodBlessCast::RegisterUI() {
  const stCallbackRow callbacks[] = {
      {UICB_TOOLTIP, &OnTooltip, kElementCell},
      {UICB_DRAW_CELL, &OnDrawCell, kElementCell},
      {UICB_HOVER, &OnHover, kElementCell},
      {UICB_CELL_USE, &OnCellClick, kElementCell},
      {UICB_CELL_USE, &OnBagClick, equip::kElementBag},
  };
  for (const stCallbackRow& row : callbacks) {
    m_pGameUI->RegisterCallback(row.nKind, row.pfn, GetId(), row.nElement, 0, 0, 0);
  }
  m_pGameUI->RegisterScriptFunc("lua_EquipGodBlessCast_OpenUI", &lua_OpenUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_EquipGodBlessCast_CloseUI", &lua_CloseUI, GetId());
}

int CEquipGodBlessCast::lua_OpenUI(lua_State*) {
  if (CEquipGodBlessCast* pSelf = GetSingleton()) pSelf->m_bDlgOpen = true;
  return 0;
}

int CEquipGodBlessCast::lua_CloseUI(lua_State*) {
  CEquipGodBlessCast* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  pSelf->m_bDlgOpen = false;
  pSelf->m_nCharmMode = kModeUnchosen;
  // The shown texts and the effect stay; what belonged to the equipment goes.
  pSelf->ReleaseEquipRef();
  pSelf->ForgetPlacement();
  return 0;
}

int CEquipGodBlessCast::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipGodBlessCast* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pTip->nContainer != kElementCell) return 0;
  IItem* pView = pSelf->m_pEquipRef != nullptr ? pSelf->m_pEquipRef->GetView() : nullptr;
  const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
  if (szTip != nullptr) {
    std::strncpy(pTip->szText, szTip, kTooltipTextSize - 1);
    pTip->szText[kTooltipTextSize - 1] = 0;
  }
  return 1;
}

int CEquipGodBlessCast::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipGodBlessCast* pSelf = GetSingleton();
  // An item cell's drawing record (its owner number is the element).
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || pCell->nContainer != kElementCell || pSelf->m_pEquipRef == nullptr) return 0;
  IItem* pView = pSelf->m_pEquipRef->GetView();
  if (pView == nullptr) return 0;
  pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  pSelf->StepEffect(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight);
  return 1;
}

int CEquipGodBlessCast::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover->nContainer != kElementCell) return 0;
  pHover->bCanPickUp = 1;
  pHover->bShowTip = 1;
  pHover->bElementTip = 1;
  return 1;
}

int CEquipGodBlessCast::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipGodBlessCast* pSelf = GetSingleton();
  if (pSelf != nullptr && pSelf->m_bDlgOpen) pSelf->ClearDialog();
  return 0;
}

int CEquipGodBlessCast::OnBagClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipGodBlessCast* pSelf = GetSingleton();
  auto* pClick = static_cast<stCellRef*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pClick->nContainer != equip::kElementBag) return 0;
  if (pSelf->TestEquip(pClick->nIndex)) pSelf->SelectEquip(pClick->nIndex);
  return 1;
}

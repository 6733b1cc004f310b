// The transfer dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include "contracts/Itemwise.h"
#include "equipment/attrmerge/EquipAttrMerge.h"
#include "equipment/common/CellCallbacks.h"
#include "equipment/common/ToolUI.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Messages.h"

// UICB_CELL_USE is registered twice, and the container tells the two apart: a click in the dialog
// empties it, a click in the bag places an item.
void CEquipAttrMerge::RegisterUI() {
  const stCellCallbackRow callbacks[] = {
      {UICB_TOOLTIP, &OnTooltip, kElementDialog},  {UICB_DRAW_CELL, &OnDrawCell, kElementDialog},
      {UICB_HOVER, &OnHover, kElementDialog},      {UICB_CELL_USE, &OnCellClick, kElementDialog},
      {UICB_CELL_USE, &OnBagClick, equip::kElementBag},
  };
  RegisterCellCallbacks(m_pGameUI, GetId(), callbacks);
  m_pGameUI->RegisterScriptFunc("lua_EquipAttrMerge_OpenUI", &lua_OpenUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_EquipAttrMerge_CloseUI", &lua_CloseUI, GetId());
}

int CEquipAttrMerge::lua_OpenUI(lua_State*) {
  CEquipAttrMerge* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // From here on drops, clicks and tooltips are served; the handlers for them test this flag.
  pSelf->m_bDlgOpen = true;
  pSelf->UpdateMergeButton();
  return 0;
}

int CEquipAttrMerge::lua_CloseUI(lua_State*) {
  CEquipAttrMerge* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // Closing empties the cells but does not cancel a transfer already sent. OnMergeReply sees the
  // cleared flag and then only reports an error, if there is one.
  pSelf->m_bDlgOpen = false;
  pSelf->EmptyDialog();
  return 0;
}

int CEquipAttrMerge::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipAttrMerge* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // Returns 0 for records of other containers, and 1 for this dialog's cells even when they are
  // empty.
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pTip->nContainer != kElementDialog) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pTip->nIndex);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr) CopyTooltipText(pTip, pView->BuildTip(nullptr, false, 0));
  return 1;
}

int CEquipAttrMerge::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipAttrMerge* pSelf = GetSingleton();
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || pCell->nContainer != kElementDialog) return 0;
  if (pCell->nIndex >= 0 && pCell->nIndex < kCellCount) {
    IItemInstance* pItem = pSelf->m_cells.Item(pCell->nIndex);
    if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
    // Stepped for empty cells as well: OnMergeReply releases cells 0 and 1 right after it starts
    // the effect, so it could not be seen there if only filled cells were stepped.
    pSelf->m_effect.Step(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight);
  }
  return 1;
}

int CEquipAttrMerge::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover->nContainer != kElementDialog) return 0;
  // The preview shows no tip of its own.
  RequestCellTips(pHover, pHover->nIndex != kCellPreview);
  return 1;
}

int CEquipAttrMerge::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipAttrMerge* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->m_bDlgOpen) return 0;
  if (static_cast<const stCellRef*>(pRecord)->nContainer != kElementDialog) return 0;
  // A click on any one cell empties all three, unlike dragging an item out, which goes through
  // EmptyCell. UpdateMergeButton then disables the button and blanks the cost.
  pSelf->m_cells.ReleaseAll();
  pSelf->UpdateMergeButton();
  return 0;
}

int CEquipAttrMerge::OnBagClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipAttrMerge* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->m_bDlgOpen) return 0;
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (pClick->nContainer != equip::kElementBag) return 0;
  // With -1 the transfer table chooses the cell. The click counts as handled even when the item is
  // refused.
  pSelf->PlaceEquip(-1, pClick->nIndex);
  return 1;
}

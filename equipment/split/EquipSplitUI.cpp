// The splitting dialogs' script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <cstring>
#include <utility>

#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/split/EquipSplit.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"

namespace {
// The four elements of both dialogs; RegisterUI binds the same tooltip, draw, hover and use
// callbacks to each of them.
constexpr int kElements[] = {CEquipSplit::kElementRefineEquip, CEquipSplit::kElementRefineYield,
                             CEquipSplit::kElementMaterialEquip, CEquipSplit::kElementMaterialYield};

// The kind reaches the script functions as a plain integer, so they test it here before using it
// to pick a dialog or its placed equipment.
bool IsKind(int nKind) { return nKind == CEquipSplit::KIND_REFINE || nKind == CEquipSplit::KIND_MATERIAL; }
}  // namespace

// Uses m_pGameUI without a test, so the caller must have found it first. The nested loops make 16
// registrations, four callback kinds times four elements.
void CEquipSplit::RegisterUI() {
  const std::pair<int, UICallback> kinds[] = {
      {UICB_TOOLTIP, &OnTooltip}, {UICB_DRAW_CELL, &OnDraw}, {UICB_HOVER, &OnHover}, {UICB_CELL_USE, &OnClick}};
  for (const auto& kind : kinds) {
    for (const int nElement : kElements) m_pGameUI->RegisterCallback(kind.first, kind.second, GetId(), nElement, 0, 0, 0);
  }
  // The bag shares OnClick with the dialog cells, which is why OnClick has to look at the
  // container before it acts.
  m_pGameUI->RegisterCallback(UICB_CELL_USE, &OnClick, GetId(), equip::kElementBag, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc("lua_EquipSplit_OpenUI", &lua_OpenUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_EquipSplit_CloseUI", &lua_CloseUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_EquipSplit_GetEquipCardNum", &lua_GetEquipCardNum, GetId());
}

int CEquipSplit::lua_OpenUI(lua_State* L) {
  CEquipSplit* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  const int nKind = IntArg(L, 1);
  if (!IsKind(nKind)) return 0;
  p->m_bDlgOpen = true;
  p->m_nDlgKind = nKind;
  // Opening starts unconfirmed, so a confirm state left from an earlier opening of this kind does
  // not carry over.
  p->SetSplitConfirm(nKind, false);
  return 0;
}

int CEquipSplit::lua_CloseUI(lua_State* L) {
  CEquipSplit* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  const int nKind = IntArg(L, 1);
  if (!IsKind(nKind)) return 0;
  // m_nDlgKind keeps its value after closing; OnClick tests m_bDlgOpen before it uses the kind.
  p->m_bDlgOpen = false;
  p->ReleaseAll();
  p->SetSplitConfirm(nKind, false);
  return 0;
}

// A missing module or argument returns no value, which the script sees as nil, while an unknown
// kind or an equipment without gems gives the number 0.
int CEquipSplit::lua_GetEquipCardNum(lua_State* L) {
  CEquipSplit* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  const int nKind = IntArg(L, 1);
  int nCards = 0;
  if (IsKind(nKind)) {
    IItemInstance* pEquip = p->PlacedEquip(nKind);
    // The count is the equipment's own byte; more than its entries' room is no count.
    const int nCount = EquipBlock(pEquip).U8(equip_tables::equip_gems::kCount);
    // With room for seven entries, a count byte of 9 yields 7 and a count of 3 stays 3.
    nCards = nCount <= equip_tables::equip_gems::kRoom ? nCount : equip_tables::equip_gems::kRoom;
  }
  lua_pushinteger(L, nCards);
  return 1;
}

int CEquipSplit::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSplit* p = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // GroupOf gives a negative number for elements outside these dialogs; those are answered with 0
  // and left alone.
  const int nGroup = pTip != nullptr ? GroupOf(pTip->nContainer) : -1;
  if (p == nullptr || nGroup < 0) return 0;
  // Cell does no range check of its own, so an index outside 0 to 3 has to stop here. The element
  // is still this module's, hence the answer 1.
  if (pTip->nIndex < 0 || pTip->nIndex >= kCellsPerGroup) return 1;
  IItemInstance* pCell = p->Cell(nGroup, pTip->nIndex);
  IItem* pView = pCell != nullptr ? pCell->GetView() : nullptr;
  const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
  if (szTip != nullptr) {
    // strncpy writes no terminator when the tip fills the space, so the last byte is set by hand.
    std::strncpy(pTip->szText, szTip, kTooltipTextSize - 1);
    pTip->szText[kTooltipTextSize - 1] = 0;
  }
  return 1;
}

int CEquipSplit::OnDraw(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSplit* p = GetSingleton();
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  const int nGroup = pCell != nullptr ? GroupOf(pCell->nContainer) : -1;
  if (p == nullptr || nGroup < 0) return 0;
  // Guards the m_cells lookup as in OnTooltip; a cell that is empty or out of range draws nothing
  // but still counts as handled.
  if (pCell->nIndex >= 0 && pCell->nIndex < kCellsPerGroup) {
    IItemInstance* pItem = p->Cell(nGroup, pCell->nIndex);
    if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  }
  return 1;
}

int CEquipSplit::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (GetSingleton() == nullptr || pHover == nullptr || GroupOf(pHover->nContainer) < 0) return 0;
  pHover->bTipRequest = 1;
  pHover->bElementTip = 1;
  // The yield cells leave bShowTip as it came in; it is raised for the two equipment cells alone.
  if (pHover->nContainer == kElementRefineEquip || pHover->nContainer == kElementMaterialEquip) pHover->bShowTip = 1;
  return 1;
}

int CEquipSplit::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSplit* p = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (p == nullptr || pClick == nullptr) return 0;
  // Dialog cells are tested before the bag: a click there takes the equipment out, without asking
  // whether the dialog is open.
  if (GroupOf(pClick->nContainer) >= 0) {
    p->TakeOut(pClick->nContainer, pClick->nIndex);
    return 1;
  }
  if (pClick->nContainer != equip::kElementBag || !p->m_bDlgOpen) return 0;
  // The order of the tests matters: TakeBagItem runs last, so a missing module leaves the bag item
  // untouched, and placing follows only once the take has succeeded. A refusal still answers 1.
  if (p->m_pItemwise != nullptr && p->m_pRemindSystem != nullptr && p->TakeBagItem(pClick->nIndex, false)) {
    p->PlaceForSplit(equip::kContainerBag, pClick->nIndex, p->m_nDlgKind);
  }
  return 1;
}

// The refine dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <cstring>
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/ConfirmBox.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ToolUI.h"
#include "equipment/refine/EquipRefine.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;

constexpr int kElementAny = 0;
constexpr int kColorNormal = -1;
// The literal is too large for a signed int, so it is written unsigned and cast; the value passed
// on is -65536, while kColorNormal has all bits set.
constexpr int kColorShort = static_cast<int>(0xFFFF0000u);
// Item field that OnDrawCell reads from a stone cell's item; any value but 0 selects kColorShort
// for the count.
constexpr int kFieldShort = 11;

const char* EmptyEquipCellTip() { return MV_TEXT("请放入需要精炼的装备"); }

// Expects the table on top of the stack. The pushed value moves it to -2 and lua_setfield pops the
// value again, so calls can follow one another without the table's position changing.
void SetIntField(lua_State* L, const char* szKey, int nValue) {
  lua_pushinteger(L, nValue);
  lua_setfield(L, -2, szKey);
}
}  // namespace

// Handlers registered with kElementAny get no container or control here, so they sort out foreign
// records themselves, by container, by box id or through OfferItem. OnDrawControl is registered
// once for each control and tells the two apart by the dialog id in the record.
void CEquipRefine::RegisterUI() {
  const stToolCallback callbacks[] = {
      {UICB_HOVER, &OnHover, CDialogCells::kContainer},
      {UICB_TOOLTIP, &OnTooltip, CDialogCells::kContainer},
      {UICB_DRAW_CELL, &OnDrawCell, CDialogCells::kContainer},
      {UICB_DROP, &OnDrop, kElementAny},
      {UICB_CELL_USE, &OnClick, kElementAny},
      {UICB_PICK_UP, &OnHoverCellSet, kElementAny},
      {UICB_DRAG_END, &OnHoverCellClear, kElementAny},
      {UICB_DRAW_DIALOG, &OnDrawControl, kControlMain},
      {UICB_DRAW_DIALOG, &OnDrawControl, kControlSide},
      {UICB_BOX_ANSWER, &OnBoxAnswer, kElementAny},
  };
  const stToolScript scripts[] = {
      {MV_TEXT("lua_EquipRefine_StartRefine"), &lua_Start},
      {MV_TEXT("lua_EquipRefine_ToggleDlg"), &lua_Toggle},
      {MV_TEXT("lua_EquipRefine_ClearDlg"), &lua_Clear},
      {MV_TEXT("lua_EquipRefine_GetMoneyCost"), &lua_GetMoneyCost},
      {MV_TEXT("lua_EquipRefine_IsIdle"), &lua_IsIdle},
      {MV_TEXT("lua_EquipRefine_GetRuleMoney"), &lua_GetRuleMoney},
      {MV_TEXT("lua_EquipRefine_GetEquipValue"), &lua_GetEquipValue},
      {MV_TEXT("lua_EquipRefine_GetRuleValue"), &lua_GetRuleValue},
      {MV_TEXT("lua_EquipRefine_UnlockStones"), &lua_UnlockStones},
      {MV_TEXT("lua_EquipRefine_ResetState"), &lua_ResetState},
      {"lua_Refine_GetSkillDiscountInfo", &lua_GetSkillDiscountInfo},
      {"lua_Refine_GetIsFamilyRefine", &lua_GetIsFamilyRefine},
      {"lua_Refine_UpdateUIStatus", &lua_UpdateUIStatus},
      {"lua_AutoRefine_SetParam", &lua_AutoSetParam},
      {"lua_AutoRefine_ClearParam", &lua_AutoClearParam},
      {"lua_AutoRefine_SetSwitch", &lua_AutoSetSwitch},
      {"lua_AutoRefine_OpenOneCycle", &lua_AutoOpenOneCycle},
      {"lua_AutoRefine_CanDo", &lua_AutoCanDo},
  };
  RegisterToolUI(m_host.pUI, GetId(), callbacks, scripts);
}

// ---- script functions

int CEquipRefine::lua_Start(lua_State*) {
  // This goes through AskSafeLock, not StartRefine, so a script cannot pass over the safe-lock
  // check.
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->AskSafeLock();
  return 0;
}

int CEquipRefine::lua_Toggle(lua_State* L) {
  // lua_tonumber gives 0 for a missing or non-numeric argument, and for a Lua boolean too, so
  // scripts must pass a number: 1 opens, while true would close.
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->SetDialogOpen(lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipRefine::lua_Clear(lua_State*) {
  CEquipRefine* pSelf = GetSingleton();
  // Ignored in every state but idle: from the start of the animation to the end of the blessing,
  // the later steps still work with the cells and the placed equipment.
  if (pSelf != nullptr && pSelf->m_anim.State() == kIdle) pSelf->ClearDialog();
  return 0;
}

int CEquipRefine::lua_GetMoneyCost(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // Two results, in this order: the cost, then 1 for a grade below 13. Without a module both are
  // 0, so the script still receives two numbers.
  lua_pushinteger(L, pSelf != nullptr ? pSelf->MoneyCost() : 0);
  lua_pushinteger(L, pSelf != nullptr && pSelf->m_bGradeBelow13 ? 1 : 0);
  return 2;
}

int CEquipRefine::lua_IsIdle(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // A missing module answers 0, the same as a running animation.
  lua_pushinteger(L, pSelf != nullptr && pSelf->m_anim.State() == kIdle ? 1 : 0);
  return 1;
}

int CEquipRefine::lua_GetRuleMoney(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  const bool bPlaced = pSelf != nullptr && pSelf->PlacedEquip() != nullptr;
  // Rules are keyed by the level to be reached, so equipment at level 4 reads the rule of level 5.
  // This is the table's plain field; lua_GetMoneyCost asks MoneyCost() instead.
  lua_pushinteger(L, bPlaced ? pSelf->Rule(pSelf->RefineLevel() + 1).I32(refine_rule::kMoneyBase) : 0);
  return 1;
}

int CEquipRefine::lua_GetEquipValue(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  lua_pushinteger(L, pSelf != nullptr ? pSelf->RefineLevel() : 0);
  return 1;
}

int CEquipRefine::lua_GetRuleValue(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // The level comes from the script unchecked. A missing argument becomes 0, and FindRule answers
  // anything outside 1 to 16 with an empty reader.
  const int nLevel = static_cast<int>(lua_tointeger(L, 1));
  // The rules of the grades below 13.
  const CByteReader rule = pSelf != nullptr ? refine_rules::FindRule(pSelf->m_pRules, nLevel, 0) : CByteReader();
  lua_pushinteger(L, rule.I16(refine_rule::kScriptValue));
  return 1;
}

int CEquipRefine::lua_UnlockStones(lua_State*) {
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->m_locks.ReleaseAll();
  return 0;
}

int CEquipRefine::lua_ResetState(lua_State*) {
  // Sets idle from whatever state the animation is in, without going through BackToIdle.
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->SetAnimState(kIdle);
  return 0;
}

int CEquipRefine::lua_GetSkillDiscountInfo(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // Outside family mode the single result is nil instead of a table, so the script has to test it
  // before it reads a field.
  if (pSelf == nullptr || pSelf->m_nMode == 0) {
    lua_pushnil(L);
    return 1;
  }
  // The skills are read anew on each call, as is the held amount below, so the table is a snapshot
  // that does not follow later changes.
  const stFamilySkills skills = pSelf->ReadFamilySkills();
  lua_newtable(L);
  SetIntField(L, MV_TEXT("third"), pSelf->ThirdHeld());
  SetIntField(L, MV_TEXT("group"), skills.nGroup);
  SetIntField(L, MV_TEXT("level1"), skills.nLevel1);
  SetIntField(L, MV_TEXT("cost1"), skills.nThirdCost1);
  SetIntField(L, MV_TEXT("flat1"), skills.nFlat1);
  SetIntField(L, MV_TEXT("permille1"), skills.nPerMille1);
  SetIntField(L, MV_TEXT("level2"), skills.nLevel2);
  SetIntField(L, MV_TEXT("cost2"), skills.nThirdCost2);
  SetIntField(L, MV_TEXT("flat2"), skills.nFlat2);
  SetIntField(L, MV_TEXT("permille2"), skills.nPerMille2);
  return 1;
}

int CEquipRefine::lua_GetIsFamilyRefine(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // Passes the mode number itself, not a flag made from it; any value but 0 counts as family mode.
  lua_pushinteger(L, pSelf != nullptr ? pSelf->m_nMode : 0);
  return 1;
}

int CEquipRefine::lua_UpdateUIStatus(lua_State*) {
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->UpdateDialog();
  return 0;
}

// ---- callbacks

int CEquipRefine::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  return AskDialogCellTip(pRecord, pSelf != nullptr && pSelf->m_bDlgOpen) ? 1 : 0;
}

int CEquipRefine::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // A record of another container, or one that comes while the dialog is closed, is answered with
  // 0 and left untouched.
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pTip->nContainer != CDialogCells::kContainer) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pTip->nIndex);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  // An item with a view shows its own tip, and only the empty equipment cell shows the hint. An
  // empty stone cell, or an item without a view, leaves the record's text as it was but still
  // answers 1.
  if (pView != nullptr) {
    CopyCellTip(pTip, pView->BuildTip(nullptr, false, 0), kTooltipTextSize - 1);
  } else if (pItem == nullptr && pTip->nIndex == 0) {
    CopyCellTip(pTip, EmptyEquipCellTip(), kTooltipTextSize - 1);
  }
  return 1;
}

int CEquipRefine::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  // Storage for ReadDrawnCell. The returned pointer may refer to it, so it has to live as long as
  // pCell is used.
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pCell->nContainer != CDialogCells::kContainer) return 0;
  // Drawn before the item so that the item lies on top, and before the empty-cell return so that
  // an empty equipment cell is highlighted too.
  if (pCell->nIndex == pSelf->m_nHoveredCell && pSelf->m_pHighlight != nullptr) {
    pSelf->m_pHighlight->Draw(pCell->x, pCell->y, 0);
  }
  IItemInstance* pItem = pSelf->m_cells.Item(pCell->nIndex);
  if (pItem == nullptr) return 1;
  if (IItem* pView = pItem->GetView()) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  // Cell 0 holds the equipment and gets no count; the cells from 1 on hold stones.
  if (pCell->nIndex >= 1 && pSelf->m_host.pItemwise != nullptr) {
    // The number is what the bag has, not what the refine needs. With 12 ordinary and 5 bound
    // stones it is 17 when bound stones are used and 12 otherwise, and each stone cell shows the
    // same total.
    const int nHeld = pSelf->m_nStonesHeld + (pSelf->m_bUseBound ? pSelf->m_nBoundStonesHeld : 0);
    const int nColor = pItem->GetField(kFieldShort) != 0 ? kColorShort : kColorNormal;
    pSelf->m_host.pItemwise->DrawStackCount(pCell, static_cast<unsigned>(nHeld), nColor, false);
  }
  return 1;
}

int CEquipRefine::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || pDrop->nDstContainer != CDialogCells::kContainer) return 0;
  // Only the equipment cell takes a drop (a worn equipment is told why not).
  if (pDrop->nSrcContainer == equip::kContainerBag && pDrop->nDstIndex != 0) return 1;
  // The result is not used: a drop on the open dialog is answered with 1 whether or not the item
  // was accepted. Drops from containers other than the bag get here for any target cell.
  pSelf->OfferItem(pDrop->nSrcContainer, pDrop->nSrcIndex);
  return 1;
}

int CEquipRefine::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  // A click names only the clicked item's cell, which may have nothing to do with refining.
  // OfferItem's result therefore becomes the answer, and 0 means the click was not the dialog's.
  return pSelf != nullptr && pSelf->OfferItem(pClick->nContainer, pClick->nIndex) ? 1 : 0;
}

int CEquipRefine::OnHoverCellSet(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipRefine* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  // Only the equipment cell highlights.
  if (pSelf != nullptr && pCell != nullptr && pSelf->m_bDlgOpen && pCell->nContainer == CDialogCells::kContainer &&
      pCell->nIndex == 0) {
    // A record for another cell changes nothing here; the highlight goes away only through
    // OnHoverCellClear. The answer is 0 in either case.
    pSelf->m_nHoveredCell = 0;
  }
  return 0;
}

int CEquipRefine::OnHoverCellClear(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipRefine* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  // Unlike the setter, this asks neither for an open dialog nor for cell 0, so the highlight can
  // still be cleared after the dialog has closed.
  if (pSelf != nullptr && pCell != nullptr && pCell->nContainer == CDialogCells::kContainer) {
    pSelf->m_nHoveredCell = -1;
  }
  return 0;
}

int CEquipRefine::OnDrawControl(void* pRecord, EventParam pControl, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRefine* pSelf = GetSingleton();
  const int nControl = GetDialogId(pRecord);
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || (nControl != kControlMain && nControl != kControlSide)) return 0;
  // Drawing also drives the refine: on the main control DrawAnimation handles the animation's
  // steps, and one of them sends the request.
  pSelf->DrawAnimation(nControl, reinterpret_cast<IUIControl*>(pControl));
  return 1;
}

int CEquipRefine::OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipRefine* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  stBoxAnswerRecord answer;
  // Copied into a local record so that nothing is assumed about the alignment of pRecord.
  std::memcpy(&answer, pRecord, sizeof answer);
  // This test has to come before Take, or the answer to another tool's box would use up the
  // pending equipment.
  if (answer.nBoxId != equip::kBoxRefine) return 0;
  int nContainer = -1, nIndex = -1;
  // Taken before the answer is looked at, so a refusal goes through Take as well and not only an
  // acceptance.
  const bool bPending = pSelf->m_pending.Take(&nContainer, &nIndex);
  // The bag may have changed while the box was up: the equipment is tested
  // again before it is placed.
  if (bPending && IsBoxAccepted(pRecord, equip::kBoxRefine) && pSelf->m_bDlgOpen &&
      pSelf->TestEquip(nIndex, true)) {
    // TestEquip was called with bConfirmed true, as the player has just agreed; with false, a
    // non-repairable equipment would bring up the same box again.
    pSelf->PlaceEquip(nIndex);
  }
  return 1;
}

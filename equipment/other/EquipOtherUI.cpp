// The other tools' script functions and UI callbacks. They reach the module
// through its singleton and do nothing while there is none.
#include <lua.hpp>

#include <iterator>

#include "equipment/common/ScriptArgs.h"
#include "equipment/other/EquipOther.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"

namespace {
constexpr int kKeyLeaveWare = 18;
}  // namespace

// Uses m_pGameUI without testing it, so it may run only once that pointer is set.
void CEquipOther::RegisterUI() {
  struct stCallbackRow {
    int nKind;
    UICallback pfn;
  };
  // The key callback takes the host's key-down record (kind 33 is the box
  // answer in this host).
  const stCallbackRow callbacks[] = {
      {UICB_KEY_DOWN, &OnKey},          {UICB_CELL_CLICK, &OnCellAction}, {UICB_CURSOR_QUERY, &OnCancel},
      {UICB_VALUE_PAIR, &OnValuePair},  {UICB_CELL_USE, &OnClick},        {UICB_CANCEL, &OnCancelMode},
  };
  for (const stCallbackRow& row : callbacks) m_pGameUI->RegisterCallback(row.nKind, row.pfn, GetId(), 0, 0, 0, 0);
  struct stScriptRow {
    const char* szName;
    ScriptFunc pfn;
  };
  const stScriptRow functions[] = {
      {MV_TEXT("lua_EquipOther_SwitchWareMode"), &lua_SwitchWareMode},
      {MV_TEXT("lua_EquipOther_ConfirmSplit"), &lua_ConfirmSplit},
      {MV_TEXT("lua_EquipOther_CheckWarePrice"), &lua_CheckWarePrice},
      {MV_TEXT("lua_EquipOther_OpenTool"), &lua_OpenTool},
      {MV_TEXT("lua_EquipOther_WornBonus"), &lua_WornBonus},
      {MV_TEXT("lua_EquipOther_HoldWareCursor"), &lua_HoldWareCursor},
  };
  for (const stScriptRow& row : functions) m_pGameUI->RegisterScriptFunc(row.szName, row.pfn, GetId());
}

// Hands the script 1 or 0 from SetWareMode. Without a module or an argument it returns no value at
// all, which Lua reads as nil.
int CEquipOther::lua_SwitchWareMode(lua_State* L) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgs(L, 1)) return 0;
  lua_pushnumber(L, pSelf->SetWareMode(IntArg(L, 1) != 0) ? 1 : 0);
  return 1;
}

int CEquipOther::lua_ConfirmSplit(lua_State*) {
  if (CEquipOther* pSelf = GetSingleton()) pSelf->ConfirmSplit();
  return 0;
}

int CEquipOther::lua_CheckWarePrice(lua_State* L) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgs(L, 1)) pSelf->CheckWarePrice(IntArg(L, 1));
  return 0;
}

int CEquipOther::lua_OpenTool(lua_State* L) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgs(L, 1)) return 0;
  // The script's number is the index into this table, so the order of the rows is fixed by the
  // script: 1 opens GodSkill, 7 opens Refine. Numbers 4 and 5 reach OpenTool as None, while 0,
  // negatives and 10 or more stop at the range check.
  static const stToolChoice kByNumber[] = {
      {Tool::None, 0},     {Tool::GodSkill, 0}, {Tool::Beset, 0},      {Tool::Compose, 0},     {Tool::None, 0},
      {Tool::None, 0},     {Tool::Decompose, 0}, {Tool::Refine, 0},    {Tool::XianliWash, 0},  {Tool::XianliStack, 0},
  };
  const int n = IntArg(L, 1);
  if (n >= 1 && n < static_cast<int>(std::size(kByNumber))) pSelf->OpenTool(kByNumber[n]);
  return 0;
}

// Takes no arguments, so L is tested here directly. The script receives two values in push order:
// the text, then the lowest refine level.
int CEquipOther::lua_WornBonus(lua_State* L) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  // The bonus rows are never loaded, so the text stays empty.
  lua_pushstring(L, "");
  lua_pushnumber(L, pSelf->LowestWornRefine());
  return 2;
}

// Sets just the hold flag and leaves the mode alone. OnCancel reads the flag, and there it counts
// only while ware mode is on.
int CEquipOther::lua_HoldWareCursor(lua_State* L) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgs(L, 1)) pSelf->m_bWareHold = IntArg(L, 1) != 0;
  return 0;
}

int CEquipOther::OnKey(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  const auto* pKey = static_cast<const stKeyRecord*>(pRecord);
  if (pSelf != nullptr && pKey != nullptr && pKey->nKey == kKeyLeaveWare) pSelf->SetWareMode(false);
  return 0;
}

int CEquipOther::OnCellAction(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  // Outside ware mode, or for a negative container or index, 0 leaves the click to the host.
  if (pSelf == nullptr || pCell == nullptr || !pSelf->m_bWareMode || pCell->nContainer < 0 || pCell->nIndex < 0) {
    return 0;
  }
  // In ware mode every click is the mode's, so the host's own action never runs.
  if (pSelf->m_pItemwise != nullptr) pSelf->WareClick(pCell->nContainer, pCell->nIndex);
  return 1;
}

// Skill mode is asked first, so its cursor wins if ware mode is on as well. With neither mode on,
// the result is 0 and the record stays untouched.
int CEquipOther::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  auto* pOut = static_cast<unsigned char*>(pRecord);
  const char* szCursor = nullptr;
  if (pSelf->IsEquipSkillMode()) {
    szCursor = CEquipSkill::CursorName(pSelf->m_pEquipSkill->GetMode());
  } else if (pSelf->m_bWareMode && pSelf->m_bWareHold) {
    // A held ware cursor is claimed with 1, but the record is not written and no cursor is set.
    return 1;
  } else if (pSelf->m_bWareMode) {
    szCursor = pSelf->WareCursorName();
  } else {
    return 0;
  }
  if (pOut == nullptr) return 1;
  *pOut = 1;
  if (pSelf->m_pGameUI != nullptr && szCursor != nullptr) pSelf->m_pGameUI->SetCursorAfterCancel(szCursor);
  return 1;
}

int CEquipOther::OnValuePair(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  const auto* pPair = static_cast<const stValuePairRecord*>(pRecord);
  if (pSelf == nullptr || pPair == nullptr) return 0;
  // Kind 0 with a value other than 0 is answered 1 and goes no further. Kind 1 is passed on as a
  // global event, a zero value included, and still returns 0.
  if (pPair->nKind == 0 && pPair->nValue != 0) return 1;
  if (pPair->nKind == 1) pSelf->SendGlobalEvent(equip::EVC_CONFIRM, equip::EV_VALUE_HANDED_ON, pPair->nValue, 0, 0, 0);
  return 0;
}

int CEquipOther::OnClick(void*, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->IsEquipSkillMode()) return 0;
  // Forgets the held item only; the requests kept in m_scissorsRequest and m_rubbingRequest stay
  // as they are.
  pSelf->m_pEquipSkill->Reset();
  return 1;
}

int CEquipOther::OnCancelMode(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipOther* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->m_bWareMode) return 0;
  // The record is a 32-bit flag here, unlike the single byte that OnCancel writes.
  if (pRecord != nullptr) *static_cast<std::int32_t*>(pRecord) = 1;
  pSelf->SetWareMode(false);
  return 1;
}

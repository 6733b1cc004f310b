// The Xianli dialogs' script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/CellCallbacks.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/xianli/EquipXianli.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"

namespace {
namespace rows = equip_tables::xianli_rows;
constexpr int kItemTypeReference = 0;
constexpr int kColourShort = -65536;
}  // namespace

// The UI pointer must be valid here; OnInit sees to that. All entries go in under the module's id,
// by which OnRelease removes them in one call.
void CEquipXianli::RegisterUI() {
  m_host.pGameUI->RegisterScriptFunc("XianliEquipRequest", &lua_EquipRequest, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliClearEquip", &lua_ClearEquip, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliGetMaterialCost", &lua_GetMaterialCost, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliStopDoing", &lua_StopDoing, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliGetPropertyBySN", &lua_GetPropertyBySN, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliGetPeiziInfo", &lua_GetPeiziInfo, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliClearUI", &lua_ClearUI, GetId());
  m_host.pGameUI->RegisterScriptFunc("XianliGetProcessCount", &lua_GetProcessCount, GetId());
  // The first three rows name the dialog container, the last three pass 0. The handlers of the
  // latter therefore test the container, the dialog or the drag themselves.
  const stCellCallbackRow callbacks[] = {
      {UICB_HOVER, &OnHover, kDialog}, {UICB_TOOLTIP, &OnTooltip, kDialog}, {UICB_DRAW_CELL, &OnDrawCell, kDialog},
      {UICB_DROP, &OnCellDrop, 0},     {UICB_CELL_USE, &OnCellClick, 0},   {UICB_CURSOR_QUERY, &OnCancel, 0},
  };
  RegisterCellCallbacks(m_host.pGameUI, GetId(), callbacks);
}

int CEquipXianli::lua_EquipRequest(lua_State* L) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1 || !lua_isnumber(L, 1)) return 0;
  const int nType = IntArg(L, 1);
  // The material check comes first, so a player who lacks the material sees that reminder even
  // when the blank is also at full stack.
  if (pSelf->CheckXianliMaterial(nType)) pSelf->SendXianliRequest(nType);
  return 0;
}

int CEquipXianli::lua_ClearEquip(lua_State*) {
  if (CEquipXianli* pSelf = GetSingleton()) pSelf->ClearXianliBlank();
  return 0;
}

// Pushes how many pieces of the material the bag holds, not a price. The column follows the dialog
// kind, and without a description row the result is 0.
int CEquipXianli::lua_GetMaterialCost(lua_State* L) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  const std::size_t nAt = pSelf->m_nDlgKind == kKindStack ? rows::kDescStackMaterial : rows::kDescWashMaterial;
  lua_pushnumber(L, pSelf->m_descRow.Size() != 0 ? pSelf->CountBagItem(pSelf->m_descRow.I32(nAt)) : 0);
  return 1;
}

int CEquipXianli::lua_StopDoing(lua_State*) { return 0; }

// Indexes count from 0, and three values come back whether or not the entry exists: with 3
// entries, 2 gives the last one and 3 gives an empty name and two zeros. A missing argument
// becomes -1 and ends the same way.
int CEquipXianli::lua_GetPropertyBySN(lua_State* L) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  const int n = lua_gettop(L) >= 1 ? IntArg(L, 1) : -1;
  if (n >= 0 && n < pSelf->m_nEntryCount && pSelf->m_host.pItemwise != nullptr) {
    const stXianliEntry& entry = pSelf->m_entries[n];
    const char* szName = pSelf->m_host.pItemwise->GetIdName(entry.nAttr);
    // lua_pushstring turns a null pointer into nil, so an unknown name is replaced to keep the
    // first result a string.
    lua_pushstring(L, szName != nullptr ? szName : "");
    lua_pushnumber(L, entry.nValue);
    lua_pushnumber(L, entry.nSecond);
  } else {
    lua_pushstring(L, "");
    lua_pushnumber(L, 0);
    lua_pushnumber(L, 0);
  }
  return 3;
}

int CEquipXianli::lua_GetPeiziInfo(lua_State* L) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  // Lua makes its own copy of the string, so the later reuse of m_text does not change what the
  // script received.
  lua_pushstring(L, lua_gettop(L) >= 2 ? pSelf->PeiziInfo(IntArg(L, 1), IntArg(L, 2)) : "");
  return 1;
}

int CEquipXianli::lua_ClearUI(lua_State*) {
  // Goes through Close and so also leaves the interaction state, whereas lua_ClearEquip takes out
  // the blank and keeps the dialog open.
  if (CEquipXianli* pSelf = GetSingleton()) pSelf->Close();
  return 0;
}

int CEquipXianli::lua_GetProcessCount(lua_State* L) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  // Progress comes first, then the stack level. Both are 0 once the blank has been cleared.
  lua_pushnumber(L, pSelf->m_nProgress);
  lua_pushnumber(L, pSelf->m_nStackLevel);
  return 2;
}

int CEquipXianli::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (GetSingleton() == nullptr || pRecord == nullptr) return 0;
  RequestCellTips(static_cast<stHoverRecord*>(pRecord));
  return 1;
}

int CEquipXianli::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  IItemContainer* pDialog = pSelf->Dialog();
  IItemInstance* pItem = pDialog != nullptr ? pDialog->GetItem(pTip->nIndex) : nullptr;
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) {
    // An item without a view gets neither its tip nor the prompt. The prompt is for an empty cell
    // 0 alone; an empty cell 1 leaves the record as it came.
    CopyTooltipText(pTip, pView->BuildTip(nullptr, false, 0));
  } else if (pItem == nullptr && pTip->nIndex == 0) {
    CopyTooltipText(pTip, "请将需要洗胚的胚子拖动到这里");
  }
  return 1;
}

int CEquipXianli::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  IItemContainer* pDialog = pSelf->Dialog();
  IItemInstance* pItem = pDialog != nullptr ? pDialog->GetItem(pCell->nIndex) : nullptr;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView == nullptr) return 0;
  pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  // Cell 0 is drawn without a count. The item needs no null test here, since a view was obtained
  // from it.
  if (pCell->nIndex != 0 && pItem->GetKind() != kItemTypeReference && pSelf->m_host.pItemwise != nullptr) {
    pSelf->m_host.pItemwise->DrawStackCount(pCell, 0, kColourShort, false);
  }
  return 1;
}

int CEquipXianli::OnCellDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipXianli* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  // No test for an open dialog is made here; PutBlank judges the drop by its source and target.
  return pSelf->PutBlank(pDrop->nSrcContainer, pDrop->nSrcIndex, true, pDrop->nDstContainer, pDrop->nDstIndex);
}

int CEquipXianli::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipXianli* pSelf = GetSingleton();
  // A click has no target that could tie it to the dialog, so the open test is made here. Without
  // it, a click on a blank in the bag would place it with no dialog shown.
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->IsXianliDlgOpen()) return 0;
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  return pSelf->PutBlank(pClick->nContainer, pClick->nIndex, false, 0, 0);
}

int CEquipXianli::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipXianli* pSelf = GetSingleton();
  // Only an armed drag answers the query; otherwise the record is left untouched and 0 is
  // returned.
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->m_drag.IsArmed()) return 0;
  // The blank or stone stays taken up.
  *static_cast<unsigned char*>(pRecord) = 1;
  pSelf->m_drag.KeepAfterCancel();
  return 1;
}

// The wash and raise dialogs' script functions and UI callbacks. They reach
// the module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/CellCallbacks.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/raise/EquipRaise.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"

namespace {
namespace row = equip_tables::raise_row;

// The fields of the cost row the dialogs read, by name.
struct stInfoField {
  // szName is the key under which the script finds the value, and nAt is the place in the row
  // handed to CByteReader::I32, so a field listed here has to be a 32-bit integer.
  const char* szName;
  std::size_t nAt;
};
// lua_GetEquipRaiseInfo copies these in a loop, so one more entry is enough to give the scripts
// another value. Renaming a key changes what the scripts have to ask for.
constexpr stInfoField kInfoFields[] = {
    {"WashMoney", row::kWashMoney},       {"RaiseMoney", row::kRaiseMoney},   {"WashItemNum", row::kWashItemNum},
    {"RaiseItemNum", row::kRaiseItemNum}, {"WashLV1Rate", row::kWashLv1Rate}, {"WashLV2Rate", row::kWashLv2Rate},
    {"WashLV3Rate", row::kWashLv3Rate},   {"WashAddRate", row::kWashAddRate},
};

// The dialog functions take one number; another count is reported and the
// call runs all the same.
void CheckOneArg(lua_State* L) {
  if (!HasArgs(L, 1)) ReportAssert("lua_gettop(L) == 1", __FILE__, __LINE__);
}
}  // namespace

void CEquipRaise::RegisterUI() {
  // Both dialogs share the same four callbacks, which check the container in the record. The bag
  // is registered for clicks alone, so that OnCellClick can hold them back while a dialog is open.
  const stCellCallbackRow callbacks[] = {
      {UICB_TOOLTIP, &OnTooltip, kElementWash},  {UICB_DRAW_CELL, &OnDrawCell, kElementWash},
      {UICB_HOVER, &OnHover, kElementWash},      {UICB_CELL_USE, &OnCellClick, kElementWash},
      {UICB_TOOLTIP, &OnTooltip, kElementRaise}, {UICB_DRAW_CELL, &OnDrawCell, kElementRaise},
      {UICB_HOVER, &OnHover, kElementRaise},     {UICB_CELL_USE, &OnCellClick, kElementRaise},
      {UICB_CELL_USE, &OnCellClick, equip::kElementBag},
  };
  RegisterCellCallbacks(m_pGameUI, GetId(), callbacks);
  m_pGameUI->RegisterScriptFunc("lua_OpenEquipWashUI", &lua_OpenEquipWashUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_OpenEquipRaiseUI", &lua_OpenEquipRaiseUI, GetId());
  m_pGameUI->RegisterScriptFunc("lua_GetEquipRaiseInfo", &lua_GetEquipRaiseInfo, GetId());
}

int CEquipRaise::lua_OpenEquipWashUI(lua_State* L) {
  CEquipRaise* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  CheckOneArg(L);
  // lua_tonumber yields 0 for a missing or non-numeric argument, so such a call closes the dialog.
  // Passing the address of the mode flag lets both script functions share SetMode.
  pSelf->SetMode(&pSelf->m_bWashMode, lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipRaise::lua_OpenEquipRaiseUI(lua_State* L) {
  CEquipRaise* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  CheckOneArg(L);
  pSelf->SetMode(&pSelf->m_bRaiseMode, lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipRaise::lua_GetEquipRaiseInfo(lua_State* L) {
  CEquipRaise* pSelf = GetSingleton();
  if (pSelf == nullptr || pSelf->m_pGameUI == nullptr || L == nullptr) return 0;
  CheckOneArg(L);
  IScript* pScript = pSelf->m_pGameUI->GetScript();
  const CByteReader r = pSelf->RaiseRow();
  // With no script object or no cost row the script gets nil in place of a table, so it has to
  // test the result before indexing it.
  if (pScript == nullptr || r.Size() == 0) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  for (const stInfoField& field : kInfoFields) pScript->SetInt(L, field.szName, r.I32(field.nAt), -1);
  return 1;
}

int CEquipRaise::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRaise* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // A record of another element, or one that arrives while no dialog is open, is answered with 0
  // and left untouched.
  if (pSelf == nullptr || !pSelf->m_bDlgOpen || !IsDialogElement(pTip->nContainer)) return 0;
  // An empty cell still ends in 1 with the record's text as it came, since the element belongs to
  // this module even when there is nothing to tell.
  IItemInstance* pItem = pSelf->m_cells.Item(pTip->nIndex);
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) CopyTooltipText(pTip, pView->BuildTip(nullptr, false, 0));
  return 1;
}

int CEquipRaise::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipRaise* pSelf = GetSingleton();
  stItemCell held;
  // pCell may point into held, so held has to stay in scope until the item is drawn.
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || !IsDialogElement(pCell->nContainer)) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pCell->nIndex);
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  return 1;
}

int CEquipRaise::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  // The record alone decides here; neither the module nor m_bDlgOpen is looked at.
  if (!IsDialogElement(pHover->nContainer)) return 0;
  RequestCellTips(pHover);
  return 1;
}

int CEquipRaise::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipRaise* pSelf = GetSingleton();
  // With no dialog open a bag click gets 0 as well, so using an item from the bag is not held
  // back.
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->m_bDlgOpen) return 0;
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (IsDialogElement(pClick->nContainer)) {
    // A click on a dialog cell takes its item out again: index 0 is the equipment, 1 to 5 are the
    // materials.
    pSelf->EmptyCell(pClick->nIndex);
    return 0;
  }
  // A bag click while a dialog is open places nothing and goes no further.
  return pClick->nContainer == equip::kElementBag ? 1 : 0;
}

// The exchange page's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/CellCallbacks.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/exchange/EquipExchange.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"

// Registers everything under the module's id, the same id OnRelease passes to UnregisterAll.
// m_pGameUI must be set already, which OnInit sees to.
void CEquipExchange::RegisterUI() {
  const stCellCallbackRow callbacks[] = {
      {UICB_CELL_USE, &OnCellClick, 0},
      {UICB_DROP, &OnCellDrop, 0},
  };
  RegisterCellCallbacks(m_pGameUI, GetId(), callbacks);
  m_pGameUI->RegisterScriptFunc("MarkItemChosen", &lua_MarkItemChosen, GetId());
  m_pGameUI->RegisterScriptFunc("DoEquipUpdate", &lua_DoEquipUpdate, GetId());
  m_pGameUI->RegisterScriptFunc("OnEndUpgrade", &lua_OnEndUpgrade, GetId());
  m_pGameUI->RegisterScriptFunc("lua_GetEquipUpgradeCardNum", &lua_GetEquipUpgradeCardNum, GetId());
}

// Stores the id of the item in the list cell whose index the script passes. An empty cell or a
// missing list stores 0, and SendUpgrade sends nothing while the id is 0.
int CEquipExchange::lua_MarkItemChosen(lua_State* L) {
  CEquipExchange* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  // A wrong number of arguments is only reported. With more than one the first is still used.
  if (!HasArgs(L, 1)) ReportAssert("lua_gettop(ls) == 1", kExchangeSource, __LINE__);
  // Without an index there is nothing to choose.
  if (lua_gettop(L) < 1) return 0;
  IItemSystem* pItems = pSelf->m_pItemwise != nullptr ? pSelf->m_pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pList = pItems != nullptr ? pItems->GetContainer(kList, 0) : nullptr;
  IItemInstance* pItem = pList != nullptr ? pList->GetItem(IntArg(L, 1)) : nullptr;
  pSelf->m_nChosenItemId = pItem != nullptr ? pItem->GetId() : 0;
  return 0;
}

int CEquipExchange::lua_DoEquipUpdate(lua_State*) {
  if (CEquipExchange* pSelf = GetSingleton()) pSelf->SendUpgrade();
  return 0;
}

int CEquipExchange::lua_OnEndUpgrade(lua_State*) {
  if (CEquipExchange* pSelf = GetSingleton()) pSelf->CancelExchange();
  return 0;
}

// Returns the card number from the data of the given cell's item, or -1 when the cell is empty.
// The number returned to Lua counts the results, so without a module the script gets none.
int CEquipExchange::lua_GetEquipUpgradeCardNum(lua_State* L) {
  CEquipExchange* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  IItemInstance* pGiven = pSelf->PageItem(kCellGiven);
  lua_pushnumber(L, pGiven != nullptr ? ItemData(pGiven).I8(equip_tables::upgrade_data::kCardNumber) : -1);
  return 1;
}

int CEquipExchange::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) {
    ReportAssert("pMoveItem", kExchangeSource, __LINE__);
    return 0;
  }
  CEquipExchange* pSelf = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pClick->nContainer < 0 || pClick->nIndex < 0 || !pSelf->IsPageShown()) return 0;
  // The callback names a UI element while PlaceEquip wants an item container, so the bag's element
  // number is replaced by the bag's container number.
  if (pClick->nContainer == equip::kElementBag) {
    pSelf->PlaceEquip(equip::kContainerBag, pClick->nIndex);
  } else if (pClick->nContainer == kPage && pClick->nIndex == kCellGiven) {
    pSelf->RemoveEquip();
  }
  return 0;
}

// A bag item may be dropped on any cell of the page, since the target index is not looked at; it
// lands in the given cell. Dragging the given equipment away removes it wherever it is dropped,
// even on another cell of the page.
int CEquipExchange::OnCellDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipExchange* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr || !pSelf->IsPageShown()) return 0;
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pDrop->nSrcContainer == equip::kElementBag && pDrop->nDstContainer == kPage) {
    pSelf->PlaceEquip(equip::kContainerBag, pDrop->nSrcIndex);
  } else if (pDrop->nSrcContainer == kPage && pDrop->nSrcIndex == kCellGiven) {
    pSelf->RemoveEquip();
  }
  return 0;
}

// The decomposing dialog's script functions and UI callbacks. They reach
// the module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/GemRecords.h"
#include "equipment/decompose/EquipCardDecompose.h"
#include "equipment/common/ToolUI.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"

namespace {
constexpr int kElementAny = 0;
constexpr int kCharmSubType = 204;
constexpr int kPricedLevel = 4;  // the cost and the level are given from this level on
}  // namespace

// Cell use is registered under kElementAny because OnClick takes gems from containers other than
// the dialog's own. Drawing and hovering are tied to the dialog's container, while OnDrop and
// OnClick compare the container themselves.
void CEquipCardDecompose::RegisterUI() {
  const stToolCallback callbacks[] = {
      {UICB_DROP, &OnDrop, kElementAny},
      {UICB_DRAW_CELL, &OnDrawCell, CDialogCells::kContainer},
      {UICB_HOVER, &OnHover, CDialogCells::kContainer},
      {UICB_CELL_USE, &OnClick, kElementAny},
  };
  const stToolScript scripts[] = {
      {"DecomposeClearEquip", &lua_ClearEquip},
      {"DecomposeToggleStatus", &lua_ToggleStatus},
      {"DecomposeGetCost", &lua_GetCost},
      {"DecomposeCard", &lua_Decompose},
      {"CountStoneDeComposeCharm", &lua_CountCharms},
  };
  RegisterToolUI(m_host.pUI, GetId(), callbacks, scripts);
}

int CEquipCardDecompose::lua_ClearEquip(lua_State* L) {
  CEquipCardDecompose* pSelf = GetSingleton();
  // Only the gem cell can be cleared from script. The charm cell is emptied along with it, so a
  // charm does not stay behind without its gem.
  if (pSelf == nullptr || lua_tointeger(L, 1) != kGemCell || pSelf->PlacedGem() == nullptr) return 0;
  pSelf->m_cells.Remove(kGemCell);
  pSelf->m_cells.Remove(kCharmCell);
  return 0;
}

int CEquipCardDecompose::lua_ToggleStatus(lua_State* L) {
  CEquipCardDecompose* pSelf = GetSingleton();
  // A call with any other number of arguments is ignored; with one, zero closes and any other
  // number opens.
  if (pSelf != nullptr && lua_gettop(L) == 1) pSelf->SetOpen(lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipCardDecompose::lua_GetCost(lua_State* L) {
  CEquipCardDecompose* pSelf = GetSingleton();
  const int nLevel = pSelf != nullptr ? pSelf->GemLevel() : 0;
  // Without a module nLevel is 0, which is below kPricedLevel, so pSelf is dereferenced only when
  // it exists. A level 3 gem gives 0, a level 4 gem its table cost.
  lua_pushinteger(L, nLevel >= kPricedLevel ? GemLevelCost(pSelf->m_host.pResources, nLevel, equip_tables::gem_level::kDecomposeCost) : 0);
  return 1;
}

int CEquipCardDecompose::lua_Decompose(lua_State*) {
  if (CEquipCardDecompose* pSelf = GetSingleton()) pSelf->Decompose();
  return 0;
}

int CEquipCardDecompose::lua_CountCharms(lua_State* L) {
  CEquipCardDecompose* pSelf = GetSingleton();
  const bool bGem = pSelf != nullptr && pSelf->PlacedGem() != nullptr && pSelf->m_host.pItemwise != nullptr;
  const int nLevel = bGem ? pSelf->GemLevel() : 0;
  // The charm level asked for is one below the gem's: a level 5 gem counts charms with 4. With no
  // gem placed the count is 0.
  lua_pushinteger(L, bGem ? pSelf->m_host.pItemwise->CountItems(equip::kContainerBag, 0, kCharmSubType, 2, nLevel - 1) : 0);
  // The second result is the gem level, or -1 when it is not priced: a level 3 gem still gets its
  // charm count, followed by -1.
  lua_pushinteger(L, bGem && nLevel >= kPricedLevel ? nLevel : -1);
  return 2;
}

int CEquipCardDecompose::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardDecompose* pSelf = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bOpen || pDrop->nDstContainer != CDialogCells::kContainer) return 0;
  // Only the gem cell takes a drop.
  if (pDrop->nDstIndex == kGemCell) pSelf->PutGem(pDrop->nSrcContainer, pDrop->nSrcIndex);
  return 1;
}

int CEquipCardDecompose::OnDrawCell(void*, EventParam, EventParam, EventParam) { return 0; }

int CEquipCardDecompose::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardDecompose* pSelf = GetSingleton();
  return AskDialogCellTip(pRecord, pSelf != nullptr && pSelf->m_bOpen) ? 1 : 0;
}

int CEquipCardDecompose::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardDecompose* pSelf = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  // A click inside the dialog's own cells is left alone, since a gem is placed from its source
  // container.
  if (pSelf == nullptr || !pSelf->m_bOpen || pClick->nContainer == CDialogCells::kContainer) return 0;
  pSelf->PutGem(pClick->nContainer, pClick->nIndex);
  return 1;
}

#pragma once
// The 55 script functions the item-logic module registers at its start,
// in their order; each is defined in the file of its concern:
//   ItemwiseScriptFunctions.cpp (the item script functions)
//   ItemwiseTools.cpp (the tools and the lock mode)
//   ItemwiseItemSkills.cpp (the small use dialog)
//   ItemwiseWorkingPanel.cpp (the working panel)
#include "host/core/HostTypes.h"

namespace itemwise_scripts {
int ItemLua_WornCounterpartName(lua_State* L);
int ItemLua_GetMoney2Text(lua_State* L);
int ItemLua_GetMoney2(lua_State* L);
int ItemLua_GetMoney3Text(lua_State* L);
int ItemLua_GetMoney3(lua_State* L);
int ItemLua_GetMoney1Text(lua_State* L);
int ItemLua_GetMoney1(lua_State* L);
int ItemLua_GetMoney4Text(lua_State* L);
int ItemLua_GetMoney4(lua_State* L);
int GetYinLiangAndYinPiaoInt(lua_State* L);
int ItemLua_FormatMoney(lua_State* L);
int ItemLua_SumEquipAttr(lua_State* L);
int ItemLua_FirstPetItemCell(lua_State* L);
int ItemLua_FirstPetCell(lua_State* L);
int ItemLua_FirstEquipCell(lua_State* L);
int ItemLua_FindBagItem(lua_State* L);
int ItemLua_CastSkillOn(lua_State* L);
int ItemLua_FreeCellsOf58(lua_State* L);
int ItemLua_DropItem(lua_State* L);
int ItemLua_ClickItem(lua_State* L);
int ItemLua_GetItemCounts(lua_State* L);
int ItemLua_OpenTradeValue(lua_State* L);
int ItemLua_ArrangeItems(lua_State* L);
int ItemLua_ToggleLockMode(lua_State* L);
int ItemLua_ToggleUnlockMode(lua_State* L);
int ItemLua_BuyShortcutCells(lua_State* L);
int ItemLua_ShowRemind20827(lua_State* L);
int ItemLua_RequestOp38(lua_State* L);
int ItemLua_EquipValue(lua_State* L);
int ItemLua_PageForList(lua_State* L);
int ItemLua_SendNameText(lua_State* L);
int ItemLua_DropHeldTool(lua_State* L);
int ItemLua_UnlockPending(lua_State* L);
int cpp_UseTimeLock(lua_State* L);
int cpp_CancelTimeLock(lua_State* L);
int lua_ClearRClickItemID(lua_State* L);
int cpp_GetAllItemsIndexInCommonPack(lua_State* L);
int ItemLua_ResetRefCount(lua_State* L);
int GetItemData(lua_State* L);
int SmallUI_Lua_SetDoing(lua_State* L);
int SmallUI_Lua_Show(lua_State* L);
int SmallUI_Lua_ClearUI(lua_State* L);
int SmallUI_Lua_UnLockItem(lua_State* L);
int SmallUI_Lua_Exec(lua_State* L);
int Fashion_Lua_GetFashionAttrColor(lua_State* L);
int Fashion_Lua_GetFashinAttrMaxValue(lua_State* L);
int ItemLua_PutNewItem(lua_State* L);
int ItemLua_PutRefItem(lua_State* L);
int ItemLua_SetContainerValue(lua_State* L);
int ItemLua_SetPage(lua_State* L);
int ItemLua_ShowItemTip(lua_State* L);
int lua_PutClearResult(lua_State* L);
int lua_PutClearEquipPack(lua_State* L);
int lua_PutUnlockEuip(lua_State* L);
int lua_PutGetPutItemCommIdx(lua_State* L);
}  // namespace itemwise_scripts

// The registration order: the name (stored scrambled where marked) and
// the function.
struct stItemScript {
  const char* szName;
  bool bScrambled;
  int (*pfn)(lua_State*);
};
constexpr int kItemScriptCount = 55;
const stItemScript* ItemScripts();

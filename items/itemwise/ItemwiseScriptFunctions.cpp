// The item script functions: money, item data, item operations and the
// tool modes for the UI scripts (not built yet: each pushes nothing).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUseState.h"

int CItemwise::GetScriptValue() { return ItemShared().nScriptValue; }
bool CItemwise::GetScriptFlag() { return ItemShared().bScriptFlag; }

namespace itemwise_scripts {
int ItemLua_WornCounterpartName(lua_State*) { return 0; }
int ItemLua_GetMoney2Text(lua_State*) { return 0; }
int ItemLua_GetMoney2(lua_State*) { return 0; }
int ItemLua_GetMoney3Text(lua_State*) { return 0; }
int ItemLua_GetMoney3(lua_State*) { return 0; }
int ItemLua_GetMoney1Text(lua_State*) { return 0; }
int ItemLua_GetMoney1(lua_State*) { return 0; }
int ItemLua_GetMoney4Text(lua_State*) { return 0; }
int ItemLua_GetMoney4(lua_State*) { return 0; }
int GetYinLiangAndYinPiaoInt(lua_State*) { return 0; }
int ItemLua_FormatMoney(lua_State*) { return 0; }
int ItemLua_SumEquipAttr(lua_State*) { return 0; }
int ItemLua_FirstPetItemCell(lua_State*) { return 0; }
int ItemLua_FirstPetCell(lua_State*) { return 0; }
int ItemLua_FirstEquipCell(lua_State*) { return 0; }
int ItemLua_FindBagItem(lua_State*) { return 0; }
int ItemLua_CastSkillOn(lua_State*) { return 0; }
int ItemLua_FreeCellsOf58(lua_State*) { return 0; }
int ItemLua_DropItem(lua_State*) { return 0; }
int ItemLua_ClickItem(lua_State*) { return 0; }
int ItemLua_GetItemCounts(lua_State*) { return 0; }
int ItemLua_OpenTradeValue(lua_State*) { return 0; }
int ItemLua_ArrangeItems(lua_State*) { return 0; }
int ItemLua_ToggleLockMode(lua_State*) { return 0; }
int ItemLua_ToggleUnlockMode(lua_State*) { return 0; }
int ItemLua_BuyShortcutCells(lua_State*) { return 0; }
int ItemLua_ShowRemind20827(lua_State*) { return 0; }
int ItemLua_RequestOp38(lua_State*) { return 0; }
int ItemLua_EquipValue(lua_State*) { return 0; }
int ItemLua_PageForList(lua_State*) { return 0; }
int ItemLua_SendNameText(lua_State*) { return 0; }
int ItemLua_UnlockPending(lua_State*) { return 0; }
int cpp_GetAllItemsIndexInCommonPack(lua_State*) { return 0; }
int ItemLua_ResetRefCount(lua_State*) { return 0; }
int GetItemData(lua_State*) { return 0; }
int Fashion_Lua_GetFashionAttrColor(lua_State*) { return 0; }
int Fashion_Lua_GetFashinAttrMaxValue(lua_State*) { return 0; }
int ItemLua_PutNewItem(lua_State*) { return 0; }
int ItemLua_PutRefItem(lua_State*) { return 0; }
int ItemLua_SetContainerValue(lua_State*) { return 0; }
int ItemLua_SetPage(lua_State*) { return 0; }
int ItemLua_ShowItemTip(lua_State*) { return 0; }
}  // namespace itemwise_scripts

// Temporary: the request path comes with the containers' branch.
#include "items/itemwise/Itemwise.h"

void CItemwise::SendUseItem(int, int, int, int) {}
void CItemwise::SendUseItemOnActor(int, int, int) {}
void CItemwise::SendUseItemOnItem(int, int, int, int) {}
void CItemwise::SendCastItem(int, int, int, int) {}
void CItemwise::SendCastItemQuiet(int, int, int, int) {}
void CItemwise::SendEquipItem(int, int, int) {}
void CItemwise::SendTakeOff(int, int, int) {}
void CItemwise::SendBuyBagCells(int) {}
void CItemwise::SendLockItem(int, int) {}
void CItemwise::SendUnlockItem(int, int) {}
void CItemwise::SendApplyToMountItem(int, int, int, int) {}
void CItemwise::SendSkillCast(int) {}
void CItemwise::SendSkillCastSilent(int) {}
void CItemwise::SendStateNotice() {}
void CItemwise::SendLevelRangeNotice() {}
void CItemwise::SendNameCommit(int, const char*) {}
void CItemwise::SendNpcSubmit(int) {}
void CItemwise::SendItemText(const char*) {}
void CItemwise::ShowGemNotice(IItemInstance*) {}
const char* CItemwise::GetFashionAttrColor(int, int) { return ""; }
void CItemwise::ApplyEquipSkills(IItemInstance*, int, bool, int) {}
int CItemwise::ExpansionPrompt(const stCellRef*) { return 0; }
void CItemwise::UseBagExpansionItem(const void*, int, int) {}
int CItemwise::MoveItem(int, int, int, int, const int*, int) { return 0; }
bool CItemwise::IsFreeToAct() { return true; }
#include "items/itemwise/ItemwiseScripts.h"
int itemwise_scripts::ItemLua_OpenTradeValue(lua_State*) { return 0; }

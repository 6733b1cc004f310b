// The working panel and the pending cell, with the panel's script
// functions and the two small operations beside them (not built yet:
// every panel query answers -1 or false).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/itemwise/ItemwiseScripts.h"

const char* CItemwise::ReplaceText(const char* szText, const char*, const char*) { return szText; }
int CItemwise::MapContainerType(int nContainer) { return nContainer; }
bool CItemwise::LockPendingItem(int, int, int) { return false; }
int CItemwise::UnlockPendingItem() { return 0; }
bool CItemwise::ClearRefCells(int, int) { return false; }
void CItemwise::OpenPutPanel(int, int) {}
void CItemwise::ClearPutPanel() {}
int CItemwise::PutToPanel(int, int) { return -1; }
int CItemwise::GetPanelBagIndex(int) { return -1; }
void CItemwise::SetPanelOwner(IItemInstance*) {}
IItemInstance* CItemwise::GetPanelOwner() { return nullptr; }

namespace itemwise_scripts {
int lua_PutClearResult(lua_State*) { return 0; }
int lua_PutClearEquipPack(lua_State*) { return 0; }
int lua_PutUnlockEuip(lua_State*) { return 0; }
int lua_PutGetPutItemCommIdx(lua_State*) { return 0; }
}  // namespace itemwise_scripts

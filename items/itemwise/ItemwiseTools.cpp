// Item-on-item tools and the item lock mode: the held tool, the cursor
// query and cancel callbacks, the right-click reply and their script
// functions (not built yet: no tool is held).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUseState.h"

void CItemwise::PostRClickDrop() {}
int CItemwise::OnRClickReply(stEvent*) { return 0; }

int itemwise_callbacks::OnCursorQuery(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellCancel(void*, EventParam, EventParam, EventParam) { return 0; }

namespace itemwise_scripts {
int ItemLua_DropHeldTool(lua_State*) { return 0; }
int cpp_UseTimeLock(lua_State*) { return 0; }
int cpp_CancelTimeLock(lua_State*) { return 0; }
int lua_ClearRClickItemID(lua_State*) { return 0; }
}  // namespace itemwise_scripts

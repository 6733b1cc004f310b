// Item skills and the small use dialog: the skill cast of items, the
// ground target, the toggled skills, the NPC's small dialog and its script
// functions (not built yet: no skill is cast).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUseState.h"

int CItemwise::UseItemSkill(int, int, int, int, int, int, int) { return 0; }
bool CItemwise::UseItemOfGroup(int) { return false; }
void CItemwise::SetRaceMode2(bool bOn) { m_abRaceMode[1] = bOn; }

int CItemwise::OnTargetClick(stEvent*) { return 0; }
int CItemwise::OnCastRequest(stEvent*) { return 0; }
int CItemwise::OnSkillsReady(stEvent*) { return 0; }
int CItemwise::OnSkillEvent(stEvent*) { return 0; }
int CItemwise::OnToggleSkillRemoved(stEvent*) { return 0; }
int CItemwise::OnNpcFunction(stEvent*) { return 0; }

void DrawGroundMarker() {}

// The small use dialog takes no cell yet.
bool CItemwise::PlaceInSmallDialog(int) { return false; }

namespace itemwise_scripts {
int SmallUI_Lua_SetDoing(lua_State*) { return 0; }
int SmallUI_Lua_Show(lua_State*) { return 0; }
int SmallUI_Lua_ClearUI(lua_State*) { return 0; }
int SmallUI_Lua_UnLockItem(lua_State*) { return 0; }
int SmallUI_Lua_Exec(lua_State*) { return 0; }
}  // namespace itemwise_scripts

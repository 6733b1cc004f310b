#pragma once
// What the parts of the game-logic module share: the state its script
// functions keep, the helpers they use, the script functions of each group
// (registered by PlaycoreScript.cpp), the UI callbacks and the drawing of
// PlaycoreDraw.cpp.
#include <lua.hpp>

#include <cstddef>
#include <string>

#include "framework/Request.h"
#include "host/ui/GameUI.h"

class CPlaycore;
class IActor;

// The attribute allocation in progress: planned values and added amounts
// of attributes 1 to 4, and the free points.
struct stAllocation {
  int nPlanned[4] = {};
  int nAdded[4] = {};
  int nFree = 0;
};

// How much an added point of attributes 1 to 4 shows in the preview.
constexpr float kPreviewFactor[4] = {30.0f, 20.0f, 1.0f, 1.0f};

// What the script functions keep between calls; the module owns it.
struct stScriptState {
  stAllocation alloc;
  int nPreviewAngle = 90;
  int nHostValue = 0;  // the host value module's last answer
  bool bDevSwitch = false;
  // The preview of the points added to attribute i (0..3).
  // Held to the int range: a large plan times its factor would not fit.
  int Preview(int i) const {
    const double d = static_cast<double>(static_cast<float>(alloc.nAdded[i]) * kPreviewFactor[i]);
    return d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(d);
  }
};

// The module, or null before it is made and after it is gone.
CPlaycore* Core();
// Its main character, or null.
IActor* Main();
inline void PushText(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }
// Writes a request into the login manager's buffer (nClear bytes cleared
// first) and sends it.
ILoginMgr* CoreLoginMgr();
template <class Fill>
void SendCoreRequest(int nMsgNo, std::size_t nClear, Fill fill) {
  SendRequest(CoreLoginMgr(), nMsgNo, fill, nClear);
}

// Registers the module's script functions (not those of its companions).
void RegisterPlaycoreScriptFuncs(IGameUI* pUI, int nModuleId);

// The character view (PlaycoreView.cpp).
int lua_GetRoleView(lua_State* L);
// The attribute allocation (PlaycoreAttributes.cpp).
int lua_AttrBegin(lua_State* L);
template <int K>
int lua_AttrAdd(lua_State* L);
int lua_AttrAdded(lua_State* L);
int lua_AttrPreview(lua_State* L);
int lua_AttrCommit(lua_State* L);
// Starts an attribute allocation from the character's values.
void BeginAttributeAllocation(CPlaycore& core);
// The stat colours (PlaycoreStats.cpp).
int lua_GetStatColor(lua_State* L);
// The utilities (PlaycoreUtilities.cpp).
int lua_GetCurSyncTime(lua_State* L);
int lua_GetCurDate(lua_State* L);
int lua_SplitNumToIntNDecimal(lua_State* L);
int lua_PostGlobalEvent(lua_State* L);
int lua_OutputDebugString(lua_State* L);
int lua_Nothing(lua_State* L);
int lua_Zero(lua_State* L);
int lua_FixedText(lua_State* L);
int lua_ReadIniInt(lua_State* L);
int lua_WriteIniInt(lua_State* L);
int lua_WriteLog(lua_State* L);
// The character in its world (PlaycoreWorld.cpp).
int HaveClickedLink(lua_State* L);
int lua_Sys_RolePosReset(lua_State* L);
int lua_AnswerEvent(lua_State* L);
int lua_CreditsStart(lua_State* L);
int lua_GetRolePos(lua_State* L);
int lua_SetPreviewAngle(lua_State* L);
int lua_GetLevelRecordValue(lua_State* L);
int lua_GetHeadPos(lua_State* L);
int lua_GetScreenSize(lua_State* L);
int lua_RoleConfigGet(lua_State* L);
int lua_RoleConfigSet(lua_State* L);
// The model preview's angle in degrees (script function, drawing).
int PreviewAngle();
// Awards and NPC answers (PlaycoreAwards.cpp).
template <int N>
int lua_NpcAnswer(lua_State* L);
int lua_AwardAnswer(lua_State* L);
int lua_AwardClaim(lua_State* L);
int lua_AwardClaimAll(lua_State* L);
// The name label of an award: longer than 20 bytes is cut after at most
// 16 bytes, never inside a double-byte character, and "..." appended.
std::string ShortenLabel(const std::string& strName);

// The UI-state callbacks (kinds 24, 23, 25) and the info line (kind 31)
// (PlaycoreUiState.cpp).
int OnUiStateWrite(void* pRecord, EventParam, EventParam, EventParam);
int OnUiStateRead(void* pRecord, EventParam, EventParam, EventParam);
int OnUiStateLoad(void* pRecord, EventParam, EventParam, EventParam);
int OnInfoTooltip(void* pRecord, EventParam, EventParam, EventParam);
// Custom drawing: kind 22 (record {element}, nArg1 the control) and kind
// 17 (the award name labels).
int OnDrawDialog(void* pRecord, EventParam nControl, EventParam, EventParam);
int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
// The developer keys; true when the key was one of them (PlaycoreDevKeys.cpp).
bool HandleDeveloperKey(CPlaycore& core, int nKey);

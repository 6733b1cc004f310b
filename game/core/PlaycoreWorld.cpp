// The script functions of the character in its world: its position and
// the position reset, the head position, the preview angle, the level
// record, the screen size, the character configuration, the link button,
// event answers and the credits.
#include <lua.hpp>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/credits/Credits.h"
#include "protocol/Keys.h"
#include "protocol/game/Messages.h"

int HaveClickedLink(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  const std::int64_t nNow = pCore->GetSyncTime();
  SendCoreRequest(game_msg::kLinkButton, 30, [&](CByteWriter& w) { w.U8(0, 2).U8(1, 1).I32(2, 1).I32(14, 0).I32(18, 8).I64(22, nNow); });
  return 0;
}

int lua_Sys_RolePosReset(lua_State*) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  if (pCore == nullptr || pActor == nullptr) return 0;
  IBehaviorState* pStates = pActor->GetBehaviorState();
  if (pStates != nullptr && pStates->IsInState(29)) {
    if (pCore->Host().pRemind) pCore->Host().pRemind->ShowRemind(54115, 0);
    return 0;
  }
  const unsigned nSeq = pCore->ActorMgr()->NextPosResetSeq();
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  const int nMap = pCore->GetCurMapId() % 10000;
  SendCoreRequest(game_msg::kPosReset, login_msg::kMsgBufferSize, [&](CByteWriter& w) { w.U32(0, nSeq).U8(4, 3).I32(5, nMap).I32(9, x).I32(13, y); });
  return 0;
}

int lua_AnswerEvent(lua_State* L) {
  CPlaycore* pCore = Core();
  const int nArgs = lua_gettop(L);
  if (pCore == nullptr || nArgs < 1 || nArgs > 4) return 0;
  const EventParam a = static_cast<EventParam>(lua_tointeger(L, 1));
  const EventParam b = nArgs >= 2 ? static_cast<EventParam>(lua_tointeger(L, 2)) : 0;
  const char* szText = nArgs >= 3 ? lua_tostring(L, 3) : nullptr;
  std::int64_t nNumber = nArgs >= 4 ? static_cast<std::int64_t>(lua_tonumber(L, 4)) : 0;
  pCore->SendGlobalEvent(2600, 1301, a, b, reinterpret_cast<EventParam>(szText),
                         nArgs >= 4 ? reinterpret_cast<EventParam>(&nNumber) : 0);
  return 0;
}

int lua_CreditsStart(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore != nullptr && pCore->Credits() != nullptr) pCore->Credits()->Restart();
  return 0;
}

int lua_GetRolePos(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  IModuleMgr* pMgr = pCore->Kernel() ? pCore->Kernel()->GetModuleMgr() : nullptr;
  ILogicMap* pLogic = FindModuleQuiet<ILogicMap>(pMgr, keys::kLogicMap);
  lua_createtable(L, 0, 3);
  lua_pushinteger(L, pCore->GetCurMapId());
  lua_setfield(L, -2, MV_TEXT("mapId"));
  lua_pushinteger(L, pLogic ? pLogic->GetValue(0) : 0);
  lua_setfield(L, -2, MV_TEXT("logicX"));
  lua_pushinteger(L, pLogic ? pLogic->GetValue(1) : 0);
  lua_setfield(L, -2, MV_TEXT("logicY"));
  return 1;
}

int lua_SetPreviewAngle(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  int& nAngle = pCore->ScriptState().nPreviewAngle;
  const long long nDegrees = lua_tointeger(L, 2) % 360;
  if (lua_tointeger(L, 1) == 0) {
    nAngle = static_cast<int>(nDegrees);
  } else {
    nAngle = static_cast<int>(((nAngle + nDegrees + 360) % 360 + 360) % 360);
  }
  return 0;
}

int PreviewAngle() {
  CPlaycore* pCore = Core();
  return pCore ? pCore->ScriptState().nPreviewAngle : stScriptState().nPreviewAngle;
}

int lua_GetLevelRecordValue(lua_State* L) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  const lua_Integer n = lua_tointeger(L, 1);
  int nValue = 0;
  if (pCore != nullptr && pActor != nullptr && (n == 1 || n == 2) && pCore->Host().pRecords != nullptr) {
    IRecordTable* pTable = pCore->Host().pRecords->GetTable(13);
    const void* pRow = pTable ? pTable->Find(pActor->GetAttribute(103), 4) : nullptr;
    if (pRow != nullptr) nValue = CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(n == 1 ? 1 : 5);
  }
  lua_pushinteger(L, nValue);
  return 1;
}

int lua_GetHeadPos(lua_State* L) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  IActorModel* pModel = pActor ? pActor->GetModel() : nullptr;
  int x = 0, y = 0;
  if (pCore != nullptr && pModel != nullptr) {
    int mx = 0, my = 0, cx = 0, cy = 0;
    pModel->GetPosition(&mx, &my);
    if (pCore->Host().pCamera) pCore->Host().pCamera->GetOrigin(&cx, &cy);
    x = mx - cx;
    y = my + pModel->GetAnchorHeight() - pModel->GetHeight() - 80 - cy;
  }
  lua_pushinteger(L, x);
  lua_pushinteger(L, y);
  return 2;
}

int lua_GetScreenSize(lua_State* L) {
  CPlaycore* pCore = Core();
  IDrawDevice* pDraw = pCore ? pCore->Host().pDrawDevice : nullptr;
  if (pDraw == nullptr) return 0;
  lua_pushinteger(L, static_cast<std::int16_t>(pDraw->GetScreenWidth()));
  lua_pushinteger(L, static_cast<std::int16_t>(pDraw->GetScreenHeight()));
  return 2;
}

int lua_RoleConfigGet(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || lua_type(L, 1) != LUA_TSTRING) return 0;
  lua_pushinteger(L, pCore->RoleConfig().Get(lua_tostring(L, 1)));
  return 1;
}

int lua_RoleConfigSet(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || lua_type(L, 1) != LUA_TSTRING || !lua_isnumber(L, 2)) return 0;
  pCore->RoleConfig().Set(lua_tostring(L, 1), static_cast<int>(lua_tointeger(L, 2)));
  return 0;
}

// The operations of the login manager's contract (contracts/Logonry.h)
// for host.call("LoginMgr", op, ...), with its results: the zone list and
// the roles come back as tables, the account record and the profession
// entry as bytes.
#include <string>

#include "contracts/Logonry.h"
#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

void SetField(lua_State* L, const char* szName, lua_Number n) {
  lua_pushnumber(L, n);
  lua_setfield(L, -2, szName);
}
void SetText(lua_State* L, const char* szName, const char* p, std::size_t nWidth) {
  lua_pushlstring(L, p, strnlen(p, nWidth));
  lua_setfield(L, -2, szName);
}
void SetIntArray(lua_State* L, const char* szName, const std::int32_t* p, int n) {
  PushIntList(L, p, static_cast<std::size_t>(n));
  lua_setfield(L, -2, szName);
}

int PushRole(lua_State* L, const stRoleInfo* pRole) {
  if (pRole == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetText(L, "name", pRole->szName, sizeof pRole->szName);
  SetField(L, "id_low", pRole->nRoleIdLow);
  SetField(L, "id_high", pRole->nRoleIdHigh);
  SetField(L, "zone", pRole->nZoneNumber);
  SetField(L, "level", pRole->nLevel);
  SetField(L, "prof", pRole->nProfession);
  SetField(L, "body", pRole->nBodyType);
  SetIntArray(L, "parts", pRole->nParts, kRoleParts);
  SetIntArray(L, "colours", pRole->nColours, kRoleParts);
  SetField(L, "look", pRole->nLookIndex);
  SetField(L, "last", pRole->nLastLogin);
  SetField(L, "fight", pRole->nFightCap);
  SetField(L, "cur_zone", pRole->nCurZoneId);
  SetField(L, "map", pRole->nMapId);
  SetField(L, "third", pRole->nThirdChoice);
  SetField(L, "model", pRole->nModelValue);
  SetField(L, "privilege", pRole->nPrivilege);
  return 1;
}

int PushZones(lua_State* L, const stZoneList* pList) {
  if (pList == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetField(L, "current", pList->nCurIndex);
  lua_createtable(L, static_cast<int>(pList->zones.size()), 0);
  int i = 1;
  for (const stZoneInfo& zone : pList->zones) {
    lua_newtable(L);
    SetText(L, "addr", zone.szAddr, sizeof zone.szAddr);
    SetText(L, "name", zone.szName, sizeof zone.szName);
    SetText(L, "group", zone.szGroup, sizeof zone.szGroup);
    SetField(L, "id", zone.nZoneId);
    lua_pushlstring(L, zone.strKey.data(), zone.strKey.size());
    lua_setfield(L, -2, "key");
    SetField(L, "world_zone", zone.nWorldZone);
    lua_rawseti(L, -2, i++);
  }
  lua_setfield(L, -2, "zones");
  return 1;
}

// {n, ...} of a Lua table into out[0..kRoleParts-1]; false when not a table.
bool IntArray(lua_State* L, int nArg, int (&out)[kRoleParts]) {
  if (!lua_istable(L, nArg)) return false;
  for (int i = 0; i < kRoleParts; ++i) {
    lua_rawgeti(L, nArg, i + 1);
    out[i] = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  return true;
}

int SetAccountInfo(lua_State* L, ILoginMgr* p, int a, stCallError& error) {
  TArg<const stAccountInfo*> info;
  if (!info.Read(L, a, error)) return -1;
  p->SetAccountInfo(info.Get());
  return 0;
}
int GetZoneList(lua_State* L, ILoginMgr* p, int, stCallError&) { return PushZones(L, p->GetZoneList()); }
int GetCurRole(lua_State* L, ILoginMgr* p, int, stCallError&) { return PushRole(L, p->GetCurRole()); }
int GetRole(lua_State* L, ILoginMgr* p, int a, stCallError& error) {
  TArg<int> index;
  if (!index.Read(L, a, error)) return -1;
  return PushRole(L, p->GetRole(index.Get()));
}
int FindRole(lua_State* L, ILoginMgr* p, int a, stCallError& error) {
  TArg<const char*> name;
  if (!name.Read(L, a, error)) return -1;
  return PushRole(L, p->FindRole(name.Get()));
}
// (msg [, param = 10000, alt, noconn])
int SendMsg(lua_State* L, ILoginMgr* p, int a, stCallError& error) {
  TArg<int> msg, param;
  param.value = 10000;
  TArg<bool> alt, noconn;
  if (!msg.Read(L, a, error) || !param.Read(L, a + 1, error)) return -1;
  alt.Read(L, a + 2, error);
  noconn.Read(L, a + 3, error);
  lua_pushnumber(L, p->SendMsg(msg.Get(), param.Get(), alt.Get(), noconn.Get()));
  return 1;
}
// The whole message buffer as it stands (never cleared between messages).
int GetMsgBuffer(lua_State* L, ILoginMgr* p, int, stCallError&) {
  return PushBytes(L, p->GetMsgBuffer(), login_msg::kMsgBufferSize);
}
// (a, b, key, key2, {19 parts}, all, {19 colours} or nil): true when a model was made.
int GetRoleLookValue(lua_State* L, ILoginMgr* p, int a, stCallError& error) {
  TArg<int> n[4];
  for (int i = 0; i < 4; ++i) {
    if (!n[i].Read(L, a + i, error)) return -1;
  }
  int parts[kRoleParts] = {}, colours[kRoleParts] = {};
  const bool bParts = IntArray(L, a + 4, parts);
  const bool bColours = IntArray(L, a + 6, colours);
  lua_pushboolean(L, p->GetRoleLookValue(n[0].Get(), n[1].Get(), n[2].Get(), n[3].Get(), bParts ? parts : nullptr,
                                         lua_toboolean(L, a + 5) != 0, bColours ? colours : nullptr) != nullptr);
  return 1;
}

using I = ILoginMgr;
const stOpRow kRows[] = {
    MV_OP_FN(I, SetAccountInfo, "info", &SetAccountInfo),
    MV_OP(I, GetAccountInfo, ""),
    MV_OP_FN(I, GetZoneList, "", &GetZoneList),
    MV_OP(I, SetRoleListTop, "n"),
    MV_OP(I, GetRoleListTop, ""),
    MV_OP(I, GetRoleCount, ""),
    MV_OP(I, GetCurRoleIndex, ""),
    MV_OP(I, IsVersionChanged, ""),
    MV_OP(I, GetExtraText, ""),
    MV_OP_FN(I, GetCurRole, "", &GetCurRole),
    MV_OP_FN(I, GetRole, "index", &GetRole),
    MV_OP(I, DeleteRole, "name"),
    MV_OP_FN(I, FindRole, "name", &FindRole),
    MV_OP(I, SetLoginText, "text"),
    MV_OP(I, SetLoginString, "text"),
    MV_OP(I, SetLoginValue, "n"),
    MV_OP(I, GetLoginValue, ""),
    MV_OP_FN(I, SendMsg, "msg, param, alt, noconn", &SendMsg),
    MV_OP(I, SetNetOption, "a, b"),
    MV_OP(I, SendOptionSet, "option, value, lock"),
    MV_OP(I, SendOptionQuery, "option"),
    MV_OP_FN(I, GetMsgBuffer, "", &GetMsgBuffer),
    MV_OP(I, GetConnId, ""),
    MV_OP_BYTES(I, FindProfRecord, "prof, key", kProfEntrySize),
    // True when the look-part table has a row of that key.
    MV_OP(I, FindTableRecord, "key"),
    MV_OP(I, MapRoleCode, "type, n"),
    MV_OP(I, GetProfessionName, "type"),
    MV_OP(I, GetZoneNameById, "zone"),
    MV_OP(I, GetRoleZoneName, ""),
    MV_OP(I, GetAccountNumber, ""),
    MV_OP(I, GetCurZoneFullName, ""),
    MV_OP(I, GetCurZoneGroupName, ""),
    MV_OP(I, GetZoneName, "zone"),
    MV_OP_FN(I, GetRoleLookValue, "a, b, key, key2, parts, all, colours", &GetRoleLookValue),
    MV_OP(I, GetRoleTableInt, "key, key2, n"),
    MV_OP(I, GetRoleTableInt2, "key, key2, n"),
    MV_OP(I, CheckRoleResources, "index"),
    MV_OP(I, SetCurRoleShort, "n"),
    MV_OP(I, SetRoleCheckOff, "b"),
    MV_OP(I, SetCurRoleInt, "n"),
    MV_OP(I, SetGmMode, "b"),
    MV_OP(I, IsGmMode, ""),
    MV_OP(I, GetDebugMode, "refresh"),
    MV_OP(I, SetOfflineNotice, ""),
    MV_OP(I, GetNetBarLevel, ""),
    MV_OP(I, SwitchZoneLine, "zone"),
    MV_OP(I, GetCurZoneId, ""),
    MV_OP(I, GetCurZoneWorldId, ""),
    MV_OP(I, GetGmLevel, ""),
    MV_OP(I, SetGmLevel, "n"),
    MV_OP(I, SetZoneConnected, "b"),
    MV_OP(I, IsZoneConnected, ""),
    MV_OP(I, GetCodeBucket, "type, code"),
    MV_OP(I, Quit, ""),
    MV_OP(I, SetEnterCount, "n"),
    MV_OP(I, GetEnterCount, ""),
    MV_OP(I, GetLoginServerAddr, ""),
};

// host.write_msg_buffer(bytes [, offset]): bytes written into the message
// buffer of the login manager under "LoginMgr" (the deliverable's or its
// neighbour's), to show which bytes a request leaves as they were.
int L_write_msg_buffer(lua_State* L) {
  std::size_t nSize = 0;
  const char* pBytes = luaL_checklstring(L, 1, &nSize);
  const lua_Integer nOffset = luaL_optinteger(L, 2, 0);
  ILoginMgr* pLogin = ModuleAs<ILoginMgr>(HostOf(L).Module(keys::kLoginMgr));
  char* pBuffer = pLogin != nullptr ? pLogin->GetMsgBuffer() : nullptr;
  if (pBuffer == nullptr) return luaL_error(L, "write_msg_buffer: no login manager with a buffer");
  constexpr lua_Integer kSize = login_msg::kMsgBufferSize;
  if (nOffset < 0 || nOffset > kSize || static_cast<lua_Integer>(nSize) > kSize - nOffset) {
    return luaL_error(L, "write_msg_buffer: outside the %d-byte buffer", static_cast<int>(kSize));
  }
  std::memcpy(pBuffer + nOffset, pBytes, nSize);
  return 0;
}

}  // namespace

const stContractTable kLoginMgrContract = MakeContractTable<ILoginMgr>("ILoginMgr", kRows);

void RegisterLogonryContract(CRegistry& registry) {
  registry.AddContract(keys::kLoginMgr, &kLoginMgrContract);
  registry.AddContract(keys::kLoginMgrSecond, &kLoginMgrContract);
  registry.AddFunction("write_msg_buffer", &L_write_msg_buffer);
}

}  // namespace harness

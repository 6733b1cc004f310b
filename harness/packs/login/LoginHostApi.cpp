#include "harness/packs/login/LoginHostApi.h"

#include <lua.hpp>

#include <cstring>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "contracts/Logonry.h"
#include "harness/packs/login/LoginPack.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// host.start_gateway{level=, values={a, b, c}, result=}: the port, or nil.
int L_start_gateway(lua_State* L) {
  if (!lua_isnoneornil(L, 1)) luaL_checktype(L, 1, LUA_TTABLE);
  const bool bTable = lua_istable(L, 1);
  const int nLevel = bTable ? static_cast<int>(OptIntField(L, 1, "level", 0)) : 0;
  const int nResult = bTable ? static_cast<int>(OptIntField(L, 1, "result", 0)) : 0;
  std::uint32_t values[3] = {};
  if (bTable) {
    lua_getfield(L, 1, "values");
    if (lua_istable(L, -1)) {
      for (int i = 0; i < 3; ++i) {
        lua_rawgeti(L, -1, i + 1);
        values[i] = static_cast<std::uint32_t>(lua_tonumber(L, -1));
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  const int nPort = HostOf(L).Pack<CLoginPack>().GatewayPeer().Start(nLevel, values, nResult);
  if (nPort < 0) {
    lua_pushnil(L);
  } else {
    lua_pushinteger(L, nPort);
  }
  return 1;
}

// host.stop_gateway()
int L_stop_gateway(lua_State* L) {
  HostOf(L).Pack<CLoginPack>().GatewayPeer().Stop();
  return 0;
}

// host.gateway_requests(): {{decoded=, op=, id=, addr=}, ...}
int L_gateway_requests(lua_State* L) {
  const std::vector<stGatewayRequest> requests = HostOf(L).Pack<CLoginPack>().GatewayPeer().Requests();
  lua_createtable(L, static_cast<int>(requests.size()), 0);
  int i = 1;
  for (const stGatewayRequest& request : requests) {
    lua_createtable(L, 0, 4);
    lua_pushboolean(L, request.bDecoded);
    lua_setfield(L, -2, "decoded");
    lua_pushinteger(L, request.nOp);
    lua_setfield(L, -2, "op");
    lua_pushnumber(L, request.nId);
    lua_setfield(L, -2, "id");
    lua_pushstring(L, request.strAddr.c_str());
    lua_setfield(L, -2, "addr");
    lua_rawseti(L, -2, i++);
  }
  return 1;
}

// host.role_list(): what the loaded login manager holds after the role
// list: {current=, extra=, changed=, netbar=, roles={{name=, level=,
// prof=, prof_name=, body=, zone=, map=, last=, look=}, ...}}; nil without
// the login manager.
int L_role_list(lua_State* L) {
  ILoginMgr* pLogin = ModuleAs<ILoginMgr>(HostOf(L).Module(keys::kLoginMgr));
  if (pLogin == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetIntField(L, "current", pLogin->GetCurRoleIndex());
  const std::string strExtra = pLogin->GetExtraText();
  lua_pushlstring(L, strExtra.data(), strExtra.size());
  lua_setfield(L, -2, "extra");
  lua_pushboolean(L, pLogin->IsVersionChanged());
  lua_setfield(L, -2, "changed");
  SetIntField(L, "netbar", pLogin->GetNetBarLevel());
  lua_newtable(L);
  for (int i = 0; i < pLogin->GetRoleCount(); ++i) {
    const stRoleInfo* pRole = pLogin->GetRole(i);
    if (pRole == nullptr) continue;
    lua_newtable(L);
    lua_pushlstring(L, pRole->szName, strnlen(pRole->szName, sizeof pRole->szName));
    lua_setfield(L, -2, "name");
    SetIntField(L, "level", pRole->nLevel);
    SetIntField(L, "prof", pRole->nProfession);
    const char* szProf = pLogin->GetProfessionName(pRole->nProfession);
    lua_pushstring(L, szProf ? szProf : "");
    lua_setfield(L, -2, "prof_name");
    SetIntField(L, "body", pRole->nBodyType);
    SetIntField(L, "zone", pRole->nZoneNumber);
    SetIntField(L, "map", pRole->nMapId);
    SetIntField(L, "last", pRole->nLastLogin);
    SetIntField(L, "look", pRole->nLookIndex);
    lua_rawseti(L, -2, i + 1);
  }
  lua_setfield(L, -2, "roles");
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"role_list", L_role_list},
    {"start_gateway", L_start_gateway},
    {"stop_gateway", L_stop_gateway},
    {"gateway_requests", L_gateway_requests},
    {nullptr, nullptr},
};

}  // namespace

void RegisterLoginHostApi(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

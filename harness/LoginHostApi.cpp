/*
 * Gives Lua test scripts the login side of the host: a gateway peer to start, stop and inspect,
 * the launcher answers of the connection module, and a snapshot of the roles held by the login
 * manager. Each function fetches the host from its closure, converts Lua arguments to plain
 * values, and returns results as numbers, booleans or fresh tables. The scripts therefore hold
 * copies and cannot change host data through them.
 */
#include "harness/LoginHostApi.h"

#include <lua.hpp>

#include <cstring>

#include "harness/LuaHostApi.h"
#include "harness/StandInHost.h"
#include "contracts/Logonry.h"
#include "contracts/Logonry.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// The pointer is the closure's first upvalue, so this works only in functions registered through
// AddHostFunctions.
CStandInHost& Host(lua_State* L) { return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Leaves the stack as it was. Numeric text such as "5" counts as a number; a field of another type
// gives the default, not an error.
lua_Integer OptIntField(lua_State* L, int nTable, const char* szName, lua_Integer nDefault) {
  lua_getfield(L, nTable, szName);
  const lua_Integer n = lua_isnumber(L, -1) ? lua_tointeger(L, -1) : nDefault;
  lua_pop(L, 1);
  return n;
}

// host.start_gateway{level=, values={a, b, c}, result=}: the port, or nil.
int L_start_gateway(lua_State* L) {
  // No argument or nil means defaults throughout; anything else that is not a table raises a Lua
  // error.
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
        // Read as a double, which holds the full unsigned 32-bit range exactly. A missing or
        // non-numeric element becomes 0, so {7} gives 7, 0, 0.
        values[i] = static_cast<std::uint32_t>(lua_tonumber(L, -1));
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  const int nPort = Host(L).GatewayPeer().Start(nLevel, values, nResult);
  // A negative port means the gateway did not start, and the script sees nil.
  if (nPort < 0) {
    lua_pushnil(L);
  } else {
    lua_pushinteger(L, nPort);
  }
  return 1;
}

// host.stop_gateway()
int L_stop_gateway(lua_State* L) {
  Host(L).GatewayPeer().Stop();
  return 0;
}

// host.gateway_requests(): {{decoded=, op=, id=, addr=}, ...}
int L_gateway_requests(lua_State* L) {
  // Works on its own copy of the list, so the table size and the loop agree.
  const std::vector<stGatewayRequest> requests = Host(L).GatewayPeer().Requests();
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
    // Stores the request table in the outer list and pops it, leaving the outer list on top for
    // the next round.
    lua_rawseti(L, -2, i++);
  }
  return 1;
}

// host.set_launcher{ready=, submit=, ready_flag=}: what the connection
// module answers to IsLauncherReady and SubmitLauncherRecord, and the ready
// flag a submit writes (-1: none).
int L_set_launcher(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  // Fields left out are set to 1 rather than kept from an earlier call.
  Host(L).ConnModule().SetLauncherAnswers(static_cast<int>(OptIntField(L, 1, "ready", 1)),
                                          static_cast<int>(OptIntField(L, 1, "submit", 1)),
                                          static_cast<int>(OptIntField(L, 1, "ready_flag", 1)));
  return 0;
}

// host.set_launcher_ready(flag): writes the ready flag of the launcher
// record last handed to the connection module; false without one.
int L_set_launcher_ready(lua_State* L) {
  lua_pushboolean(L, Host(L).ConnModule().SetLauncherReadyFlag(static_cast<int>(luaL_checkinteger(L, 1))));
  return 1;
}

// Expects the target table on top of the stack; it sits at -2 once the value is pushed.
void SetIntField(lua_State* L, const char* szName, lua_Integer n) {
  lua_pushinteger(L, n);
  lua_setfield(L, -2, szName);
}

// host.role_list(): what the loaded login manager holds after the role
// list: {current=, extra=, changed=, netbar=, roles={{name=, level=,
// prof=, prof_name=, body=, zone=, map=, last=, look=}, ...}}; nil without
// the login manager.
int L_role_list(lua_State* L) {
  ILoginMgr* pLogin = ModuleAs<ILoginMgr>(Host(L).Module(keys::kLoginMgr));
  if (pLogin == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetIntField(L, "current", pLogin->GetCurRoleIndex());
  const std::string strExtra = pLogin->GetExtraText();
  // The explicit length keeps zero bytes inside the text.
  lua_pushlstring(L, strExtra.data(), strExtra.size());
  lua_setfield(L, -2, "extra");
  lua_pushboolean(L, pLogin->IsVersionChanged());
  lua_setfield(L, -2, "changed");
  SetIntField(L, "netbar", pLogin->GetNetBarLevel());
  lua_newtable(L);
  // Lua index is role index plus 1, while `current` is passed on unshifted. A null role leaves its
  // place empty: if role 1 is null, roles 0 and 2 appear at 1 and 3, so scripts should not rely on
  // the length operator.
  for (int i = 0; i < pLogin->GetRoleCount(); ++i) {
    const stRoleInfo* pRole = pLogin->GetRole(i);
    if (pRole == nullptr) continue;
    lua_newtable(L);
    // The name is a fixed-size array that may be filled to the end without a terminator, so the
    // length is bounded by its size.
    lua_pushlstring(L, pRole->szName, strnlen(pRole->szName, sizeof pRole->szName));
    lua_setfield(L, -2, "name");
    SetIntField(L, "level", pRole->nLevel);
    SetIntField(L, "prof", pRole->nProfession);
    const char* szProf = pLogin->GetProfessionName(pRole->nProfession);
    // A null name becomes empty text, because pushing null would store nil and drop the field.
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
    {"set_launcher", L_set_launcher},
    {"set_launcher_ready", L_set_launcher_ready},
    {nullptr, nullptr},
};

}  // namespace

void AddLoginHostApi(lua_State* L, CStandInHost* pHost) { AddHostFunctions(L, pHost, kFunctions); }

}  // namespace harness

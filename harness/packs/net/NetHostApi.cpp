#include "harness/packs/net/NetPack.h"

#include <lua.hpp>

#include "harness/core/LuaArgs.h"
#include "harness/core/StandInHost.h"
#include "protocol/login/Messages.h"

namespace harness {
namespace {

CNetPack& Pack(lua_State* L) { return HostOf(L).Pack<CNetPack>(); }

// host.set_net{result=, ms=}
int L_set_net(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number d = 0;
  if (OptField(L, "result", &d)) Pack(L).NetEngine().SetSendResult(static_cast<int>(d));
  if (OptField(L, "ms", &d)) Pack(L).NetEngine().SetMs(static_cast<int>(d));
  return 0;
}

int L_set_server_time(lua_State* L) {
  Pack(L).ServerTime().Set(static_cast<std::int64_t>(luaL_checknumber(L, 1)),
                           static_cast<std::int64_t>(luaL_optnumber(L, 2, 0)));
  return 0;
}

// host.set_enter_param(n): what the connection module's GetEnterParam answers.
int L_set_enter_param(lua_State* L) {
  Pack(L).ConnModule().SetEnterParam(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

// host.set_launcher{ready=, submit=, ready_flag=}: what the connection
// module answers to IsLauncherReady and SubmitLauncherRecord, and the ready
// flag a submit writes (-1: none).
int L_set_launcher(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  Pack(L).ConnModule().SetLauncherAnswers(static_cast<int>(OptIntField(L, 1, "ready", 1)),
                                          static_cast<int>(OptIntField(L, 1, "submit", 1)),
                                          static_cast<int>(OptIntField(L, 1, "ready_flag", 1)));
  return 0;
}

// host.set_launcher_ready(flag): writes the ready flag of the launcher
// record last handed to the connection module; false without one.
int L_set_launcher_ready(lua_State* L) {
  lua_pushboolean(L, Pack(L).ConnModule().SetLauncherReadyFlag(static_cast<int>(luaL_checkinteger(L, 1))));
  return 1;
}

// host.set_safe_lock{answer=, body_bytes=}: what SendGuarded answers and
// how many bytes of each guarded body are recorded.
int L_set_safe_lock(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number d = 0;
  if (NumField(L, 1, "answer", &d)) Pack(L).SafeLock().SetAnswer(static_cast<int>(d));
  if (NumField(L, 1, "body_bytes", &d)) {
    if (d < 0 || d > login_msg::kMsgBufferSize) return luaL_error(L, "set_safe_lock: body_bytes out of range");
    Pack(L).SafeLock().SetBodyBytes(static_cast<int>(d));
  }
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"set_net", L_set_net},
    {"set_server_time", L_set_server_time},
    {"set_enter_param", L_set_enter_param},
    {"set_launcher", L_set_launcher},
    {"set_launcher_ready", L_set_launcher_ready},
    {"set_safe_lock", L_set_safe_lock},
    {nullptr, nullptr},
};

}  // namespace

void CNetPack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

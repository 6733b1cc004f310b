#include "harness/packs/net/NetPack.h"

#include <lua.hpp>

#include <cstring>
#include <string>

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

// Raises for another word; it owns nothing when it does (a Lua error runs no destructor).
CSafeLockStandIn::Check CheckOf(lua_State* L, const char* szCheck) {
  const char* szWord = szCheck != nullptr ? szCheck : "";
  if (std::strcmp(szWord, "pass") == 0) return CSafeLockStandIn::Check::Pass;
  if (std::strcmp(szWord, "refuse") == 0) return CSafeLockStandIn::Check::Refuse;
  if (std::strcmp(szWord, "pending") == 0) return CSafeLockStandIn::Check::Pending;
  luaL_error(L, "safe lock checks are pass, refuse or pending, not '%s'", szWord);
  return CSafeLockStandIn::Check::Pass;
}

// host.set_safe_lock{answer=, body_bytes=, kind=, check=, sub=}: what
// SendGuarded answers, how many bytes of each guarded body are recorded,
// and how the lock check of a guard kind goes from now on.
int L_set_safe_lock(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number d = 0;
  if (NumField(L, 1, "answer", &d)) Pack(L).SafeLock().SetAnswer(static_cast<int>(d));
  if (NumField(L, 1, "body_bytes", &d)) {
    if (d < 0 || d > login_msg::kMsgBufferSize) return luaL_error(L, "set_safe_lock: body_bytes out of range");
    Pack(L).SafeLock().SetBodyBytes(static_cast<int>(d));
  }
  lua_getfield(L, 1, "check");
  if (lua_isstring(L, -1)) {
    const CSafeLockStandIn::Check check = CheckOf(L, lua_tostring(L, -1));
    Pack(L).SafeLock().SetCheck(static_cast<int>(OptIntField(L, 1, "kind", 0)), check,
                                static_cast<int>(OptIntField(L, 1, "sub", 0)));
  }
  lua_pop(L, 1);
  return 0;
}

// host.answer_safe_lock(kind, "pass"|"refuse"): settles the oldest pending
// check of the kind; false when none waits.
int L_answer_safe_lock(lua_State* L) {
  const int nKind = static_cast<int>(luaL_checkinteger(L, 1));
  const CSafeLockStandIn::Check check = CheckOf(L, luaL_checkstring(L, 2));
  if (check == CSafeLockStandIn::Check::Pending) return luaL_error(L, "answer_safe_lock: pass or refuse");
  lua_pushboolean(L, Pack(L).SafeLock().Settle(nKind, check == CSafeLockStandIn::Check::Pass));
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"answer_safe_lock", L_answer_safe_lock},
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

#pragma once
// The global table `host` through which a scenario plays the UI and the
// server and reads back what was recorded (see harness/README.md).
struct lua_State;
struct luaL_Reg;

namespace harness {
class CStandInHost;
class CRegistry;
// The core's own host.* functions, claimed before any pack's.
void RegisterCoreHostFunctions(CRegistry& registry);
// Makes the global table `host` of every registered function, each with
// the host as its upvalue.
void RegisterLuaHostApi(lua_State* L, CStandInHost* pHost);
}  // namespace harness

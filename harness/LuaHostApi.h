#pragma once
// The global table `host` through which a scenario plays the UI and the
// server and reads back what was recorded (see harness/README.md).
struct lua_State;
struct luaL_Reg;

namespace harness {
class CStandInHost;
void RegisterLuaHostApi(lua_State* L, CStandInHost* pHost);
// Puts the functions (ended by a null name) into the table at the top of
// the stack, each with the host as its upvalue.
void AddHostFunctions(lua_State* L, CStandInHost* pHost, const luaL_Reg* pFunctions);
}  // namespace harness

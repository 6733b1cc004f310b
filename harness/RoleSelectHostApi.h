#pragma once
// The `host` functions for the character screen (harness/README.md, "The
// character screen"). Registered into the `host` table by RegisterLuaHostApi.
struct lua_State;

namespace harness {
class CStandInHost;

// Adds the functions to the table at the top of the stack.
void AddRoleSelectHostApi(lua_State* L, CStandInHost* pHost);

}  // namespace harness

#pragma once
// The `host` functions for the character screen (harness/README.md, "The
// character screen"). Registered into the `host` table by RegisterLuaHostApi.
struct lua_State;

namespace harness {
class CRegistry;

// Adds the functions to the table at the top of the stack.
void RegisterRoleSelectHostApi(CRegistry& registry);

}  // namespace harness

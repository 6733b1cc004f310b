#pragma once
// The `host` functions for the services of the client download
// (harness/README.md, "Light-client download"). Registered into the `host`
// table by RegisterLuaHostApi.
struct lua_State;

namespace harness {
class CStandInHost;

// Adds the functions to the table at the top of the stack.
void AddDownloadHostApi(lua_State* L, CStandInHost* pHost);

}  // namespace harness

#pragma once
// The `host` functions for the services of the client download
// (harness/README.md, "Light-client download"), listed in the `host`
// table of harness/LuaHostApi.cpp. The stand-in host is the closure's
// first upvalue.
struct lua_State;

namespace harness {

// host.set_package_ready_after(n)
int LuaSetPackageReadyAfter(lua_State* L);

}  // namespace harness

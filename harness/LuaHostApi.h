#pragma once
// The global table `host` through which a scenario plays the UI and the
// server and reads back what was recorded (see harness/README.md).
struct lua_State;

namespace harness {
class CStandInHost;
void RegisterLuaHostApi(lua_State* L, CStandInHost* pHost);
}  // namespace harness

#include "harness/DownloadHostApi.h"

#include <lua.hpp>

#include "harness/StandInHost.h"

namespace harness {

// A package opened through "VFile" from now on answers IsPackageReady with
// false n times before it is ready.
int LuaSetPackageReadyAfter(lua_State* L) {
  auto* pHost = static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1)));
  pHost->VFile().SetPackageReadyAfter(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

}  // namespace harness

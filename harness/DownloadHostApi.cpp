#include "harness/DownloadHostApi.h"

#include <lua.hpp>

#include "harness/StandInHost.h"

namespace harness {
namespace {

CStandInHost& Host(lua_State* L) { return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

// host.set_package_ready_after(n): a package opened through "VFile" from
// now on answers IsPackageReady with false n times before it is ready.
int L_set_package_ready_after(lua_State* L) {
  Host(L).VFile().SetPackageReadyAfter(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"set_package_ready_after", L_set_package_ready_after},
    {nullptr, nullptr},
};

}  // namespace

void AddDownloadHostApi(lua_State* L, CStandInHost* pHost) {
  for (const luaL_Reg* pReg = kFunctions; pReg->name != nullptr; ++pReg) {
    lua_pushlightuserdata(L, pHost);
    lua_pushcclosure(L, pReg->func, 1);
    lua_setfield(L, -2, pReg->name);
  }
}

}  // namespace harness

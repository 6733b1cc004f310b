#include "harness/packs/game/GamePack.h"

#include <lua.hpp>

#include <set>

#include "harness/core/LuaArgs.h"
#include "harness/core/StandInHost.h"

namespace harness {
namespace {

CGamePack& Pack(lua_State* L) { return HostOf(L).Pack<CGamePack>(); }

// host.set_keys{vk, ...}: the keys held down from now on.
int L_set_keys(lua_State* L) {
  std::set<int> held;
  if (lua_istable(L, 1)) {
    for (int i = 1;; ++i) {
      lua_rawgeti(L, 1, i);
      if (!lua_isnumber(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      held.insert(static_cast<int>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
    }
  }
  Pack(L).InputMgr().SetHeld(std::move(held));
  return 0;
}

// host.set_key(key, down): a key held (true) or released on the input module.
int L_set_key(lua_State* L) {
  Pack(L).InputMgr().SetKeyDown(static_cast<int>(luaL_checkinteger(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"set_keys", L_set_keys},
    {"set_key", L_set_key},
    {nullptr, nullptr},
};

}  // namespace

void CGamePack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

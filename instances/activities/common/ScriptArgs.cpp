/*
 * Strict readers for Lua arguments: the type is tested first, so numeric strings are not
 * converted, and the output is written only on success.
 */
#include "instances/activities/common/ScriptArgs.h"

#include <climits>
#include <cmath>

#include <lua.hpp>

namespace activity {
namespace {
bool FiniteInRange(lua_State* L, int nIndex, double& d) {
  if (L == nullptr || lua_type(L, nIndex) != LUA_TNUMBER) return false;
  d = lua_tonumber(L, nIndex);
  // The limits lie one beyond int, so 2147483647.5 passes here and truncates to INT_MAX.
  return std::isfinite(d) && d > static_cast<double>(INT_MIN) - 1.0 && d < static_cast<double>(INT_MAX) + 1.0;
}
}  // namespace

bool ScriptArgInt(lua_State* L, int nIndex, int& nOut) {
  double d = 0;
  // 3.5 is refused here, while ScriptArgTruncated makes it 3.
  if (!FiniteInRange(L, nIndex, d) || std::trunc(d) != d) return false;
  nOut = static_cast<int>(d);
  return true;
}

bool ScriptArgTruncated(lua_State* L, int nIndex, int& nOut) {
  double d = 0;
  if (!FiniteInRange(L, nIndex, d)) return false;
  nOut = static_cast<int>(std::trunc(d));
  return true;
}

bool ScriptArgText(lua_State* L, int nIndex, std::string_view& out) {
  if (L == nullptr || lua_type(L, nIndex) != LUA_TSTRING) return false;
  std::size_t nLength = 0;
  const char* sz = lua_tolstring(L, nIndex, &nLength);
  if (sz == nullptr) return false;
  // The view points into Lua's own string, so it must not outlive that value.
  out = std::string_view(sz, nLength);
  return true;
}

}  // namespace activity

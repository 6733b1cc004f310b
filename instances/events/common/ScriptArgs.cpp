/*
 * Converts script arguments to ints, leniently or strictly, and starts table results.
 */
#include "instances/events/common/ScriptArgs.h"

#include <climits>
#include <cmath>

int TruncatedIntArg(lua_State* L, int nIndex) {
  const double d = L != nullptr ? lua_tonumber(L, nIndex) : 0.0;
  // NaN fails both comparisons below and would reach the cast.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

bool ExactIntArg(lua_State* L, int nIndex, int& nOut) {
  // The type test also refuses numeric strings, which lua_tonumber alone would convert.
  if (L == nullptr || lua_type(L, nIndex) != LUA_TNUMBER) return false;
  const double d = lua_tonumber(L, nIndex);
  // Negating the range test makes NaN fail as well; 2.5 fails because it truncates to 2.
  if (!(d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX)) || std::trunc(d) != d) return false;
  nOut = static_cast<int>(d);
  return true;
}

bool PushTableOrNil(lua_State* L, bool bValid) {
  if (bValid) {
    lua_createtable(L, 0, 0);
  } else {
    lua_pushnil(L);
  }
  return bValid;
}

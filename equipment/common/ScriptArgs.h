#pragma once
// Arguments of the tools' script functions: a function acts only when the
// script passed exactly the arguments it takes, and a number argument is
// truncated to an int (NaN gives 0, values beyond the range its ends).
#include <lua.hpp>

#include <climits>
#include <cmath>

inline bool HasArgs(lua_State* L, int nCount) { return L != nullptr && lua_gettop(L) == nCount; }

inline int IntArg(lua_State* L, int n) {
  const double d = lua_tonumber(L, n);
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

#pragma once
// What every host.* function needs: the host (the closure's first upvalue)
// and the optional fields of a settings table.
#include <lua.hpp>

#include <string>

namespace harness {
class CStandInHost;

inline CStandInHost& HostOf(lua_State* L) {
  return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Lua 5.1 raises an error with longjmp, which runs no destructor: a host.*
// function checks its arguments before it makes any C++ object, and a body
// that owns objects reports a later error through strError instead of
// raising it. RaiseAfter raises that error once the body's objects are gone
// (only the error text on the Lua stack is left); otherwise it returns the
// body's count of results.
template <class Body>
int RaiseAfter(lua_State* L, Body&& body) {
  bool bFailed = false;
  int nResults = 0;
  {
    std::string strError;
    nResults = body(strError);
    if (!strError.empty()) {
      lua_pushlstring(L, strError.data(), strError.size());
      bFailed = true;
    }
  }
  return bFailed ? lua_error(L) : nResults;
}

// Raises unless every argument from nFirst on is a number or a text (the
// values of the pack formats).
inline void CheckPackArgs(lua_State* L, int nFirst) {
  for (int i = nFirst; i <= lua_gettop(L); ++i) {
    if (lua_type(L, i) != LUA_TNUMBER) luaL_checkstring(L, i);
  }
}

inline std::string CheckBytes(lua_State* L, int nArg) {
  std::size_t n = 0;
  const char* p = luaL_checklstring(L, nArg, &n);
  return std::string(p, n);
}

// A number field of the table at nTable; false (and *pValue untouched) when absent.
inline bool NumField(lua_State* L, int nTable, const char* szName, lua_Number* pValue) {
  lua_getfield(L, nTable, szName);
  const bool bSet = lua_isnumber(L, -1) != 0;
  if (bSet) *pValue = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return bSet;
}
template <class T>
void IntField(lua_State* L, int nTable, const char* szName, T& out) {
  lua_Number d = 0;
  if (NumField(L, nTable, szName, &d)) out = static_cast<T>(d);
}
inline bool BoolField(lua_State* L, int nTable, const char* szName, bool& out) {
  lua_getfield(L, nTable, szName);
  const bool bSet = lua_isboolean(L, -1);
  if (bSet) out = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return bSet;
}
// The same for the settings table given as argument 1.
inline bool OptField(lua_State* L, const char* szName, lua_Number* pValue) { return NumField(L, 1, szName, pValue); }
inline bool OptBoolField(lua_State* L, const char* szName, bool* pValue) { return BoolField(L, 1, szName, *pValue); }
inline lua_Integer OptIntField(lua_State* L, int nTable, const char* szName, lua_Integer nDefault) {
  lua_getfield(L, nTable, szName);
  const lua_Integer n = lua_isnumber(L, -1) ? lua_tointeger(L, -1) : nDefault;
  lua_pop(L, 1);
  return n;
}
inline void SetIntField(lua_State* L, const char* szName, lua_Integer n) {
  lua_pushinteger(L, n);
  lua_setfield(L, -2, szName);
}

}  // namespace harness

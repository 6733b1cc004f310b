#pragma once
// The shape of a contract's operation table for host.call(key, op, ...):
// each row names an operation and calls it on the module with the Lua
// arguments from nArg on, pushing its results.
#include <lua.hpp>

#include <cstring>
#include <string>

class IModule;

namespace harness {

template <class I>
struct TContractOp {
  const char* szName;
  int (*fn)(lua_State* L, I* pModule, int nArg);
};

// Finds szOp in the null-ended table and calls it; a Lua error for an
// unknown operation.
template <class I>
int CallContractOp(lua_State* L, const TContractOp<I>* pOps, I* pModule, const char* szOp, int nArg) {
  for (const TContractOp<I>* p = pOps; p->szName != nullptr; ++p) {
    if (std::strcmp(p->szName, szOp) == 0) return p->fn(L, pModule, nArg);
  }
  return luaL_error(L, "call: no operation %s", szOp);
}

inline int ArgInt(lua_State* L, int n) { return static_cast<int>(luaL_checkinteger(L, n)); }
inline bool ArgBool(lua_State* L, int n) { return lua_toboolean(L, n) != 0; }
inline const char* ArgText(lua_State* L, int n) { return lua_isnoneornil(L, n) ? nullptr : luaL_checkstring(L, n); }

inline int PushInt(lua_State* L, lua_Number n) {
  lua_pushnumber(L, n);
  return 1;
}
inline int PushBool(lua_State* L, bool b) {
  lua_pushboolean(L, b);
  return 1;
}
// A text the module hands out; nil for a null pointer.
inline int PushText(lua_State* L, const char* sz) {
  if (sz == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushstring(L, sz);
  }
  return 1;
}
inline int PushBytes(lua_State* L, const void* p, std::size_t n) {
  if (p == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushlstring(L, static_cast<const char*>(p), n);
  }
  return 1;
}

}  // namespace harness

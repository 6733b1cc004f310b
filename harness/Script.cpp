/*
 * Writes and reads Lua tables for plug-ins through the Lua C API. BeginArrayItem and BeginField
 * open a nested table and leave it on top of the stack, the setters fill the table at nIndex, and
 * EndTable closes the nested one. The setters leave the stack as high as they found it.
 */
#include "harness/Script.h"

#include <lua.hpp>


namespace harness {
namespace {
// The table a setter works on: nIndex as given before the value is pushed.
// Only tables are written; anything else is left alone.
bool IsTableAt(lua_State* L, int nIndex) { return L != nullptr && lua_type(L, nIndex) == LUA_TTABLE; }
// A pushed value moves relative indexes down by one, so -1 becomes -2. Absolute indexes such as 2,
// and the registry and other pseudo-indexes, still name the same slot and stay as they are.
int AfterPush(int nIndex) { return nIndex < 0 && nIndex > LUA_REGISTRYINDEX ? nIndex - 1 : nIndex; }
}  // namespace

void CScript::BeginArrayItem(lua_State* L, int nIndex) {
  if (!IsTableAt(L, -1)) return;
  lua_newtable(L);
  // The assignment consumes one reference, and the second stays on top as the open table. With
  // both pushed, the outer table is at -3.
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, nIndex);
}

void CScript::BeginField(lua_State* L, const char* szName) {
  if (!IsTableAt(L, -1) || szName == nullptr) return;
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, szName);
}

void CScript::EndTable(lua_State* L, int) {
  // Never pops below the table a script function was given.
  if (L != nullptr && lua_gettop(L) > 1 && lua_type(L, -1) == LUA_TTABLE) lua_pop(L, 1);
}

void CScript::SetBool(lua_State* L, const char* szKey, bool bValue, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr) return;
  lua_pushboolean(L, bValue);
  lua_setfield(L, AfterPush(nIndex), szKey);
}

void CScript::SetInt(lua_State* L, const char* szKey, int nValue, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr) return;
  lua_pushinteger(L, nValue);
  lua_setfield(L, AfterPush(nIndex), szKey);
}

void CScript::SetNumber(lua_State* L, const char* szKey, double dValue, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr) return;
  lua_pushnumber(L, dValue);
  lua_setfield(L, AfterPush(nIndex), szKey);
}

void CScript::SetString(lua_State* L, const char* szKey, const char* szValue, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr) return;
  lua_pushstring(L, szValue ? szValue : "");
  lua_setfield(L, AfterPush(nIndex), szKey);
}

void CScript::SetFunc(lua_State* L, const char* szKey, ScriptFunc pFunc, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr || pFunc == nullptr) return;
  lua_pushcfunction(L, pFunc);
  lua_setfield(L, AfterPush(nIndex), szKey);
}

void CScript::SetArrayString(lua_State* L, int nArrayIndex, const char* szValue, int nIndex) {
  if (!IsTableAt(L, nIndex)) return;
  lua_pushstring(L, szValue ? szValue : "");
  lua_rawseti(L, AfterPush(nIndex), nArrayIndex);
}

int CScript::GetInt(lua_State* L, const char* szKey, int nIndex) {
  if (!IsTableAt(L, nIndex) || szKey == nullptr) return 0;
  // Nothing has been pushed yet, so nIndex is used unadjusted. A missing or non-numeric field
  // reads as 0, while a numeric string such as "12" reads as 12.
  lua_getfield(L, nIndex, szKey);
  const int nValue = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return nValue;
}

}  // namespace harness

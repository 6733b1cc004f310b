#include "harness/core/Script.h"

#include <lua.hpp>

#include <string>

#include "harness/core/Recorder.h"
#include "platform/Files.h"
#include "platform/Paths.h"


namespace harness {
namespace {
// The table a setter works on: nIndex as given before the value is pushed.
// Only tables are written; anything else is left alone.
bool IsTableAt(lua_State* L, int nIndex) { return L != nullptr && lua_type(L, nIndex) == LUA_TTABLE; }
int AfterPush(int nIndex) { return nIndex < 0 && nIndex > LUA_REGISTRYINDEX ? nIndex - 1 : nIndex; }
}  // namespace

void CScript::BeginArrayItem(lua_State* L, int nIndex) {
  if (!IsTableAt(L, -1)) return;
  lua_newtable(L);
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
  lua_getfield(L, nIndex, szKey);
  const int nValue = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return nValue;
}

int CScript::LoadFile(const char* szFile) {
  std::string source;
  const bool bRead = m_L != nullptr && szFile != nullptr && platform::IsInsideClientFolder(szFile) &&
                     platform::ReadWholeFile(szFile, source);
  bool bRan = false;
  std::string strError;
  if (bRead) {
    if (luaL_loadbuffer(m_L, source.data(), source.size(), szFile) == 0 && lua_pcall(m_L, 0, 0, 0) == 0) {
      bRan = true;
    } else {
      const char* sz = lua_tostring(m_L, -1);
      strError = sz ? sz : "";
      lua_pop(m_L, 1);
    }
  }
  if (m_pRecorder != nullptr) {
    m_pRecorder->Call("Script", "LoadFile").Text("file", szFile).Int("ok", bRan).Text("error", strError);
  }
  return bRan ? 0 : -2;
}

// A table whose [1] is set is read as a sequence, any other as keyed.
int CScript::GetTopVarType() {
  if (m_L == nullptr || lua_gettop(m_L) == 0) return 0;
  switch (lua_type(m_L, -1)) {
    case LUA_TNUMBER: return 1;
    case LUA_TSTRING: return 2;
    case LUA_TFUNCTION: return 5;
    case LUA_TTABLE: {
      lua_rawgeti(m_L, -1, 1);
      const bool bSequence = !lua_isnil(m_L, -1);
      lua_pop(m_L, 1);
      return bSequence ? 3 : 4;
    }
    default: return 0;
  }
}

}  // namespace harness

/*
 * Fills a new Lua table through the script helper. The constructor leaves the table on the stack
 * top and the setters address it as -1, so nothing else may stay pushed above it while it is being
 * filled. Overloads with numbers first format the key and then use the plain setters.
 */
#include "instances/activities/common/ScriptTable.h"

#include <lua.hpp>

#include "framework/Helpers.h"

namespace activity {
namespace {
std::string Key(const char* szFormat, int a, int b = 0, int c = 0) {
  char szKey[96];
  // Numbers that the format does not use are ignored, so one helper serves keys with one to three.
  SafeSprintf(szKey, sizeof szKey, szFormat ? szFormat : "", a, b, c);
  return szKey;
}
}  // namespace

CScriptTable::CScriptTable(lua_State* L, IScript* pScript) : m_L(L), m_pScript(pScript) { lua_newtable(L); }

void CScriptTable::Int(const char* szKey, int nValue) { m_pScript->SetInt(m_L, szKey, nValue, -1); }
void CScriptTable::Text(const char* szKey, const std::string& strValue) {
  m_pScript->SetString(m_L, szKey, strValue.c_str(), -1);
}
// The last number is the value; those before it go into the key.
void CScriptTable::Int(const char* szFormat, int a, int nValue) { Int(Key(szFormat, a).c_str(), nValue); }
void CScriptTable::Int(const char* szFormat, int a, int b, int nValue) { Int(Key(szFormat, a, b).c_str(), nValue); }
void CScriptTable::Int(const char* szFormat, int a, int b, int c, int nValue) {
  Int(Key(szFormat, a, b, c).c_str(), nValue);
}
void CScriptTable::Text(const char* szFormat, int a, const std::string& strValue) {
  Text(Key(szFormat, a).c_str(), strValue);
}
void CScriptTable::Text(const char* szFormat, int a, int b, const std::string& strValue) {
  Text(Key(szFormat, a, b).c_str(), strValue);
}
void CScriptTable::Text(const char* szFormat, int a, int b, int c, const std::string& strValue) {
  Text(Key(szFormat, a, b, c).c_str(), strValue);
}

}  // namespace activity

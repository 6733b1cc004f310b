#pragma once
// A Lua table the activity modules hand the scripts: made on the stack
// top, filled through the host's script helper, keys formatted from
// stored (scrambled) formats with their numbers.
#include <string>

#include "host/ui/GameUI.h"

namespace activity {

class CScriptTable {
 public:
  // Pushes a new table; the helper fills it (left on the stack as the
  // function's result).
  CScriptTable(lua_State* L, IScript* pScript);

  void Int(const char* szKey, int nValue);
  void Text(const char* szKey, const std::string& strValue);
  // The key made from a format and one or two numbers.
  void Int(const char* szFormat, int a, int nValue);
  void Int(const char* szFormat, int a, int b, int nValue);
  void Int(const char* szFormat, int a, int b, int c, int nValue);
  void Text(const char* szFormat, int a, const std::string& strValue);
  void Text(const char* szFormat, int a, int b, const std::string& strValue);
  void Text(const char* szFormat, int a, int b, int c, const std::string& strValue);

 private:
  lua_State* m_L;
  IScript* m_pScript;
};

}  // namespace activity

#pragma once
// Reading the activity modules' script arguments: numbers from Lua are
// doubles, so an integer argument is taken only when it is one (a cast of
// 1e300 or NaN to int is no value), and texts only when they are texts.
#include <string_view>

struct lua_State;

namespace activity {

// An integral number within int range at the stack index.
bool ScriptArgInt(lua_State* L, int nIndex, int& nOut);
// A finite number within int range, cut towards zero ("the number as an
// integer").
bool ScriptArgTruncated(lua_State* L, int nIndex, int& nOut);
// A string argument (a number is no text here).
bool ScriptArgText(lua_State* L, int nIndex, std::string_view& out);

}  // namespace activity

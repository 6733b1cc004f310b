#pragma once
// Arguments and results of the events' script functions: a function acts
// only on the argument count it takes, numbers become ints without the
// undefined conversion of an out-of-range double, and result tables are
// filled through the host's script helper.
#include <lua.hpp>


inline bool HasArgCount(lua_State* L, int nCount) { return L != nullptr && lua_gettop(L) == nCount; }

// The argument truncated toward zero, as a C cast would on the host (NaN
// gives 0, values beyond an int give its nearer end).
int TruncatedIntArg(lua_State* L, int nIndex);
// The argument when it is a whole number within an int; false for
// fractions, NaN, huge values and non-numbers.
bool ExactIntArg(lua_State* L, int nIndex, int& nOut);

// The result of a function that gives a table: a new table on the stack
// (to fill through the script helper's setters, which fill the table on
// the stack top) when bValid, else nil; returns bValid.
bool PushTableOrNil(lua_State* L, bool bValid);

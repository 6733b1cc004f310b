#pragma once
// Reading the arguments of the item script functions with their types
// checked: a number must be a Lua number (not a text that looks like one)
// whose value fits the type, a text must be a Lua string. A missing or
// wrong argument is refused (false, the output untouched), never guessed.
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "framework/GbkText.h"

namespace script_args {

// A number argument within [nMin, nMax], truncated toward zero.
inline bool Number(lua_State* L, int nArg, double dMin, double dMax, double* pOut) {
  if (lua_type(L, nArg) != LUA_TNUMBER) return false;
  const double d = std::trunc(static_cast<double>(lua_tonumber(L, nArg)));
  if (!(d >= dMin && d <= dMax)) return false;  // also refuses NaN
  *pOut = d;
  return true;
}

inline bool Int(lua_State* L, int nArg, int* pOut) {
  double d = 0;
  if (!Number(L, nArg, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &d)) return false;
  *pOut = static_cast<int>(d);
  return true;
}

// An amount the way lua_tonumber gives it (a text that is no number, or
// nothing, is 0), truncated and taken as its low 32 bits, so that -1 is
// 4294967295; NaN and values beyond the 64-bit range give 0.
inline std::uint32_t UnsignedAmount(lua_State* L, int nArg) {
  const double d = std::trunc(static_cast<double>(lua_tonumber(L, nArg)));
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(d > -kLimit && d < kLimit)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(d));
}

// A 64-bit id within the doubles' exact range.
inline bool Int64(lua_State* L, int nArg, std::int64_t* pOut) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  double d = 0;
  if (!Number(L, nArg, -kExact, kExact, &d)) return false;
  *pOut = static_cast<std::int64_t>(d);
  return true;
}

// The bytes of a string argument (up to its first zero byte, as the host
// takes texts).
inline bool Text(lua_State* L, int nArg, std::string_view* pOut) {
  if (lua_type(L, nArg) != LUA_TSTRING) return false;
  std::size_t n = 0;
  const char* p = lua_tolstring(L, nArg, &n);
  const std::string_view text(p, n);
  *pOut = text.substr(0, text.find('\0'));
  return true;
}

// The text without a lone lead byte at its end: the half of a double-byte
// character whose other half is missing.
inline std::string_view WholeCharacters(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size()) {
    if (!IsGbkLeadByte(static_cast<unsigned char>(text[n]))) {
      ++n;
    } else if (n + 1 < text.size()) {
      n += 2;
    } else {
      break;
    }
  }
  return text.substr(0, n);
}

}  // namespace script_args

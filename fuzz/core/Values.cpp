/*
 * Turns random draws into Lua source, Lua stack values and readable byte dumps. LuaArgument picks
 * a kind of value and writes it through LuaNumber, LuaString or a nested call to itself. Text with
 * fuzz_any in it needs RegisterLuaValues to have run on the state first, as that call sets the
 * global. What a fuzz_any table answers is worked out at the read, apart from the caller's
 * generator. The verbosity flag is shared by all Lua states of the process.
 */
#include "fuzz/core/Values.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace fuzz {
namespace {

bool g_bVerboseValues = false;

// "1" goes out as ["1"], a string key, which Lua keeps apart from the index 1.
const char* const kKeys[] = {"name", "id", "type", "value", "index", "count", "text", "key", "x", "y",
                             "level", "prof", "body", "zone", "path", "file", "num", "n", "1", "data"};

// __index of a fuzz_any table: the value of a key depends on the table's
// seed and the key alone.
int L_any_index(lua_State* L) {
  const std::uint64_t nSeed = static_cast<std::uint64_t>(lua_tonumber(L, lua_upvalueindex(1)));
  std::size_t nLen = 0;
  // lua_tolstring converts a number in place, so it gets a copy and the key at index 2 keeps its
  // type.
  lua_pushvalue(L, 2);
  const char* szKey = lua_tolstring(L, -1, &nLen);  // a number key becomes its text
  // Keys without a text form, such as booleans, all share "?". The text is copied before the pop,
  // after which Lua may free it.
  const std::string strKey = szKey ? std::string(szKey, nLen) : std::string("?");
  lua_pop(L, 1);
  CRandom rng(CRandom::Mix(nSeed, strKey));
  std::string strShown;
  switch (rng.Below(5)) {
    case 0:
      lua_pushnil(L);
      strShown = "nil";
      break;
    case 1:
    case 2: {
      const double d = rng.Number();
      lua_pushnumber(L, d);
      strShown = LuaNumber(d);
      break;
    }
    case 3: {
      const std::string s = rng.Text();
      lua_pushlstring(L, s.data(), s.size());
      strShown = LuaString(s);
      break;
    }
    default:
      lua_pushboolean(L, rng.Chance(50));
      strShown = lua_toboolean(L, -1) ? "true" : "false";
  }
  if (g_bVerboseValues) std::fprintf(stderr, "  fuzz_any read %s = %s\n", strKey.c_str(), strShown.c_str());
  return 1;
}

// The table stays empty and answers through __index, so pairs finds nothing, and a key the script
// has set itself is read directly.
int L_any(lua_State* L) {
  const lua_Number dSeed = luaL_checknumber(L, 1);
  lua_newtable(L);
  lua_newtable(L);  // its metatable
  lua_pushnumber(L, dSeed);
  lua_pushcclosure(L, &L_any_index, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  return 1;
}

}  // namespace

// Lua has no literal for NaN or infinity, hence the divisions. The parentheses keep a minus sign
// in front of a negative number from starting a comment.
std::string LuaNumber(double d) {
  if (std::isnan(d)) return "(0/0)";
  if (std::isinf(d)) return d > 0 ? "(1/0)" : "(-1/0)";
  char sz[40];
  std::snprintf(sz, sizeof sz, "%.17g", d);
  return d < 0 ? std::string("(") + sz + ")" : sz;
}

// 200 times M becomes string.rep("M", 200). The inner call gets one byte, so it cannot recurse
// again, and the size test keeps str[0] off an empty string.
std::string LuaString(const std::string& str) {
  if (str.size() >= 16 && str.find_first_not_of(str[0]) == std::string::npos) {
    return "string.rep(" + LuaString(str.substr(0, 1)) + ", " + std::to_string(str.size()) + ")";
  }
  std::string out = "\"";
  for (unsigned char c : str) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char sz[8];
      std::snprintf(sz, sizeof sz, "\\%03u", c);  // three digits: a digit after it cannot join
      out += sz;
    }
  }
  return out + "\"";
}

std::string LuaArgument(CRandom& rng, int nDepth) {
  // From depth 2 on, cases 8 and up drop out, so table literals nest at most two deep and the
  // recursion ends.
  switch (rng.Below(nDepth > 1 ? 8 : 11)) {
    case 0: return "nil";
    case 1: return rng.Chance(50) ? "true" : "false";
    case 2:
    case 3:
    case 4: return LuaNumber(rng.Number());
    case 5:
    case 6:
    case 7: return LuaString(rng.Text());
    case 8: return "fuzz_any(" + std::to_string(rng.Below(1000000)) + ")";
    default: {
      std::string out = "{";
      const int n = rng.Int(0, 6);
      for (int i = 0; i < n; ++i) {
        if (i > 0) out += ", ";
        if (rng.Chance(50)) out += std::string("[\"") + kKeys[rng.Below(sizeof kKeys / sizeof kKeys[0])] + "\"] = ";
        out += LuaArgument(rng, nDepth + 1);
      }
      return out + "}";
    }
  }
}

std::string LuaArgumentOf(CRandom& rng, char cShape) {
  switch (cShape) {
    case 'p': return LuaString(rng.Path());
    case 't': return LuaString(rng.Chance(70) ? "key" + std::to_string(rng.Int(0, 3)) : rng.Text());
    case 'n': return LuaNumber(rng.Number());
    case 'b': return rng.Chance(50) ? "true" : "false";
    case 'T': return rng.Chance(50) ? "fuzz_any(" + std::to_string(rng.Below(1000000)) + ")" : "{}";
    default: return LuaArgument(rng);
  }
}

void RegisterLuaValues(lua_State* L, bool bVerbose) {
  g_bVerboseValues = bVerbose;
  lua_pushcfunction(L, &L_any);
  lua_setglobal(L, "fuzz_any");
}

// Leaves exactly one table on every path: an error message or a drawn value that is no table is
// popped and replaced by an empty one.
void PushRandomTable(lua_State* L, CRandom& rng) {
  std::string strSource = "return " + LuaArgument(rng, 1);
  if (luaL_loadbuffer(L, strSource.data(), strSource.size(), "=fuzz") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    lua_pop(L, 1);
    lua_newtable(L);
    return;
  }
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
  }
}

std::string DescribeBytes(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  auto hex = [](const std::string& s, std::size_t nFrom, std::size_t nTo) {
    std::string out;
    for (std::size_t i = nFrom; i < nTo; ++i) {
      out += kHex[static_cast<unsigned char>(s[i]) >> 4];
      out += kHex[static_cast<unsigned char>(s[i]) & 15];
    }
    return out;
  };
  if (bytes.size() <= 256) return "hex " + hex(bytes, 0, bytes.size());
  std::string out = std::to_string(bytes.size()) + " bytes, zero but";
  std::size_t i = 0;
  // The limit is tested between runs, so one long run may pass it.
  while (i < bytes.size() && out.size() < 6000) {
    if (bytes[i] == 0) {
      ++i;
      continue;
    }
    // A run continues over a single zero and ends at two: 01 00 02 00 00 03 gives @0:010002 and
    // @5:03.
    std::size_t j = i;
    while (j < bytes.size() && (bytes[j] != 0 || (j + 1 < bytes.size() && bytes[j + 1] != 0))) ++j;
    out += " @" + std::to_string(i) + ":" + hex(bytes, i, j);
    i = j;
  }
  if (i < bytes.size()) out += " ...";
  return out;
}

std::int32_t DrawCoordinate(CRandom& rng) {
  if (rng.Chance(50)) return rng.Pick(std::vector<std::int32_t>{INT32_MIN, -1, 0, INT32_MAX});
  return rng.Chance(80) ? rng.Int(0, 1200) : static_cast<std::int32_t>(rng.BoundaryInt(4));
}

}  // namespace fuzz

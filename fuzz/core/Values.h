#pragma once
// Script values and records as the drivers make them, written as text a
// person can read back: every script argument is Lua source, so the case
// printed is the call that was run.
#include <cstdint>
#include <string>

#include "fuzz/core/Random.h"

struct lua_State;

namespace fuzz {

// A Lua literal for the value.
std::string LuaNumber(double d);
std::string LuaString(const std::string& str);
// One script argument as Lua source: nil, a boolean, a number, a text, a
// table literal (nested), or fuzz_any(n): a table that answers every key
// it is asked for with a value of its own seed.
std::string LuaArgument(CRandom& rng, int nDepth = 0);
// An argument of a shape letter (Target.h, AddScriptShape).
std::string LuaArgumentOf(CRandom& rng, char cShape);
// Registers fuzz_any in the state; bVerbose prints each key it answers.
void RegisterLuaValues(lua_State* L, bool bVerbose);
// Pushes the table of a LuaArgument-style literal made from the generator
// (for callbacks that read a table from the stack).
void PushRandomTable(lua_State* L, CRandom& rng);

// A coordinate or size of what the host draws or points at: one of INT_MIN,
// -1, 0 and INT_MAX half the time, otherwise a value on a screen.
std::int32_t DrawCoordinate(CRandom& rng);

// A record for a case description: the whole hex when short, otherwise
// its size and the runs of bytes that are not zero.
std::string DescribeBytes(const std::string& bytes);

}  // namespace fuzz

#pragma once
// The names the wave activities (the horse race, the demon challenge)
// keep stored scrambled: script functions, the keys of the tables they
// hand the scripts, the formats of their UI events and the race's UI
// state name. Code names them by these constants; tests and scenarios use
// the texts.
#include "framework/Unscrambler.h"

namespace wave_names {

// The horse race.
inline constexpr auto kFnGetRaceData = ::Scramble("lua_GetRaceData");
inline constexpr auto kFnAskRaceData = ::Scramble("lua_AskRaceData");
// The UI state the race map is entered in.
inline constexpr auto kRaceState = ::Scramble("horserace");
// The demon challenge.
inline constexpr auto kFnGetDemonData = ::Scramble("lua_GetDemonData");
inline constexpr auto kFnAskDemonData = ::Scramble("lua_AskDemonData");

// Table keys, one per value.
inline constexpr auto kKeyFlag = ::Scramble("bFlag");
inline constexpr auto kKeyNextWaveTime = ::Scramble("nNextWaveTime");
inline constexpr auto kKeyCurWave = ::Scramble("nCurWave");
inline constexpr auto kKeyMaxWave = ::Scramble("nMaxWave");
inline constexpr auto kKeyLastXP = ::Scramble("nLastXP");
inline constexpr auto kKeyNowXP = ::Scramble("nNowXP");
inline constexpr auto kKeyExpectXp = ::Scramble("nExpectXp");
inline constexpr auto kKeyTotalXP = ::Scramble("nTotalXP");
inline constexpr auto kKeyIceCnt = ::Scramble("nIceCnt");
inline constexpr auto kKeyEarthCnt = ::Scramble("nEarthCnt");
inline constexpr auto kKeyAeroliteCnt = ::Scramble("nAeroliteCnt");
inline constexpr auto kKeyRepairCnt = ::Scramble("nRepairCnt");
inline constexpr auto kKeyCurDiedTimes = ::Scramble("nCurDiedTimes");
inline constexpr auto kKeyTotalCPC = ::Scramble("nTotalCPC");

// Formats of UI events 378/379 and 415/416: one integer.
inline constexpr auto kFmtOneInt = ::Scramble("%d");

}  // namespace wave_names

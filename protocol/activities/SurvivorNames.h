#pragma once
// The names the survival arena keeps stored scrambled: its script
// functions and their table keys, the formats of UI events 375 and 90, the
// log line of a remaining time below one, and the level-up effect. Code
// names them by these constants; tests and scenarios use the texts. The
// game state's name is the panel's (panel_names::kGameState).
#include "framework/Unscrambler.h"

namespace survivor_names {

inline constexpr auto kFnIsInMap = ::Scramble("lua_Survivor_IsInMap");
inline constexpr auto kFnGetProgress = ::Scramble("lua_Survivor_GetProgress");
inline constexpr auto kFnGetStatistics = ::Scramble("lua_Survivor_GetStatistics");
inline constexpr auto kFnAction = ::Scramble("lua_Survivor_Action");
inline constexpr auto kFnGetEndFlag = ::Scramble("lua_Survivor_GetEndFlag");

// Table keys, in the order they are written.
inline constexpr auto kKeyRoleLevel = ::Scramble("nRoleLevel");
inline constexpr auto kKeyCounter1 = ::Scramble("nCounter1");
inline constexpr auto kKeyCounter2 = ::Scramble("nCounter2");
inline constexpr auto kKeyLevelPoints = ::Scramble("nLevelPoints");
inline constexpr auto kKeyLevelWidth = ::Scramble("nLevelWidth");
inline constexpr auto kKeyPointsA = ::Scramble("nPointsA");
inline constexpr auto kKeyPointsB = ::Scramble("nPointsB");
inline constexpr auto kKeyDeaths = ::Scramble("nDeaths");
inline constexpr auto kKeyBestStreak = ::Scramble("nBestStreak");
inline constexpr auto kKeyStatCD = ::Scramble("nStatCD");
inline constexpr auto kKeyStatE = ::Scramble("nStatE");
inline constexpr auto kKeyStatF = ::Scramble("nStatF");
inline constexpr auto kKeyStatG = ::Scramble("nStatG");
inline constexpr auto kKeyReserved = ::Scramble("nReserved");

// UI event 375 on entry (2, the remaining time) and from the statistics
// (1); UI event 90 (0).
inline constexpr auto kFmtKeyTimeEntry = ::Scramble("%d,%d");
inline constexpr auto kFmtOneInt = ::Scramble("%d");
// The level-2 log line when the remaining time is below one.
inline constexpr auto kFmtKeyTimeLow = ::Scramble("survivor key time %d below 1");
inline constexpr auto kLevelUpEffect = ::Scramble("TX_SurvivorLevelUp.eff");

}  // namespace survivor_names

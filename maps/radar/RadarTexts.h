#pragma once
// Texts the radar keeps scrambled.
#include "framework/Unscrambler.h"

namespace radar_texts {
inline constexpr auto kFrameImage = Scramble("res\\uires\\radar\\frame.gsa");
inline constexpr auto kOwnLabel = Scramble("标记");
// The privileged move: (map id, x, y).
inline constexpr auto kMoveCommand = Scramble("/move %d %d %d");
// The clock (strftime).
inline constexpr auto kClockFormat = Scramble("%H:%M");
constexpr const char* kFnInit = "lua_InitRadarMap";
constexpr const char* kFnSetLabel = "lua_SetRadarMapLabel";
constexpr const char* kFnClock = "lua_GetSketchClock";
constexpr const char* kFnGmMove = "lua_GMMoveToPos";
constexpr const char* kFnMove = "lua_MoveToPos";
}  // namespace radar_texts

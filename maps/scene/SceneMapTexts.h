#pragma once
// Names and texts the scene map keeps scrambled.
#include "framework/Unscrambler.h"

namespace scenemap_texts {
// Script functions 1 to 13.
inline constexpr auto kFnSetView = Scramble("lua_SceneMap_SetView");
inline constexpr auto kFnShowMap = Scramble("lua_SceneMap_ShowMap");
inline constexpr auto kFnIsCurMap = Scramble("lua_SceneMap_IsCurMap");
inline constexpr auto kFnClearMarks = Scramble("lua_SceneMap_ClearMarks");
inline constexpr auto kFnResumeWalk = Scramble("lua_SceneMap_ResumeWalk");
inline constexpr auto kFnIsOpenWorld = Scramble("lua_SceneMap_IsOpenWorld");
inline constexpr auto kFnSwitchOverlay = Scramble("lua_SceneMap_SwitchOverlay");
inline constexpr auto kFnWalkToCursor = Scramble("lua_SceneMap_WalkToCursor");
inline constexpr auto kFnPress = Scramble("lua_SceneMap_Press");
inline constexpr auto kFnGrabOverlay = Scramble("lua_SceneMap_GrabOverlay");
inline constexpr auto kFnListCount = Scramble("lua_SceneMap_GetListCount");
inline constexpr auto kFnSelectRow = Scramble("lua_SceneMap_SelectRow");
inline constexpr auto kFnWalkToRow = Scramble("lua_SceneMap_WalkToRow");
constexpr const char* kFnSceneClass = "lua_SceneMap_GetCurSceneClass";
constexpr const char* kFnGuildWarInfo = "lua_SceneMap_GetGuildWarInfo";

// Images: the four list-row icons R1 to R4 and the route dot.
inline constexpr auto kRowIcon1 = Scramble("res\\uires\\scenemap\\row_mark_d.gsa");
inline constexpr auto kRowIcon2 = Scramble("res\\uires\\scenemap\\row_mark_c.gsa");
inline constexpr auto kRowIcon3 = Scramble("res\\uires\\scenemap\\row_mark_a.gsa");
inline constexpr auto kRowIcon4 = Scramble("res\\uires\\scenemap\\row_mark_b.gsa");
inline constexpr auto kRouteDot = Scramble("res\\uires\\scenemap\\route_dot.gsa");
constexpr const char* kNamePlate = "res\\uires\\achieveui\\Achieve_TypeCheck.gsa";

// The world boxes: a script global, an array of {id = map id, rect = {x, y, w, h}}.
inline constexpr auto kBoxGlobal = Scramble("SceneMapWorldBoxes");
inline constexpr auto kBoxKeyId = Scramble("id");
inline constexpr auto kBoxKeyRect = Scramble("rect");

// Tooltip over a place: (map name, x / 100, y / 100); the debug line.
inline constexpr auto kPlaceTip = Scramble("%s(%d,%d)");
constexpr const char* kDebugLine = "\n地图ID(内)：/C16%d";
// The overlay's box text: (x, y, w, h).
inline constexpr auto kOverlayText = Scramble("x=%d y=%d w=%d h=%d");
// Event 126: (list kind, row).
inline constexpr auto kSelectFormat = Scramble("%d,%d");
inline constexpr auto kDefaultRowText = Scramble("未命名");
}  // namespace scenemap_texts

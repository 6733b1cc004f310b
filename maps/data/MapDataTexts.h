#pragma once
// Texts the map data keeps scrambled: label formats, default names, the
// service names and the marker icon paths.
#include "framework/Unscrambler.h"

namespace mapdata_texts {
// A: (name, map name, x / 100, y / 100).
inline constexpr auto kFormatA = Scramble("%s %s(%d,%d)");
// B: (name, level, profession, map name, x / 100, y / 100).
inline constexpr auto kFormatB = Scramble("%s %d级%s %s(%d,%d)");
// C: the exit's text from the name of the map it leads to.
inline constexpr auto kFormatC = Scramble("通往%s");
// D: (name, level, map name, x / 100, y / 100).
inline constexpr auto kFormatD = Scramble("%s(%d级) %s(%d,%d)");
inline constexpr auto kDefaultNpcName = Scramble("无名NPC");
inline constexpr auto kDefaultMapName = Scramble("未知地图");
inline constexpr auto kZoneSuffix = Scramble("·领地");

// Service names by bit 0x001 ... 0x200; the empty ones have no service.
inline constexpr auto kService0 = Scramble("商店");
inline constexpr auto kService1 = Scramble("仓库");
inline constexpr auto kService2 = Scramble("");
inline constexpr auto kService3 = Scramble("");
inline constexpr auto kService4 = Scramble("传送");
inline constexpr auto kService5 = Scramble("修理");
inline constexpr auto kService6 = Scramble("");
inline constexpr auto kService7 = Scramble("");
inline constexpr auto kService8 = Scramble("任务");
inline constexpr auto kService9 = Scramble("技能");

// The 22 marker icons, in the order they are made.
inline constexpr auto kIcon00 = Scramble("res\\uires\\map\\npc.gsa");
inline constexpr auto kIcon01 = Scramble("res\\uires\\map\\tracked.gsa");
inline constexpr auto kIcon02 = Scramble("res\\uires\\map\\unused02.gsa");
inline constexpr auto kIcon03 = Scramble("res\\uires\\map\\friend.gsa");
inline constexpr auto kIcon04 = Scramble("res\\uires\\map\\mark_c.gsa");
inline constexpr auto kIcon05 = Scramble("res\\uires\\map\\mark_d.gsa");
inline constexpr auto kIcon06 = Scramble("res\\uires\\map\\npc_kind4.gsa");
inline constexpr auto kIcon07 = Scramble("res\\uires\\map\\self.gsa");
inline constexpr auto kIcon08 = Scramble("res\\uires\\map\\exit.gsa");
inline constexpr auto kIcon09 = Scramble("res\\uires\\map\\unused09.gsa");
inline constexpr auto kIcon10 = Scramble("res\\uires\\map\\npc_lit.gsa");
inline constexpr auto kIcon11 = Scramble("res\\uires\\map\\unused11.gsa");
inline constexpr auto kIcon12 = Scramble("res\\uires\\map\\arrow_team.gsa");
inline constexpr auto kIcon13 = Scramble("res\\uires\\map\\npc_kind8.gsa");
inline constexpr auto kIcon14 = Scramble("res\\uires\\map\\npc_kind1.gsa");
inline constexpr auto kIcon15 = Scramble("res\\uires\\map\\npc_kind3.gsa");
inline constexpr auto kIcon16 = Scramble("res\\uires\\map\\npc_kind13.gsa");
inline constexpr auto kIcon17 = Scramble("res\\uires\\map\\mark_b.gsa");
inline constexpr auto kIcon18 = Scramble("res\\uires\\map\\mark_a.gsa");
inline constexpr auto kIcon19 = Scramble("res\\uires\\map\\arrow_goal.gsa");
inline constexpr auto kIcon20 = Scramble("res\\uires\\map\\special.gsa");
inline constexpr auto kIcon21 = Scramble("res\\uires\\map\\arrow_special.gsa");
}  // namespace mapdata_texts

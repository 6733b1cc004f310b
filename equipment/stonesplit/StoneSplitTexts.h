#pragma once
// Texts of gem splitting stored scrambled that its tests name too: the
// cursor of a charm taken up, the picture over the chosen gem, the hints
// and the formats of its two UI events.
#include "framework/Unscrambler.h"

namespace stonesplit_texts {
inline constexpr auto kCursorCharm = Scramble("StoneSplitCharm");
inline constexpr auto kSelectImage = Scramble("data\\ui\\common\\select_gem.tga");
inline constexpr auto kHintNotEquip = Scramble("只能对装备使用拆卸符");
inline constexpr auto kHintToolBusy = Scramble("请先关闭正在使用的装备界面");
inline constexpr auto kHintNoGem = Scramble("请选择要拆卸的宝石");
inline constexpr auto kHintNoCharm = Scramble("背包中没有宝石拆卸符");
inline constexpr auto kFormatOpen = Scramble("%d,%d,%d");
inline constexpr auto kFormatUpdate = Scramble("%d");
}  // namespace stonesplit_texts

#pragma once
// Texts of the embroidery module stored scrambled that its tests name
// too: the overlay picture, the tool cursors and the hint shown while
// another tool has the dialog cells.
#include "framework/Unscrambler.h"

namespace embroider_texts {
inline constexpr auto kOverlayImage = Scramble("data\\ui\\effect\\embroid_glow.ani");
inline constexpr auto kCursorClear = Scramble("EmbroidClearTool");
inline constexpr auto kCursorCut = Scramble("EmbroidCutTool");
inline constexpr auto kCursorRubbing = Scramble("EmbroidRubbingTool");
inline constexpr auto kHintCellsTaken = Scramble("请先关闭正在使用的装备界面");
}  // namespace embroider_texts

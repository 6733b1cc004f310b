#pragma once
// The images the item-logic module makes at its start (paths stored
// scrambled), by group in the order it makes them: the cell backgrounds,
// the cell marks, the global image, the module's own two, the further
// images and the warehouse-expiry picture. The cell drawing draws them and
// the tests tell the draws apart by these paths.
#include "framework/Unscrambler.h"

namespace item_images {
inline constexpr auto kCellBackground = Scramble("res\\uires\\item\\cell_bg.gsa");
inline constexpr auto kCellClosed = Scramble("res\\uires\\item\\cell_closed.gsa");
inline constexpr auto kDragFrame = Scramble("res\\uires\\item\\drag_frame.gsa");
inline const char* const kBackgrounds[3] = {kCellBackground.text, kCellClosed.text, kDragFrame.text};

inline constexpr auto kCount1 = Scramble("res\\uires\\item\\count_1.gsa");
inline constexpr auto kCount2 = Scramble("res\\uires\\item\\count_2.gsa");
inline constexpr auto kCount3 = Scramble("res\\uires\\item\\count_3.gsa");
inline constexpr auto kUnusableSmall = Scramble("res\\uires\\item\\unusable_s.gsa");
inline constexpr auto kUnusableLarge = Scramble("res\\uires\\item\\unusable_l.gsa");
inline constexpr auto kWornMark = Scramble("res\\uires\\item\\worn_mark.gsa");
inline constexpr auto kCentreMark1 = Scramble("res\\uires\\item\\centre_mark_1.gsa");
inline constexpr auto kCentreMark2 = Scramble("res\\uires\\item\\centre_mark_2.gsa");
inline const char* const kMarks[8] = {kCount1.text,     kCount2.text,   kCount3.text,       kUnusableSmall.text,
                                      kUnusableLarge.text, kWornMark.text, kCentreMark1.text, kCentreMark2.text};

inline constexpr auto kGlobal = Scramble("res\\uires\\item\\cell_effect.gsa");
inline constexpr auto kOwn1 = Scramble("res\\uires\\item\\own_1.gsa");
inline constexpr auto kOwn2 = Scramble("res\\uires\\item\\own_2.gsa");
inline const char* const kOwn[2] = {kOwn1.text, kOwn2.text};

inline constexpr auto kOverlay = Scramble("res\\uires\\item\\overlay.gsa");
inline constexpr auto kGroundMarker = Scramble("res\\uires\\item\\ground_marker.gsa");
inline constexpr auto kExtra3 = Scramble("res\\uires\\item\\extra_3.gsa");
inline constexpr auto kExtra4 = Scramble("res\\uires\\item\\extra_4.gsa");
inline constexpr auto kExtra5 = Scramble("res\\uires\\item\\extra_5.gsa");
inline constexpr auto kExtra6 = Scramble("res\\uires\\item\\extra_6.gsa");
inline constexpr auto kHighlightSmall = Scramble("res\\uires\\item\\highlight_s.gsa");
inline constexpr auto kHighlightLarge = Scramble("res\\uires\\item\\highlight_l.gsa");
inline constexpr auto kExtra9 = Scramble("res\\uires\\item\\extra_9.gsa");
inline constexpr auto kExtra10 = Scramble("res\\uires\\item\\extra_10.gsa");
inline constexpr auto kExtra11 = Scramble("res\\uires\\item\\extra_11.gsa");
inline const char* const kFurther[11] = {kOverlay.text, kGroundMarker.text, kExtra3.text,          kExtra4.text,
                                         kExtra5.text,  kExtra6.text,       kHighlightSmall.text, kHighlightLarge.text,
                                         kExtra9.text,  kExtra10.text,      kExtra11.text};
}  // namespace item_images

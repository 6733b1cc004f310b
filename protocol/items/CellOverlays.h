#pragma once
// The cell overlays' facts, shared by the overlay module, the stand-in
// host and the tests: the cell states and the images that show them, the
// hot keys that press shortcut cells, the numbered item, the containers
// left out of the snapshot and the page tabs of the bag.
#include <cstddef>

#include "framework/Unscrambler.h"

namespace cell_overlay {

constexpr int kTypes = 125;
constexpr int kCellsPerType = 120;

// Cell states.
enum : int {
  STATE_FIRST_LOOK = 1,
  STATE_UNUSABLE = 2,
  STATE_SECOND_CONDITION = 3,
  STATE_NORMAL = 4,
  STATE_PRESSED = 5,  // nothing drawn
  STATE_KEY_LOOK = 6,
  STATE_KEY_HELD = 7,
  STATE_HOVERED = 8,  // while drawing only
};

// The fourteen images in the order they are made; the first ten are
// needed for any overlay.
enum Image : int {
  IMG_HOVER = 0,
  IMG_HOVER_SECOND,  // must load, never drawn
  IMG_SECOND_CONDITION,
  IMG_UNUSABLE,
  IMG_KEY_PRESSED,
  IMG_FIRST_LOOK,
  IMG_SKIP_MARKER,
  IMG_NORMAL,
  IMG_BLINK_A,
  IMG_BLINK_B,
  IMG_NUMBER_FRAME,
  IMG_TENS,
  IMG_ONES,
  IMG_NUMBER_DECORATION,
  IMG_COUNT
};
constexpr int kNeededImages = 10;

inline constexpr auto kHover = Scramble("res\\uires\\cell\\hover.gsa");
inline constexpr auto kHoverSecond = Scramble("res\\uires\\cell\\hover_2.gsa");
inline constexpr auto kSecondCondition = Scramble("res\\uires\\cell\\shade_condition.gsa");
inline constexpr auto kUnusable = Scramble("res\\uires\\cell\\shade_unusable.gsa");
inline constexpr auto kKeyPressed = Scramble("res\\uires\\cell\\key_pressed.gsa");
inline constexpr auto kFirstLook = Scramble("res\\uires\\cell\\look_1.gsa");
inline constexpr auto kSkipMarker = Scramble("res\\uires\\cell\\skip.gsa");
inline constexpr auto kNormal = Scramble("res\\uires\\cell\\normal.gsa");
inline constexpr auto kBlinkA = Scramble("res\\uires\\cell\\new_a.gsa");
inline constexpr auto kBlinkB = Scramble("res\\uires\\cell\\new_b.gsa");
inline constexpr auto kNumberFrame = Scramble("res\\uires\\cell\\number_frame.gsa");
inline constexpr auto kTens = Scramble("res\\uires\\cell\\number_tens.gsa");
inline constexpr auto kOnes = Scramble("res\\uires\\cell\\number_ones.gsa");
inline constexpr auto kNumberDecoration = Scramble("res\\uires\\cell\\number_deco.gsa");
inline const char* const kImages[IMG_COUNT] = {
    kHover.text,     kHoverSecond.text, kSecondCondition.text, kUnusable.text, kKeyPressed.text,
    kFirstLook.text, kSkipMarker.text,  kNormal.text,          kBlinkA.text,   kBlinkB.text,
    kNumberFrame.text, kTens.text,      kOnes.text,            kNumberDecoration.text};

// Elements that the skip marker leaves without an overlay.
constexpr int kSkippedElementA = 1033;
constexpr int kSkippedElementB = 109;

// Hot keys: F1 to F10 press shortcut cells 10 to 19, '1' to '9' and '0'
// cells 0 to 9 (unless the digit-key module takes them).
constexpr int kShortcutBar = 2;
constexpr int kKeyF1 = 0x70;
constexpr int kKeyF10 = 0x79;
constexpr int kFirstFunctionCell = 10;

// The numbered item: record class ':' and sub-type 233, its number the
// data's int32 at +17.
constexpr int kNumberClass = ':';
constexpr int kNumberSubType = 233;
constexpr std::size_t kNumberValue = 17;

// Skill views and books: record thresholds (int16) and the trump level rule.
constexpr std::size_t kFirstThreshold = 197;
constexpr std::size_t kSecondThreshold = 199;
constexpr std::size_t kBookKind = 153;  // byte; 5 = bound to the trump level
constexpr std::size_t kBookLevel = 154;  // int32
constexpr int kBookKindTrump = 5;
constexpr int kAttrFirst = 106;
constexpr int kAttrSecond = 105;

// The bag's page tabs (element 101): cells 0-59 and 60 on.
constexpr int kPageTabs = 101;
constexpr int kFirstPageCells = 60;
constexpr int kMarkFirstPageY = 20;
constexpr int kMarkSecondPageY = 57;
constexpr int kNewMarkY = 17;
constexpr unsigned kBlinkMs = 250;

}  // namespace cell_overlay

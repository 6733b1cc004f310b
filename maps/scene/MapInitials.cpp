/*
 * Scans a text for its first double-byte character that falls in a fixed table of code ranges and
 * returns the letter at the same index of a second table, so the two tables must stay in step.
 */
#include "maps/scene/MapInitials.h"

#include "framework/Unscrambler.h"

namespace {
struct stInitialRange {
  int nFirst;
  int nLast;
};
// Character codes (row x 100 + column of GB2312) of the initials' ranges.
constexpr stInitialRange kRanges[23] = {
    {1601, 1636}, {1637, 1832}, {1833, 2077}, {2078, 2273}, {2274, 2301}, {2302, 2432}, {2433, 2593}, {2594, 2786},
    {2787, 3105}, {3106, 3211}, {3212, 3471}, {3472, 3634}, {3635, 3721}, {3722, 3729}, {3730, 3857}, {3858, 4026},
    {4027, 4085}, {4086, 4389}, {4390, 4557}, {4558, 4683}, {4684, 4924}, {4925, 5248}, {5249, 5589}};

// One upper-case letter per range.
const char* RangeLetter(int i) {
  static const char* const letters[23] = {
      MV_SCRAMBLED("A"), MV_SCRAMBLED("B"), MV_SCRAMBLED("C"), MV_SCRAMBLED("D"), MV_SCRAMBLED("E"),
      MV_SCRAMBLED("F"), MV_SCRAMBLED("G"), MV_SCRAMBLED("H"), MV_SCRAMBLED("J"), MV_SCRAMBLED("K"),
      MV_SCRAMBLED("L"), MV_SCRAMBLED("M"), MV_SCRAMBLED("N"), MV_SCRAMBLED("O"), MV_SCRAMBLED("P"),
      MV_SCRAMBLED("Q"), MV_SCRAMBLED("R"), MV_SCRAMBLED("S"), MV_SCRAMBLED("T"), MV_SCRAMBLED("W"),
      MV_SCRAMBLED("X"), MV_SCRAMBLED("Y"), MV_SCRAMBLED("Z")};
  return UnscrambleText(letters[i]);
}
}  // namespace

char TextInitial(const char* szText, std::size_t nWidth) {
  if (szText == nullptr) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(szText);
  std::size_t i = 0;
  while (i < nWidth && p[i] != 0) {
    const unsigned b1 = p[i];
    if (b1 < 0x80) {
      ++i;
      continue;
    }
    // A lead byte at the width limit gets 0 as its partner, so nothing past nWidth is read and the
    // test below skips it.
    const unsigned b2 = i + 1 < nWidth ? p[i + 1] : 0;
    if (b1 < 0xA1 || b2 < 0xA1) {
      ++i;
      continue;
    }
    // 16160 takes 160 off both bytes: 0xB0 0xA1 gives 17600 + 161 - 16160 = 1601, the start of the
    // first range, hence 'A'.
    const int nCode = static_cast<int>(b1 * 100 + b2) - 16160;
    for (int r = 0; r < 23; ++r) {
      if (nCode >= kRanges[r].nFirst && nCode <= kRanges[r].nLast) return RangeLetter(r)[0];
    }
    // Steps over both bytes, so the second is not taken for a lead byte.
    i += 2;
  }
  return 0;
}

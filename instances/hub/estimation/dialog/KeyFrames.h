#pragma once
// The evaluation screen's constant timeline (25 frames a second), the
// layout rows of the reward wheels and the draw-box countdown, and the
// shake offsets.
#include <array>

// An element and its frames: active at f when f >= nStart and (nEnd == -1
// or f <= nEnd); its rectangle is relative to the panel origin.
struct stKeyFrame {
  int nId;
  int nStart;
  int nEnd;
  int x;
  int y;
  int w;
  int h;
};

namespace estimation_frames {

constexpr int kKeyFrameCount = 63;
constexpr int kLayoutCount = 8;

constexpr std::array<stKeyFrame, kKeyFrameCount> MakeKeyFrames() {
  std::array<stKeyFrame, kKeyFrameCount> t{};
  t[0] = {0, 0, 0, 0, 0, 0, 0};
  t[1] = {1, 0, 31, 572, 66, 220, 401};      // coloured boss picture
  t[2] = {2, 23, 29, 0, 0, 0, 0};            // shake
  t[3] = {3, 32, -1, 572, 66, 220, 401};     // grey boss picture
  t[4] = {4, 20, -1, 564, 178, 194, 146};    // stamp
  for (int k = 0; k < 6; ++k) {
    const int x = k == 4 ? 332 : 320;
    const int y = 110 + 57 * k;
    t[5 + k] = {5 + k, 35 + 4 * k, 40 + 4 * k, x, y, 146, 21};                       // row streak
    t[11 + k] = {11 + k, 41 + 4 * k, 41 + 4 * k, x, y, 146, 21};                     // row flash
    t[17 + k] = {17 + k, 42 + 4 * k, -1, 320, y, 146, 21};                           // criterion text
    t[23 + k] = {23 + k, 43 + 4 * k, 59 + 4 * k, x, y, k == 4 ? 142 : 146, 21};     // row sparkle
  }
  t[29] = {33, 0, 72, 320, 452, 146, 27};    // left result text, default
  t[30] = {34, 0, 72, 500, 452, 451, 20};    // right result text, default
  t[31] = {29, 73, 111, 320, 452, 115, 27};  // criterion 9
  t[32] = {30, 73, 111, 620, 452, 213, 20};  // counting value
  t[33] = {35, 112, -1, 320, 452, 115, 27};  // left result text, final
  t[34] = {36, 112, -1, 620, 452, 213, 20};  // right result text, final
  t[35] = {31, 112, 131, 320, 452, 115, 27}; // result sparkle
  t[36] = {32, 112, 131, 620, 452, 213, 20}; // result sparkle turned
  const int aStarts[4] = {129, 134, 141, 147};
  for (int k = 0; k < 4; ++k) t[37 + k] = {37 + k, aStarts[k], -1, 76, 545 + 21 * k, 107, 21};
  t[41] = {41, 164, -1, 185, 545, 108, 84};
  t[42] = {42, 168, 173, 0, 0, 0, 0};        // second shake
  for (int k = 0; k < 5; ++k) t[43 + k] = {43 + k, 151 + 5 * k, -1, 369, 547 + 17 * k, 153, 17};
  t[48] = {48, 214, 223, 513, 543, 76, 84};
  for (int L = 0; L < 3; ++L) {
    t[49 + L] = {49 + L, 129 + 5 * L, -1, 295, 530 + 20 * L, 125, 84};           // level icon
    t[52 + L] = {52 + L, 127 + 5 * L, 139 + 5 * L, 295, 530 + 20 * L, 125, 84};  // new-level flash
  }
  for (int o = 1; o <= 4; ++o) {
    t[54 + o] = {54 + o, 135 + 5 * o, -1, 587, 506 + 20 * o, 154, 84};           // option icon
    t[58 + o] = {58 + o, 133 + 5 * o, 145 + 5 * o, 587, 506 + 20 * o, 154, 84};  // new-option flash
  }
  return t;
}

constexpr std::array<stKeyFrame, kKeyFrameCount> kKeyFrames = MakeKeyFrames();

// Rows 0..5: wheels 1..3 of group 1, then of group 2, read as an id and the
// offset pairs (57, 17), (X, 6), (40, Y); row 6 the countdown.
constexpr std::array<stKeyFrame, kLayoutCount> kLayout = {{
    {0, 57, 17, 33, 6, 40, 53},
    {1, 57, 17, 224, 6, 40, 53},
    {2, 57, 17, 418, 6, 40, 53},
    {3, 57, 17, 33, 6, 40, 313},
    {4, 57, 17, 224, 6, 40, 313},
    {5, 57, 17, 418, 6, 40, 313},
    {7, 0, -1, 220, 620, 200, 200},
    {8, 0, 0, 0, 0, 0, 0},
}};

struct stShakeOffset {
  int nIndex;
  int dx;
  int dy;
};
constexpr std::array<stShakeOffset, 4> kShakeOffsets = {{{0, -2, 0}, {1, 2, 0}, {2, 0, -1}, {3, 0, 1}}};

static_assert(kKeyFrames[62].nId == 62 && kKeyFrames[29].nId == 33 && kKeyFrames[36].nId == 32,
              "rows hold their ids except the result rows");

constexpr bool IsActive(const stKeyFrame& row, int f) { return f >= row.nStart && (row.nEnd == -1 || f <= row.nEnd); }

}  // namespace estimation_frames

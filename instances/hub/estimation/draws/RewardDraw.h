#pragma once
// One addressed reward wheel's draw and the spin of the turning wheel.
#include <cstdint>

// Draw states: 1 closed chest (also: no record), 2 chest opening, 3 wheel
// at rest, 4 spinning, 5 result shown.
enum RewardDrawState : int {
  DRAW_CLOSED = 1,
  DRAW_OPENING = 2,
  DRAW_AT_REST = 3,
  DRAW_SPINNING = 4,
  DRAW_RESULT = 5,
};

struct stRewardDraw {
  int nGroup = 0;  // 1 free, 2 paid
  int nWheel = 0;  // 1..3
  int nState = DRAW_CLOSED;
  std::uint8_t bStopSent = 0;
  std::uint8_t bDoneFired = 0;
  std::uint32_t nStartTick = 0;
  std::int32_t nElapsed = 0;
};

// Groups 1 and 2 with wheels 1..3 are the six wheels of the draw box.
constexpr bool IsDrawWheel(int nGroup, int nWheel) { return nGroup >= 1 && nGroup <= 2 && nWheel >= 1 && nWheel <= 3; }

struct stSpinState {
  float fAngle = 0.0f;
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
};

// One frame of the spin for a wheel whose timer reads nElapsed ms; bDraw,
// fRotate and nRemanet keep their preset values past 3000 ms, where
// nStateAfter (the state query's answer) decides the angle.
void AdvanceSpin(stSpinState& spin, int nElapsed, int nStateAfter, bool& bDraw, float& fRotate, int& nRemanet);

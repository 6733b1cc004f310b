#pragma once
// The geometry of the cool-down sweep, computed once: 300 rays of a circle
// of radius 40 (ray i at angle i clockwise from 3 o'clock, screen y
// downwards), the four 18 x 18 quarters of a 32-pixel cell clockwise from
// 12 o'clock, and the single-precision constants the drawing uses as the
// host does (its rows and thresholds depend on them).

namespace cooldown_sweep {
constexpr int kRays = 300;
constexpr float kRadius = 40.0f;
constexpr float kPi = 3.1415925f;
constexpr float kTwoPi = 6.283185f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kStep = 0.02094395f;  // 2 pi / 300
// QueryCoolDown's speed is this over the length in ms; the drawing turns
// it back into seconds with kTwoPi / speed * 0.1.
constexpr float kSpeedScale = 628.3185f;
constexpr float kTenth = 0.1f;
constexpr int kQuarterSize = 18;
constexpr int kCellSize = 32;
}  // namespace cooldown_sweep

struct stSweepRay {
  int x = 0;
  int y = 0;
};

struct stSweepQuarter {
  int x = 0;
  int y = 0;
};

class CCoolDownSweep {
 public:
  CCoolDownSweep();
  const stSweepRay& Ray(int i) const { return m_rays[i]; }
  // Q1 top right, Q2 bottom right, Q3 bottom left, Q4 top left (index 0-3).
  static const stSweepQuarter& Quarter(int nIndex);

 private:
  stSweepRay m_rays[cooldown_sweep::kRays];
};

#include "items/cooldown/CoolDownSweep.h"

#include <cmath>

namespace cs = cooldown_sweep;

CCoolDownSweep::CCoolDownSweep() {
  for (int i = 0; i < cs::kRays; ++i) {
    // Single precision throughout: the rays straight down, left and up come
    // out at the full radius only so.
    const float fAngle = 2.0f * static_cast<float>(i) * cs::kPi / static_cast<float>(cs::kRays);
    m_rays[i].x = static_cast<int>(std::cos(fAngle) * cs::kRadius);
    m_rays[i].y = static_cast<int>(std::sin(fAngle) * cs::kRadius);
  }
}

const stSweepQuarter& CCoolDownSweep::Quarter(int nIndex) {
  static const stSweepQuarter s_quarters[4] = {{18, 0}, {18, 18}, {0, 18}, {0, 0}};
  return s_quarters[nIndex & 3];
}

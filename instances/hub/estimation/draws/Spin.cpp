/*
 * Turns a wheel by one small step per call: AdvanceSpin picks the step from the elapsed time,
 * speeding up until 1800 and slowing down until 3000. The running angle and the five counters live
 * in the caller's stSpinState, so the angle depends on the number of calls as well as on the time.
 */
#include <cstdlib>

#include "instances/hub/estimation/draws/RewardDraw.h"

namespace {

// Subtracts 360 while the angle is at least 360.
float WrapAngle(double a) {
  while (a >= 360.0) a -= 360.0;
  return static_cast<float>(a);
}
// Subtracts 360 while the value is above 360.
double WrapTarget(double t) {
  while (t > 360.0) t -= 360.0;
  return t;
}
// One deceleration step: d is the distance of this counter from the mean of
// the earlier ones (1 when 0), t the angle still to turn back.
double Correction(int nDistance, double dBase, double dAngle, double dExtra) {
  const int d = nDistance == 0 ? 1 : nDistance;
  const double t = WrapTarget(d * dBase + dAngle + dExtra);
  return t > 0.05 ? t / d : 0.0;
}

}  // namespace

void AdvanceSpin(stSpinState& s, int nElapsed, int nStateAfter, bool& bDraw, float& fRotate, int& nRemanet) {
  const int E = nElapsed;
  double a = s.fAngle;
  if (E <= 600) {
    bDraw = true;
    a += E <= 200 ? 0.1 : (E <= 400 ? 0.2 : 0.25);
    s.fAngle = WrapAngle(a);
    fRotate = s.fAngle;
    nRemanet = 0;
  } else if (E <= 1800) {
    bDraw = true;
    a += E <= 1000 ? 0.3 : (E <= 1400 ? 0.45 : 0.5);
    s.fAngle = WrapAngle(a);
    fRotate = s.fAngle;
    nRemanet = 4;
  } else if (E <= 3000) {
    bDraw = true;
    if (E <= 2000) {
      s.c1 += 1;
      a += 0.25;
    } else if (E <= 2200) {
      // With c1 = 100, c2 = 0 and an angle of 200, the distance is 100, the target 100 * 0.2 + 200
      // + 16 = 236 and the correction 2.36, so this call turns the wheel back by 2.16.
      const double q = Correction(std::abs(s.c1 - s.c2), 0.2, a, s.c1 * 0.16);
      s.c2 += 1;
      a += 0.2 - q;
    } else if (E <= 2400) {
      const double q = Correction(std::abs((s.c1 + s.c2) / 2 - s.c3), 0.1, a, (s.c1 + s.c2) * 0.06 / 2);
      s.c3 += 1;
      a += 0.1 - q;
    } else if (E <= 2600) {
      const double q =
          Correction(std::abs((s.c1 + s.c2 + s.c3) / 3 - s.c4), 0.05, a, (s.c1 + s.c2 + s.c3) * 0.01 / 3);
      s.c4 += 1;
      a += 0.05 - q;
    } else if (E <= 2800) {
      const double q = Correction(std::abs((s.c1 + s.c2 + s.c3 + s.c4) / 4 - s.c5), 0.01, a, 0.0);
      s.c5 += 1;
      a += 0.01 - q;
    } else {
      a = 0.0;
      s.c1 = s.c2 = s.c3 = s.c4 = s.c5 = 0;
    }
    s.fAngle = WrapAngle(a);
    fRotate = s.fAngle;
    nRemanet = 0;
  } else {
    // Past 3000 bDraw, fRotate and nRemanet keep the caller's values.
    s.fAngle = nStateAfter == DRAW_CLOSED ? static_cast<float>(a + 0.1) : 0.0f;
  }
}

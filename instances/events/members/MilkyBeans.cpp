#include "instances/events/members/MilkyBeans.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "host/libs/ImageLib.h"

namespace {
constexpr std::uint32_t kTint = 0x96FFFFFFu;  // white, alpha 150
}  // namespace

void CMilkyBeans::Layout(int nWidth, int nHeight) {
  m_beans.clear();
  if (nWidth < kColumns || nHeight < 3 * kBands) return;
  const int nStep = nWidth / kColumns;
  const int nBand = nHeight / 3 / kBands;
  for (int r = 0; r < kBands; ++r) {
    // 64 bits: a script may give a width near the int limit. Each bean
    // moves on by at least a pixel, so a band ends also at a column step
    // of 1 (widths 15 to 29).
    long long x = 0;
    do {
      stMilkyBean bean;
      bean.y = r * nBand + std::rand() % nBand;
      const int nAdvance = std::rand() % nStep;
      x += nAdvance > 0 ? nAdvance : 1;
      bean.x = x > INT_MAX ? INT_MAX : static_cast<int>(x);
      bean.nColour = std::rand() % kColours;
      bean.nFrame = std::rand() % kFrames;
      m_beans.push_back(bean);
    } while (x <= nWidth);
  }
}

void CMilkyBeans::Draw(const CImageSet& strips) {
  for (stMilkyBean& bean : m_beans) {
    IImage* pStrip = strips.At(static_cast<std::size_t>(bean.nColour));
    if (pStrip == nullptr) continue;
    if (bean.nFrame >= 0 && bean.nFrame < kFrames) pStrip->DrawColored(bean.x, bean.y, kTint, bean.nFrame);
    bean.nFrame = bean.nFrame >= kFrames - 1 ? 0 : bean.nFrame + 1;
  }
}

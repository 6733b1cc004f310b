// The fight-index chart: ten days of values as a red line with a marker
// on every point, each labelled below with its date and value.
#include <climits>
#include <cmath>
#include <cstdint>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "instances/activities/growth/GrowthHelper.h"

namespace {
constexpr std::uint32_t kLineColor = 0xFFFF0000u;   // opaque red
constexpr std::uint32_t kLabelColor = 0xFF64C8FAu;  // alpha 255, red 100, green 200, blue 250
constexpr int kLabelLeft = 10, kDateBelow = 10, kValueBelow = 33, kLabelHeight = 12, kFontSize = 12;
constexpr int kTextBuffer = 260;

// Host rectangles may lie anywhere: positions are worked out in 64 bits
// (or floating point) and held to int range where they are drawn.
int ToInt(double d) {
  if (!(d > static_cast<double>(INT_MIN))) return INT_MIN;  // NaN too
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(d);
}
int ToInt(std::int64_t n) { return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n); }
}  // namespace

int CGrowthHelper::DrawChart(const stDrawCellRecord& r) {
  if (m_pDrawDevice == nullptr) return 1;
  stDateTime d;
  d.SetToday();
  d = d.SubDays(growth_msg::kFightDays - 1);
  const int nStep = r.nWidth / (growth_msg::kFightDays - 1);
  // Without a value above 0 the chart lies flat at the bottom.
  const float fScale = m_nChartMax != 0 ? static_cast<float>(r.nHeight) / static_cast<float>(m_nChartMax) : 0.0f;
  const std::int64_t nBottom = static_cast<std::int64_t>(r.y) + r.nHeight;
  // Single precision throughout, as the scale is.
  auto height = [&](int v) { return static_cast<double>(static_cast<float>(nBottom) - static_cast<float>(v) * fScale); };
  const int nMarkerW = m_pMarkerImage != nullptr ? m_pMarkerImage->GetWidth() : 0;
  const int nMarkerH = m_pMarkerImage != nullptr ? m_pMarkerImage->GetHeight() : 0;
  char szText[kTextBuffer];
  std::int64_t nOff = 0;
  auto point = [&](int v) {
    const std::int64_t x = static_cast<std::int64_t>(r.x) + nOff;
    if (m_pMarkerImage != nullptr) {
      m_pMarkerImage->Draw(ToInt(x - nMarkerW / 2), ToInt(std::trunc(height(v)) - nMarkerH / 2), 0);
    }
    SafeSprintf(szText, sizeof szText, "%d-%d", d.nMonth, d.nDay);
    m_pDrawDevice->DrawText(ToInt(x - kLabelLeft), ToInt(nBottom + kDateBelow), nStep, kLabelHeight, szText, kFontSize,
                            0, kLabelColor, 0);
    SafeSprintf(szText, sizeof szText, "%d", v);
    m_pDrawDevice->DrawText(ToInt(x - kLabelLeft), ToInt(nBottom + kValueBelow), nStep, kLabelHeight, szText, kFontSize,
                            0, kLabelColor, 0);
  };
  for (int i = 0; i + 1 < growth_msg::kFightDays; ++i) {
    const std::int64_t x = static_cast<std::int64_t>(r.x) + nOff;
    m_pDrawDevice->DrawLine(ToInt(x), ToInt(height(m_anFightIndex[i])), ToInt(x + nStep),
                            ToInt(height(m_anFightIndex[i + 1])), kLineColor);
    point(m_anFightIndex[i]);
    nOff += nStep;
    d = d.AddDays(1);
  }
  point(m_anFightIndex[growth_msg::kFightDays - 1]);
  return 1;
}

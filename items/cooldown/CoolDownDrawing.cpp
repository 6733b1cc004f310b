// The cool-down drawing over one cell: a dark overlay that a bright sweep
// uncovers clockwise from 12 o'clock, the remaining time in digit images,
// and the short flash once a cool-down has finished. All of it in single
// precision, as the host computes it.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/world/SkillModule.h"
#include "items/cooldown/CoolDownMgr2.h"
#include "items/itemwise/ItemShared.h"
#include "items/itemwise/Itemwise.h"
#include "protocol/items/CoolDowns.h"

namespace cs = cooldown_sweep;

namespace {
constexpr int kFlashMs = 800;
constexpr float kDigitsThresholdSeconds = 2.0f;
constexpr float kGlowSeconds = 5.0f * 0.5f;  // the band the sweep covers in the last 250 ms, over the speed
constexpr std::uint32_t kWhite = 0xFFFFFFu;
// Times a 32-bit count of seconds cannot hold show nothing.
constexpr float kMaxSeconds = 2147483648.0f;
// How far apart digits stand: with a unit, and in the two-digit seconds.
constexpr int kDigitAdvance = 10;
constexpr int kTwoDigitAdvance = 12;

int DecimalDigits(int n, int* pDigits) {
  char szText[16];
  const int nCount = std::snprintf(szText, sizeof szText, "%d", n);
  for (int i = 0; i < nCount; ++i) pDigits[i] = szText[i] - '0';
  return nCount;
}

int CeilDiv(int n, int d) { return n / d + (n % d != 0 ? 1 : 0); }
}  // namespace

void CCoolDownMgr2::DrawCoolDown(const stItemCell* pCell, int nId, int nOwnerLow, int nOwnerHigh, int) {
  if (pCell == nullptr) return;
  const std::int64_t nOwner =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(nOwnerHigh)) << 32) |
                                static_cast<std::uint32_t>(nOwnerLow));
  float fRatio = 0, fSpeed = 0;
  if (!Query(nId, nOwner, &fRatio, &fSpeed)) {
    if (!m_flashes.empty()) DrawFlash(pCell, nId, nOwner);
    return;
  }
  const void* pGroup = GroupRecord(SkillGroup(nId));
  if (pGroup != nullptr &&
      CByteReader(pGroup, static_cast<std::size_t>(m_nGroupRowSize)).U8(cooldown_group::kKind) == cooldown_group::kKindMidnight) {
    // A cool-down until midnight shows the shade and the time, no sweep.
    DrawMidnightShade(pCell);
    if (fSpeed != 0) DrawRemainTime((1.0f - fRatio) * (cs::kTwoPi / fSpeed * cs::kTenth), pCell);
    return;
  }
  DrawSweep(pCell, fRatio, fSpeed);
  if (fSpeed == 0) return;
  const float fLength = cs::kTwoPi / fSpeed * cs::kTenth;
  const float fRemain = (1.0f - fRatio) * fLength;
  if (fLength > kDigitsThresholdSeconds && m_pSkills != nullptr && !m_pSkills->UsesStackedCoolDown(nId)) {
    DrawRemainTime(fRemain, pCell);
  }
}

void CCoolDownMgr2::DrawMidnightShade(const stItemCell* pCell) {
  if (CItemwise* pLogic = CItemwise::GetSingleton()) pLogic->DrawDimMark(pCell);
}

void CCoolDownMgr2::DrawFlash(const stItemCell* pCell, int nId, std::int64_t nOwner) {
  int anChain[4];
  int nChain = 0;
  const int nGroup = SkillGroup(nId);
  if (nGroup != 0 && GroupRecord(nGroup) != nullptr) nChain = GroupChain(nGroup, anChain);
  int nSmallest = INT_MAX;
  for (const stCoolDownFlash& flash : m_flashes) {
    if (flash.nOwnerId != nOwner) continue;
    const bool bOwn = flash.nList == 0 && flash.nId == nId;
    const bool bGroup = flash.nList == 1 && flash.nId != 0 && std::find(anChain, anChain + nChain, flash.nId) != anChain + nChain;
    if (bOwn || bGroup) nSmallest = std::min(nSmallest, flash.nElapsedMs);
  }
  IImage* pFlash = m_apImages[IMG_FINISH_FLASH];
  if (nSmallest == INT_MAX || pFlash == nullptr) return;
  const int nFrame = pFlash->GetFrameCount() * nSmallest / kFlashMs;
  const int x = pCell->x + pCell->nWidth / 2 - pFlash->GetWidth() / 2;
  const int y = pCell->y + pCell->nHeight / 2 - pFlash->GetHeight() / 2;
  pFlash->DrawFrame(x, y, nFrame, 16, -1);
}

void CCoolDownMgr2::DrawSweep(const stItemCell* pCell, float fRatio, float fSpeed) {
  IImage* pMask = m_apImages[IMG_QUARTER_MASK];
  IImage* pEdge = m_apImages[IMG_SWEEP_EDGE];
  IDrawDevice* pDevice = ItemModules().pDrawDevice;
  if (pCell == nullptr || pMask == nullptr || pEdge == nullptr || pDevice == nullptr) return;
  // The elapsed part is 0..1 whatever the caller gives.
  fRatio = fRatio > 0.0f ? std::min(fRatio, 1.0f) : 0.0f;
  const float a = fRatio * cs::kTwoPi;
  const int cx = pCell->x + pCell->nWidth / 2;
  const int cy = pCell->y + pCell->nHeight / 2;

  // Masks over the quarters the sweep has not reached yet.
  enum : int { Q1 = 0, Q2, Q3, Q4 };
  auto mask = [&](int nQuarter) {
    const stSweepQuarter& q = CCoolDownSweep::Quarter(nQuarter);
    pMask->DrawFrame(pCell->x + q.x, pCell->y + q.y, 0, 0, -1);
  };
  int nCurrent = Q4;
  if (a < cs::kThreeHalfPi) mask(Q4), nCurrent = Q3;
  if (a < cs::kPi) mask(Q3), nCurrent = Q2;
  if (a < cs::kHalfPi) mask(Q2), nCurrent = Q1;

  // The rotating edge inside the quarter it is crossing.
  const stSweepQuarter& current = CCoolDownSweep::Quarter(nCurrent);
  pDevice->PushClip(pCell->x + current.x, pCell->y + current.y, cs::kQuarterSize, cs::kQuarterSize);
  pEdge->SetPivot(pEdge->GetWidth() / 2, pEdge->GetHeight() / 2);
  pEdge->SetRotation(fRatio * 360.0f);
  pEdge->DrawFrame(cx, cy, 0, 0, -1);
  pEdge->SetRotation(0.0f);
  pEdge->SetPivot(0, 0);
  pDevice->PopClip();

  // The glow: rays behind the edge, fading over the band.
  const float fBand = fSpeed * kGlowSeconds;
  pDevice->PushClip(pCell->x, pCell->y, cs::kCellSize, cs::kCellSize);
  if (fBand > 0.0f) {
    for (int i = 0; i < cs::kRays; ++i) {
      float c = static_cast<float>(i) * cs::kStep + cs::kHalfPi;
      if (c >= cs::kTwoPi) c -= cs::kTwoPi;
      if (c > a || c < a - fBand) continue;
      const int nAlpha = static_cast<int>((fBand - (a - c)) * 100.0f / fBand);
      const stSweepRay& ray = m_sweep.Ray(i);
      pDevice->DrawLine(cx, cy, cx + ray.x, cy + ray.y, static_cast<std::uint32_t>(nAlpha) * 0x1000000u + kWhite);
    }
  }
  pDevice->PopClip();
}

void CCoolDownMgr2::DrawRemainTime(float fSeconds, const stItemCell* pCell) {
  IImage* pDigits = m_apImages[IMG_DIGITS];
  // Negative, zero, NaN and times beyond a 32-bit count draw nothing.
  if (pCell == nullptr || pDigits == nullptr || !(fSeconds > 0.0f) || fSeconds >= kMaxSeconds) return;
  int s = static_cast<int>(fSeconds);
  if (static_cast<float>(s) < fSeconds) ++s;
  const int cx = pCell->x + pCell->nWidth / 2;
  const int cy = pCell->y + pCell->nHeight / 2;
  const int o = (pDigits->GetWidth() - 10) / 2;
  const int hD = pDigits->GetHeight();

  if (s <= 9) {
    IImage* pAlt = m_apImages[IMG_ALT_DIGITS];
    if (pAlt == nullptr) return;
    // The digit alternates between the two images every half second.
    IImage* pImage = static_cast<float>(s) - fSeconds > 0.5f ? pAlt : pDigits;
    pImage->Draw(cx - pAlt->GetWidth() / 2, cy - pAlt->GetHeight() / 2, s);
    return;
  }
  if (s <= 60) {
    pDigits->Draw(cx - o - 11, cy - hD / 2, s / 10);
    pDigits->Draw(cx - o + kTwoDigitAdvance - 11, cy - hD / 2, s % 10);
    return;
  }
  IImage* pUnit = nullptr;
  int n = 0;
  if (s <= 3600) {
    pUnit = m_apImages[IMG_MINUTES];
    n = CeilDiv(s, 60);
  } else if (s <= 86400) {
    pUnit = m_apImages[IMG_HOURS];
    n = CeilDiv(s, 3600);
  } else {
    pUnit = m_apImages[IMG_DAYS];
    n = CeilDiv(s, 86400);
  }
  if (pUnit == nullptr) return;
  const int wU = pUnit->GetWidth();
  const int hU = pUnit->GetHeight();
  int anDigits[16];
  const int nCount = DecimalDigits(n, anDigits);
  if (nCount == 1) {
    const int nHalf = (wU + 12) / 2;
    pDigits->Draw(cx - nHalf - o, cy - hD / 2, anDigits[0]);
    pUnit->Draw(cx - nHalf + 12, cy + hD / 2 - hU, 0);
    return;
  }
  const int nTotal = nCount * kDigitAdvance + wU;
  for (int k = 0; k < nCount; ++k) pDigits->Draw(cx - nTotal / 2 - o + kDigitAdvance * k, cy - hD / 2, anDigits[k]);
  pUnit->Draw(cx - nTotal / 2 + nCount * kDigitAdvance, cy + hD / 2 - hU, 0);
}

// The stage dialogs the instance activity paints: the board (71), the
// strike and bomb counters (78, 91) and the two bars (92, 93).
#include <algorithm>

#include "framework/SharedRecords.h"
#include "instances/hub/pworld/PWorldActivity.h"

namespace {

// A point computed from the host's values, held to the drawing limits.
int DrawCoordinate(double d) {
  // The clamp works on the double because converting a value outside int's range is undefined
  // behaviour; clamping after the cast would come too late.
  return static_cast<int>(std::clamp(d, double(-kDrawCoordinateLimit), double(kDrawCoordinateLimit)));
}

// Draws an image at a point, the scale put back to 1.0 afterwards.
void DrawMark(IImage* pImage, int x, int y, int nFrame, float fScale = 1.0f) {
  if (fScale != 1.0f) pImage->SetScale(fScale);
  pImage->Draw(x, y, nFrame);
  pImage->SetScale(1.0f);
}

}  // namespace

// Returns 1 for a dialog painted here, even if its drawing stopped early on a null pointer, and 0
// for any other dialog.
int CPWorldActivity::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pRecord == nullptr) return 0;
  switch (GetDialogId(pRecord)) {
    case 71: DrawBoard(pControl); return 1;
    case 78:
      // Only a serial above 1 replaces the shown number, so after a fall back to 0 or 1 the last
      // number stays up until its timer goes idle.
      if (m_nStrikeSerial > 1) m_nShownStrike = m_nStrikeSerial;
      DrawSerial(m_pStrikeDigits, pControl, m_nShownStrike, m_nStrikeTimer);
      return 1;
    case 91:
      if (m_nBombSerial > 1) m_nShownBomb = m_nBombSerial;
      DrawSerial(m_pBombDigits, pControl, m_nShownBomb, m_nBombTimer);
      return 1;
    case 92: DrawBar(pControl, m_nBarTimer1, m_nBarShown1, m_pBar1); return 1;
    case 93: DrawBar(pControl, m_nBarTimer2, m_nBarShown2, m_pBar2); return 1;
    default: return 0;
  }
}

void CPWorldActivity::DrawBoard(IUIControl* pControl) {
  // Both scales are divisors below, so a zero leaves the board unpainted.
  if (m_fScaleX == 0.0f || m_fScaleY == 0.0f || pControl == nullptr) return;
  if (!m_pMarker || !m_pHitFlash || !m_pBigBlack || !m_pBigWhite || !m_pLeader || !m_pCrown) return;
  const stRect rc = ReadControlRect(pControl);
  m_rcPanel[0] = rc.x, m_rcPanel[1] = rc.y, m_rcPanel[2] = rc.w - 14, m_rcPanel[3] = rc.h - 14;
  const int nHitFrames = m_pHitFlash->GetFrameCount();
  for (const auto& entry : m_mapBoard) {
    const stStageCell& cell = entry.second;
    // With the panel at 30, an origin of 1000 and a scale of 4, a cell at 1200 lands on 30 + 200 /
    // 4 = 80. Subtracting in double avoids integer overflow.
    const int x = DrawCoordinate(m_rcPanel[0] + (double(cell.nX) - m_ptOriginX) / m_fScaleX);
    const int y = DrawCoordinate(m_rcPanel[1] + (double(cell.nY) - m_ptOriginY) / m_fScaleY);
    const std::uint32_t f = cell.nFlags;
    // The flags are tested one by one, so a cell can carry several marks and later ones cover
    // earlier ones: 0x21 draws marker frame 2, then the big white image.
    if (f & 0x1) DrawMark(m_pMarker, x, y, 2);
    if (f & 0x2) DrawMark(m_pMarker, x, y, 0);
    if (f & 0x4) DrawMark(m_pMarker, x, y, 1);
    if (f & 0x10) DrawMark(m_pMarker, x, y, 3);
    if (f & 0x80) DrawMark(m_pLeader, x - 4, y - 2, 0);
    if (f & 0x40) DrawMark(m_pBigBlack, x - 4, y - 2, 0);
    if (f & 0x20) DrawMark(m_pBigWhite, x - 4, y - 2, 0);
    if (f & 0x100) DrawMark(m_pCrown, x - 4, y - 2, 1);
    if (f & 0x200) DrawMark(m_pCrown, x - 4, y - 2, 0);
    // Each flash frame lasts five counts: with 4 frames, a count of 23 gives 4 % 4 = frame 0. The
    // test on nHitFrames prevents a modulo by zero.
    if ((f & 0x8) && nHitFrames > 0) DrawMark(m_pHitFlash, x, y, (m_nFrameA / 5) % nHitFrames, 0.8f);
  }
}

void CPWorldActivity::DrawSerial(IImage* pImage, IUIControl* pControl, int n, int nTimer) {
  // Two digits at most: 100 would need a tens frame of 10.
  if (pImage == nullptr || pControl == nullptr || nTimer == kIdleTimer || n < 2 || n > 99) return;
  const stRect rc = ReadControlRect(pControl);
  const int x = rc.x, y = rc.y;
  const float s = nTimer < 2625 ? 1.0f + nTimer * 8 / 21000.0f : 1.0f + (3000 - nTimer) * 8 / 21000.0f;
  pImage->SetScale(s);
  pImage->SetPivot(pImage->GetWidth() / 2, pImage->GetHeight() / 2);
  if (n < 10) {
    pImage->DrawFrame(x + 45, y + 30, n, 0, -1);
  } else {
    // The digits move apart as they grow: at scale 1.5 the tens stand at x + 5 and the units at x
    // + 55.
    pImage->DrawFrame(static_cast<int>(x + 10 - (s - 1) * 10), y + 30, n / 10, 0, -1);
    pImage->DrawFrame(static_cast<int>(x + 50 + (s - 1) * 10), y + 30, n % 10, 0, -1);
  }
  pImage->SetScale(1.0f);
  pImage->SetPivot(0, 0);
}

void CPWorldActivity::DrawBar(IUIControl* pControl, int nTimer, int nShown, IImage* pBar) {
  if (m_pDraw == nullptr || pControl == nullptr || m_pBarGlow == nullptr) return;
  const int nFrames = m_pBarGlow->GetFrameCount();
  if (nFrames <= 0) return;
  const stRect rc = ReadControlRect(pControl);
  const int x = rc.x, y = rc.y, h = rc.h;
  if (nTimer > 0) m_pBarGlow->Draw(x, y, (m_nFrameB / 3) % nFrames);
  if (nShown > 0 && pBar != nullptr) {
    // The clip reveals the filled part: 100 gives 144 + 17 = 161 pixels. It must be popped again,
    // or later drawing would be cut too.
    m_pDraw->PushClip(x, y, static_cast<int>(nShown * 1.44 + 17), h);
    pBar->Draw(x, y, (m_nFrameB / 4) % nFrames);
    m_pDraw->PopClip();
  }
}

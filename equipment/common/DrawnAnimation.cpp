#include "equipment/common/DrawnAnimation.h"

#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"

void CDrawnAnimation::Load(IDrawDevice* pDevice, const char* const* ppPaths, int nCount) {
  Release();
  for (int i = 0; i < nCount; ++i) {
    const char* szPath = ppPaths != nullptr ? ppPaths[i] : nullptr;
    m_images.push_back(pDevice != nullptr && szPath != nullptr ? CreateIImageByPath(pDevice, szPath, 0, 0, 0)
                                                              : nullptr);
  }
}

void CDrawnAnimation::Release() {
  for (IImage* pImage : m_images) {
    if (pImage != nullptr) pImage->Release();
  }
  m_images.clear();
}

IImage* CDrawnAnimation::Image(int nImage) const {
  return nImage >= 0 && nImage < ImageCount() ? m_images[static_cast<std::size_t>(nImage)] : nullptr;
}

void CDrawnAnimation::OnDrawCall() {
  m_nCalls = (m_nCalls + 1) % 2;
  if (m_nCalls == 0) ++m_nCounter;
}

bool CDrawnAnimation::Ended(int nImage, int nDelay) const {
  IImage* pImage = Image(nImage);
  return pImage == nullptr || Frame(nDelay) >= pImage->GetFrameCount();
}

void CDrawnAnimation::Draw(int nImage, IUIControl* pControl, int nDelay, int dx, int dy) const {
  IImage* pImage = Image(nImage);
  if (pImage == nullptr) return;
  const int nFrame = Frame(nDelay);
  if (nFrame < 0) return;
  const int nLast = pImage->GetFrameCount() - 1;
  DrawFrame(nImage, nFrame < nLast ? nFrame : nLast, pControl, dx, dy);
}

void CDrawnAnimation::DrawLast(int nImage, IUIControl* pControl, int dx, int dy) const {
  IImage* pImage = Image(nImage);
  if (pImage != nullptr) DrawFrame(nImage, pImage->GetFrameCount() - 1, pControl, dx, dy);
}

void CDrawnAnimation::DrawFrame(int nImage, int nFrame, IUIControl* pControl, int dx, int dy) const {
  IImage* pImage = Image(nImage);
  if (pImage == nullptr || pControl == nullptr || nFrame < 0) return;
  // The host's rectangle, held to the drawing limits: the centring stays inside an int.
  const stRect rc = ReadControlRect(pControl);
  pImage->Draw(rc.x + (rc.w - pImage->GetWidth()) / 2 + dx, rc.y + (rc.h - pImage->GetHeight()) / 2 + dy, nFrame);
}

#include "equipment/common/DragCursor.h"

#include <cstdint>

#include "host/ui/GameUI.h"

void CDragOrigin::Seen(EventParam nPacked) {
  const auto nBits = static_cast<std::uint32_t>(nPacked);
  m_nX = static_cast<int>(nBits & 0xFFFFu);
  m_nY = static_cast<int>(nBits >> 16);
  m_bSeen = true;
  if (!m_bHasOrigin) {
    m_bHasOrigin = true;
    m_nOriginX = m_nX;
    m_nOriginY = m_nY;
  }
}

void CDragOrigin::TakeAtPickUp() {
  m_bHasOrigin = m_bSeen;
  m_nOriginX = m_nX;
  m_nOriginY = m_nY;
}

bool CDragOrigin::MovedBeyond(int nPixels) const {
  if (!m_bHasOrigin) return false;
  const long long dx = m_nX - m_nOriginX, dy = m_nY - m_nOriginY;
  const long long nLimit = static_cast<long long>(nPixels) + 1;
  // The truncated distance is above nPixels exactly when the squared
  // distance reaches (nPixels + 1) squared.
  return dx * dx + dy * dy >= nLimit * nLimit;
}

void CDragCursor::Arm(const char* szCursor) {
  m_szCursor = szCursor != nullptr ? szCursor : "";
  m_origin.TakeAtPickUp();
  if (m_pUI != nullptr) m_pUI->SetCursor(m_szCursor);
}

void CDragCursor::Disarm() {
  if (m_szCursor == nullptr) return;
  m_szCursor = nullptr;
  if (m_pUI != nullptr) m_pUI->ResetCursor();
}

bool CDragCursor::OnMouseMove(EventParam nPacked) {
  m_origin.Seen(nPacked);
  if (m_szCursor == nullptr || !m_origin.MovedBeyond(kMoveThreshold)) return false;
  if (m_pUI != nullptr) m_pUI->SetCursor(m_szCursor);
  return true;
}

bool CDragCursor::KeepAfterCancel() {
  if (m_szCursor == nullptr) return false;
  if (m_pUI != nullptr) m_pUI->SetCursorAfterCancel(m_szCursor);
  return true;
}

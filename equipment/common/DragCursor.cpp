#include "equipment/common/DragCursor.h"

#include <cstdint>

#include "host/ui/GameUI.h"

void CDragCursor::Arm(const char* szCursor) {
  m_szCursor = szCursor != nullptr ? szCursor : "";
  m_bHasOrigin = false;
  if (m_pUI != nullptr) m_pUI->SetCursor(m_szCursor);
}

void CDragCursor::Disarm() {
  if (m_szCursor == nullptr) return;
  m_szCursor = nullptr;
  m_bHasOrigin = false;
  if (m_pUI != nullptr) m_pUI->ResetCursor();
}

bool CDragCursor::OnMouseMove(EventParam nPacked) {
  if (m_szCursor == nullptr) return false;
  const auto nBits = static_cast<std::uint32_t>(nPacked);
  const int x = static_cast<int>(nBits & 0xFFFFu);
  const int y = static_cast<int>(nBits >> 16);
  if (!m_bHasOrigin) {
    m_bHasOrigin = true;
    m_nOriginX = x;
    m_nOriginY = y;
    return false;
  }
  const long long dx = x - m_nOriginX, dy = y - m_nOriginY;
  // Farther than the threshold: the squared distance beyond its square
  // (the truncated distance is above 5 exactly then).
  if (dx * dx + dy * dy < (kMoveThreshold + 1) * (kMoveThreshold + 1)) return false;
  if (m_pUI != nullptr) m_pUI->SetCursor(m_szCursor);
  return true;
}

bool CDragCursor::KeepAfterCancel() {
  if (m_szCursor == nullptr) return false;
  if (m_pUI != nullptr) m_pUI->SetCursorAfterCancel(m_szCursor);
  return true;
}

// The common item icon's cache of item views (at most 200, each kept 60 s
// after its last use) and the count drawn over an icon.
#include <string>

#include "instances/hub/core/Realmworks.h"

namespace {
constexpr std::size_t kMaxIcons = 200;
constexpr std::int32_t kIconLifeMs = 60000;
}  // namespace

// A failed creation is kept as null so the id is not tried again until
// its entry expires.
IItemInstance* CRealmworks::GetCommonIcon(int nItemId) {
  auto it = m_mapCommonIcon.find(nItemId);
  if (it != m_mapCommonIcon.end()) {
    it->second.nLifeMs = kIconLifeMs;
    return it->second.pItem;
  }
  if (m_pItemwise == nullptr || m_mapCommonIcon.size() >= kMaxIcons) return nullptr;
  stCommonIcon icon;
  icon.pItem = m_pItemwise->CreateItemById(nItemId);
  icon.nLifeMs = kIconLifeMs;
  m_mapCommonIcon.emplace(nItemId, icon);
  return icon.pItem;
}

// The count in the bottom-right corner on the background for its number
// of digits.
void CRealmworks::DrawItemCount(int x, int y, int nWidth, int nHeight, unsigned nCount, std::uint32_t nColor) {
  IImage* pImage = m_apNumberImage[nCount < 10 ? 0 : nCount < 100 ? 1 : 2];
  if (pImage == nullptr) return;
  const std::string strCount = std::to_string(nCount);
  const int nImageWidth = pImage->GetWidth(), nImageHeight = pImage->GetHeight();
  const int nX = x + nWidth - nImageWidth - 2, nY = y + nHeight - nImageHeight - 2;
  pImage->Draw(nX, nY, 0);
  if (m_pRenderer != nullptr) m_pRenderer->DrawText(nX, nY, nImageWidth, nImageHeight, strCount.c_str(), 12, 0, nColor, 5);
}

#include "instances/events/common/ItemIcon.h"

#include <cstring>

#include "framework/GbkText.h"

void CItemIcon::Make(IItemwise* pItemwise, int nItemId) {
  if (m_pItem == nullptr && pItemwise != nullptr) m_pItem = pItemwise->CreateItemById(nItemId);
}

void CItemIcon::Draw(const stItemCell* pCell) const {
  if (IItem* pView = View(); pView != nullptr && pCell != nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
}

bool CItemIcon::CopyTip(char* pText, std::size_t nRoom) const {
  IItem* pView = View();
  if (pView == nullptr || pText == nullptr || nRoom == 0) return false;
  // Never the caller's record as the tip record: its first ints are a
  // widget and a cell, which the views read as a request kind.
  const char* szTip = pView->BuildTip(nullptr, false, 0);
  if (szTip == nullptr || szTip[0] == '\0') return false;
  const std::string_view tip = GbkWholePrefix(szTip, nRoom - 1);
  std::memcpy(pText, tip.data(), tip.size());
  pText[tip.size()] = '\0';
  return true;
}

void CItemIcon::Release() {
  if (m_pItem != nullptr) m_pItem->Release();
  m_pItem = nullptr;
}

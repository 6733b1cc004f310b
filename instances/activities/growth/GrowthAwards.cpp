// The award items of the activity last shown: made from the activity's
// four award ids, drawn in the four cells of their widget, with their
// tooltips.
#include <cstring>
#include <string_view>

#include "framework/GbkText.h"
#include "host/ui/ItemCell.h"
#include "instances/activities/growth/GrowthHelper.h"

using growth_msg::kAwardElement;
using growth_msg::kAwardSlots;

void CGrowthHelper::ShowActivityAwards(int nTab, int nIndex) {
  const std::vector<ActivityRow>* pTab = Tab(nTab);
  if (pTab == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= pTab->size()) return;
  const CByteReader row = ReadRow((*pTab)[static_cast<std::size_t>(nIndex)]);
  for (int i = 0; i < kAwardSlots; ++i) {
    if (m_apAwardItem[i] != nullptr) m_apAwardItem[i]->Release();
    m_apAwardItem[i] = nullptr;
    const int nItemId = row.I32(growth_tables::kActAtItems + 4 * static_cast<std::size_t>(i));
    if (nItemId != 0 && m_pItemwise != nullptr) m_apAwardItem[i] = m_pItemwise->CreateItemById(nItemId);
  }
}

IItemInstance* CGrowthHelper::AwardAt(int nSlot) const {
  return nSlot >= 0 && nSlot < kAwardSlots ? m_apAwardItem[nSlot] : nullptr;
}

int CGrowthHelper::DrawAward(const stDrawCellRecord& r) {
  IItemInstance* pItem = AwardAt(r.nIndex);
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) {
    const stItemCell cell = ItemCellOf(r);
    pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  }
  return 1;
}

int CGrowthHelper::AwardTip(stTooltipRecord& r) {
  if (r.nContainer != kAwardElement) return 0;
  IItemInstance* pItem = AwardAt(r.nIndex);
  if (pItem == nullptr) return 0;
  if (IItem* pView = pItem->GetView()) {
    // The view builds into the item logic's own tip record; the text is
    // copied into the callback record, cut to fit and terminated.
    stItemTipRecord tip;
    const char* szTip = pView->BuildTip(&tip, false, 0);
    const std::string_view text = GbkWholePrefix(szTip != nullptr ? szTip : "", growth_msg::kAwardTipSize - 1);
    std::memcpy(r.szText, text.data(), text.size());
    r.szText[text.size()] = '\0';
  }
  return 1;
}

int CGrowthHelper::AwardHover(stHoverRecord& r) {
  if (r.nContainer != kAwardElement || AwardAt(r.nIndex) == nullptr) return 0;
  r.bTipRequest = 1;
  return 1;
}

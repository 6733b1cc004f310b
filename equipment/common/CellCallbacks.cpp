/*
 * Fills in the records that the UI hands to cell callbacks: tooltip text and hover tip flags.
 */
#include "equipment/common/CellCallbacks.h"

#include <cstring>

#include "framework/GbkText.h"
#include "host/ui/UICallbacks.h"

void CopyTooltipText(stTooltipRecord* pTip, const char* szText) {
  if (pTip == nullptr || szText == nullptr) return;
  // One byte is held back for the terminator written below, since the view carries none.
  const std::string_view text = GbkWholePrefix(szText, kTooltipTextSize - 1);
  std::memcpy(pTip->szText, text.data(), text.size());
  pTip->szText[text.size()] = 0;
}

void RequestCellTips(stHoverRecord* pHover, bool bItemTip) {
  if (pHover == nullptr) return;
  pHover->bTipRequest = 1;
  if (bItemTip) pHover->bShowTip = 1;
  pHover->bElementTip = 1;
}

// The evaluation's UI callbacks as the hub routes them: hover, tips and
// drawing of its widgets (the wheels 1038, the chest item 1674) and its
// dialogs (the screen 36, the reward amount 37, the draw box 59, the chest
// panels 60..65).
#include <cstdio>
#include <cstring>

#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/estimation/Estimation.h"
#include "instances/hub/estimation/EstimationTexts.h"
#include "instances/hub/estimation/dialog/EstimationDialog.h"

namespace {
constexpr int kWheelWidget = 1038, kChestWidget = 1674;
// Both ends belong to the range; the id is passed on so that DrawChestPanel can tell the panels
// apart.
constexpr int kFirstChestDialog = 60, kLastChestDialog = 65;
}  // namespace

// A return of 0 leaves the record untouched; only the wheel and chest widgets are answered here.
int CEstimation::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  stHoverRecord* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover->nContainer != kWheelWidget && pHover->nContainer != kChestWidget) return 0;
  // The flags are written by byte offset, so a change to the layout of stHoverRecord would move
  // these writes onto other fields without a compile error.
  unsigned char* pBytes = static_cast<unsigned char*>(pRecord);
  pBytes[25] = 1;
  pBytes[24] = 1;
  pBytes[26] = 0;
  return 1;
}

// The wheel's tip is left to WheelTip, which gets the raw record. For the chest item, a missing
// view or a null tip still returns 1 and writes an empty string, so no older text remains in the
// record.
int CEstimation::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip->nContainer == kWheelWidget) return WheelTip(pRecord);
  if (pTip->nContainer != kChestWidget || m_pChestItem == nullptr) return 0;
  IItem* pItem = m_pChestItem->GetView();
  const char* szTip = pItem != nullptr ? pItem->BuildTip(nullptr, false, 0) : nullptr;
  // The tip goes through "%s" so that percent signs in it are not taken as format codes; a tip
  // that is too long is cut and still terminated.
  std::snprintf(pTip->szText, sizeof pTip->szText, "%s", szTip != nullptr ? szTip : "");
  return 1;
}

int CEstimation::OnDrawWidget(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  const stDrawCellRecord* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (pCell->nElement == kWheelWidget) {
    DrawWheels(reinterpret_cast<IUIControl*>(nArg1));
    return 1;
  }
  if (pCell->nElement == kChestWidget && m_pChestItem != nullptr && m_pChestItem->GetView() != nullptr) {
    // The cell is a local built from the draw record, so it lasts only for this Draw call.
    const stItemCell cell = ItemCellOf(*pCell);
    m_pChestItem->GetView()->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  }
  return 0;
}

// A null control stops every panel, even 36 and 37, which do not use it. Those two return 1 and
// dialog 59 returns 0 whether or not m_pDialog exists.
int CEstimation::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pRecord == nullptr || pControl == nullptr) return 0;
  const int nDialog = static_cast<const stDrawDialogRecord*>(pRecord)->nDialogId;
  switch (nDialog) {
    case 36:
      if (m_pDialog != nullptr) m_pDialog->DrawKeyFrames();
      return 1;
    case 37: {
      char szText[1280];
      std::snprintf(szText, sizeof szText, estimation_texts::RewardAmountFormat(), m_nRewardAmount);
      // The length is measured after formatting, so it matches text that was cut to the buffer.
      // The colour has no effect because tinting is off.
      DrawNumberText(m_ptPanel.x, m_ptPanel.y, szText, static_cast<int>(std::strlen(szText)), true, 154, 20, false,
                     stColor(0, 0, 0, 0));
      return 1;
    }
    case 59:
      if (m_pDialog != nullptr) m_pDialog->DrawCountdownRows(pControl);
      return 0;
    default:
      if (nDialog >= kFirstChestDialog && nDialog <= kLastChestDialog) return DrawChestPanel(nDialog, pControl);
      return 0;
  }
}

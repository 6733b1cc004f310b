#pragma once
// What the tools' cell callbacks share: their registration table, the tip
// text copied into a tooltip record, and the tip requests of a hover.
#include <cstddef>

#include "host/ui/GameUI.h"

struct stHoverRecord;
struct stTooltipRecord;

// A callback registered for an element (0: every element).
struct stCellCallbackRow {
  int nKind;
  UICallback pfn;
  int nElement;
};

// Registers the rows in order, each as (kind, function, module id,
// element, 0, 0, 0).
template <std::size_t N>
void RegisterCellCallbacks(IGameUI* pUI, int nModuleId, const stCellCallbackRow (&rows)[N]) {
  if (pUI == nullptr) return;
  for (const stCellCallbackRow& row : rows) pUI->RegisterCallback(row.nKind, row.pfn, nModuleId, row.nElement, 0, 0, 0);
}

// The tip text into the record: at most 4095 bytes, cut on a character
// boundary, always terminated. Null leaves the record as it is.
void CopyTooltipText(stTooltipRecord* pTip, const char* szText);

// The three tip requests of a hover (bytes 25, 26 and 28); bItemTip 0
// leaves out the item's own tip (byte 26).
void RequestCellTips(stHoverRecord* pHover, bool bItemTip = true);

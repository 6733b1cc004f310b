#pragma once
// The item-logic module's state of the cell drawing, the working panel
// and the pending cell, the fashion attributes and item texts, and the
// equipment skills and set bonuses (ItemwiseCellDrawing.cpp,
// ItemwiseWorkingPanel.cpp, ItemwiseItemTexts.cpp, ItemwiseEquipSets.cpp).
#include <cstdint>

// The one cell a confirmation is about, with the amount its lock reserved
// there. The unique id tells whether the cell still holds the item locked.
struct stPendingCell {
  int nContainer = -1;
  int nIndex = -1;
  int nAmount = -1;
  std::int64_t nUid = 0;
};

struct stCellState {
  stPendingCell pending;
};

#pragma once
// The item-logic module's state of the cell drawing, the working panel
// and the pending cell, the fashion attributes and item texts, and the
// equipment skills and set bonuses (ItemwiseCellDrawing.cpp,
// ItemwiseWorkingPanel.cpp, ItemwiseItemTexts.cpp, ItemwiseEquipSets.cpp).
struct stCellState {};

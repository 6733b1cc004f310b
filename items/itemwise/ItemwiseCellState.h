#pragma once
// The item-logic module's state of the cell drawing, the working panel
// and the pending cell, the fashion attributes and item texts, and the
// equipment skills and set bonuses (ItemwiseCellDrawing.cpp,
// ItemwiseWorkingPanel.cpp, ItemwiseItemTexts.cpp, ItemwiseEquipSets.cpp).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IItemInstance;
class ISubBagState;
class IShownItemHolder;
class IItemMarker;

// The working panel: up to kRoom cells of a host container, each holding a
// reference to a bag cell whose whole stack is reserved, and the result
// item the panel keeps for display (owned).
struct stWorkingPanel {
  static constexpr int kRoom = 10;
  int nContainer = 0;
  int nCells = -1;     // cells in use; -1 until a dialog opens the panel
  int nLastCell = -1;  // the cell of the last put, -1 when none
  int anBagIndex[kRoom] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  IItemInstance* pOwner = nullptr;
};

// The one cell a confirmation is about, with the amount its lock reserved
// there. The unique id tells whether the cell still holds the item locked.
struct stPendingCell {
  int nContainer = -1;
  int nIndex = -1;
  int nAmount = -1;
  std::int64_t nUid = 0;
};

struct stCellState {
  stCellState() = default;
  stCellState(const stCellState&) = delete;
  stCellState& operator=(const stCellState&) = delete;
  // Releases the panel's result item.
  ~stCellState();

  stWorkingPanel panel;
  stPendingCell pending;
  // The text of IItemwise::ReplaceText, valid until its next call.
  std::string strReplaced;
  // The texts of the fashion colour, the gem notice and the item text.
  char szFashionColor[8] = {};
  std::string strGemNotice;
  static constexpr int kItemTextSize = 100;
  char szItemText[kItemTextSize] = {};
  // Equipment sets: set id -> the equipment ids of its members, in table
  // order (built at the start from resource table 9).
  std::map<int, std::vector<int>> setMembers;
  // The host modules the cell drawing asks (found at the start; null when
  // missing).
  ISubBagState* pSubBags = nullptr;
  IShownItemHolder* pShownItem = nullptr;
  IItemMarker* pMarker = nullptr;
};

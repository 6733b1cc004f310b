#pragma once
// The cells of the tool dialogs (container 7): a tool shows a bag item
// there through a reference item pointed at its bag cell, and an item the
// player does not hold (a missing stone, a predicted result, a display
// charm) through a display item. A cell owns what is placed into it.
#include "equipment/common/ItemPos.h"

#include <cstddef>

class IItemContainer;
class IItemInstance;
class IItemwise;
class IKernel;
struct stTooltipRecord;

class CDialogCells {
 public:
  static constexpr int kContainer = 7;

  void SetItemwise(IItemwise* pItemwise) { m_pItemwise = pItemwise; }
  // The container, or null (no item logic, no container).
  IItemContainer* Container() const;
  IItemInstance* Item(int nCell) const;
  bool Holds(int nCell) const { return Item(nCell) != nullptr; }

  // Places an item the caller made; when it cannot be placed it is
  // released. True when placed.
  bool Place(int nCell, IItemInstance* pItem);
  // A reference to the bag cell (a stack whose whole count is taken is
  // not referenced again); a display item of the id.
  bool PlaceBagRef(int nCell, int nBagIndex);
  bool PlaceDisplay(int nCell, int nItemId);
  void Remove(int nCell);
  // Empties the cells nFirst..nLast that exist.
  void RemoveRange(int nFirst, int nLast);
  void Clear();

  // The bag cell a cell's reference points at, -1 when the cell holds no
  // reference to a bag item.
  int RefBagIndex(int nCell) const;
  // The bag item a cell refers to, or null.
  IItemInstance* RefTarget(int nCell) const;
  // {1, 0xFF, bag cell, nCount} of a cell's reference; the empty position
  // without one.
  stItemPos RefBagPos(int nCell, int nCount = 1) const;

 private:
  IItemwise* m_pItemwise = nullptr;
};

// A cell's tooltip text into the record, at most nMax bytes, cut on a
// character boundary; null leaves the record as it is.
void CopyCellTip(stTooltipRecord* pTip, const char* szText, std::size_t nMax);

// The faults the composing and decomposing report on the log channel: no
// dialog container, a dialog cell without its item view.
void ReportNoDialogCells(IKernel* pKernel);
void ReportNoCellView(IKernel* pKernel);

#pragma once
// The cells of a tool dialog outside the shared dialog container: cells the
// tool keeps itself (each owns the item shown in it, a reference to a bag
// cell or an item it made), and cells of a host container of its own that
// show a bag item through a reference.
#include "equipment/common/ItemPos.h"

class IItemContainer;
class IItemInstance;
class IItemwise;

class COwnedCells {
 public:
  static constexpr int kMaxCells = 6;

  explicit COwnedCells(int nCells) : m_nCells(nCells < 0 ? 0 : nCells > kMaxCells ? kMaxCells : nCells) {}
  ~COwnedCells() { ReleaseAll(); }
  COwnedCells(const COwnedCells&) = delete;
  COwnedCells& operator=(const COwnedCells&) = delete;

  void SetItemwise(IItemwise* pItemwise) { m_pItemwise = pItemwise; }
  int Size() const { return m_nCells; }

  // A reference to the bag cell replaces what the cell showed; false (the
  // cell left empty) when none can be made.
  bool PlaceBagRef(int nCell, int nBagIndex);
  // An item the caller made replaces what the cell showed; the cell owns
  // it (an item that cannot be placed is released).
  bool PlaceItem(int nCell, IItemInstance* pItem);
  void Release(int nCell);
  void ReleaseAll();

  IItemInstance* Item(int nCell) const { return IsCell(nCell) ? m_cells[nCell].pItem : nullptr; }
  bool Holds(int nCell) const { return Item(nCell) != nullptr; }
  // The bag cell a cell refers to, -1 when none.
  int BagIndex(int nCell) const { return IsCell(nCell) ? m_cells[nCell].nBagIndex : -1; }
  // The bag item a cell refers to now, or null.
  IItemInstance* BagItem(int nCell) const;
  // {container, 0xFF, index, count} of a cell's reference; empty without one.
  stItemPos Position(int nCell) const;
  // True when another cell than nExcept refers to the bag cell.
  bool RefersElsewhere(int nBagIndex, int nExcept) const;

 private:
  struct stCell {
    IItemInstance* pItem = nullptr;
    int nBagIndex = -1;
  };
  bool IsCell(int nCell) const { return nCell >= 0 && nCell < m_nCells; }

  IItemwise* m_pItemwise = nullptr;
  int m_nCells;
  stCell m_cells[kMaxCells];
};

// Cell nCell of the tool's host container gets a new reference to the item
// in (nContainer, nIndex); the container owns it. False (the cell emptied)
// when no reference can be made.
bool PlaceCellReference(IItemContainer* pDialog, int nCell, IItemwise* pItemwise, int nContainer, int nIndex);

// The item in the cell a reference item points at, or null.
IItemInstance* RefTargetItem(IItemwise* pItemwise, IItemInstance* pRef);

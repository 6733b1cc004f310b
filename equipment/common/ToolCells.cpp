/*
 * Shows bag items in dialog cells through reference items made by CreateCellReference. COwnedCells
 * owns the item in each of its cells and releases it on replacement and destruction, while
 * PlaceCellReference hands the reference to a host container. The bag index kept beside a
 * reference leads back to the live bag item.
 */
#include "equipment/common/ToolCells.h"

#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include "host/data/ItemSystem.h"
#include "protocol/equipment/Messages.h"

bool COwnedCells::PlaceBagRef(int nCell, int nBagIndex) {
  if (!IsCell(nCell)) return false;
  // Goes before the new reference is made, so that the units held by the old one are back in the
  // bag item by then.
  Release(nCell);
  IItemInstance* pRef = CreateCellReference(m_pItemwise, equip::kContainerBag, nBagIndex);
  if (pRef == nullptr) return false;
  m_cells[nCell].pItem = pRef;
  m_cells[nCell].nBagIndex = nBagIndex;
  return true;
}

bool COwnedCells::PlaceItem(int nCell, IItemInstance* pItem) {
  if (pItem == nullptr) return false;
  if (!IsCell(nCell)) {
    // Ownership passes with the call, so after a false result the caller must not use the item
    // again.
    pItem->Release();
    return false;
  }
  Release(nCell);
  // nBagIndex stays at -1 after the Release, so BagItem gives null and Position the empty position
  // for an item the caller made.
  m_cells[nCell].pItem = pItem;
  return true;
}

void COwnedCells::Release(int nCell) {
  if (!IsCell(nCell)) return;
  stCell& cell = m_cells[nCell];
  // A reference's release gives its count back to the bag item.
  if (cell.pItem != nullptr) cell.pItem->Release();
  cell = {};
}

void COwnedCells::ReleaseAll() {
  for (int i = 0; i < m_nCells; ++i) Release(i);
}

IItemInstance* COwnedCells::BagItem(int nCell) const {
  const int nIndex = BagIndex(nCell);
  if (nIndex < 0 || m_pItemwise == nullptr) return nullptr;
  return m_pItemwise->GetContainerItem(equip::kContainerBag, nIndex);
}

stItemPos COwnedCells::Position(int nCell) const { return BagIndex(nCell) >= 0 ? RefPosition(Item(nCell)) : stItemPos{}; }

bool COwnedCells::RefersElsewhere(int nBagIndex, int nExcept) const {
  for (int i = 0; i < m_nCells; ++i) {
    if (i != nExcept && m_cells[i].pItem != nullptr && m_cells[i].nBagIndex == nBagIndex) return true;
  }
  return false;
}

bool PlaceCellReference(IItemContainer* pDialog, int nCell, IItemwise* pItemwise, int nContainer, int nIndex) {
  if (pDialog == nullptr || nCell < 0 || nCell >= pDialog->GetSize()) return false;
  pDialog->RemoveItem(nCell);
  IItemInstance* pRef = CreateCellReference(pItemwise, nContainer, nIndex);
  if (pRef == nullptr) return false;
  if (!pDialog->PlaceItem(nCell, pRef, 1)) {
    // The container did not take the reference, so it still belongs to this function.
    pRef->Release();
    return false;
  }
  return true;
}

IItemInstance* RefTargetItem(IItemwise* pItemwise, IItemInstance* pRef) {
  IRefItem* pView = RefViewOf(pRef);
  if (pView == nullptr || pItemwise == nullptr) return nullptr;
  IItemInstance* pTarget = pItemwise->GetContainerItem(pView->GetRefContainer(), pView->GetRefIndex());
  // A reference that resolves to itself counts as having no target.
  return pTarget != pRef ? pTarget : nullptr;
}

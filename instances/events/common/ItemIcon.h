#pragma once
// An item an event shows in a cell of its own: a host item instance made by
// the item logic, drawn through its view, answering its tooltip, and
// released by its owner.
#include <cstddef>
#include <cstring>

#include "contracts/Itemwise.h"
#include "host/data/ItemSystem.h"
#include "host/ui/ItemCell.h"

// The cell record of a drawing callback (kind 17), as IItem::Draw takes it.
inline stItemCell ReadItemCell(const void* pRecord) {
  stItemCell cell;
  std::memcpy(static_cast<void*>(&cell), pRecord, sizeof cell);
  return cell;
}

class CItemIcon {
 public:
  CItemIcon() = default;
  ~CItemIcon() { Release(); }
  CItemIcon(const CItemIcon&) = delete;
  CItemIcon& operator=(const CItemIcon&) = delete;

  bool IsMade() const { return m_pItem != nullptr; }
  // The instance (the owner sets its count), or null.
  IItemInstance* Item() const { return m_pItem; }
  // Makes the instance when it is not made yet; nothing without the item logic.
  void Make(IItemwise* pItemwise, int nItemId);
  // Draws the icon into the cell (the view's Draw with the record and zeros).
  void Draw(const stItemCell* pCell) const;
  // Copies the view's tooltip text into pText (nRoom bytes, cut on a
  // character boundary and terminated); false when there is no view or no text.
  bool CopyTip(char* pText, std::size_t nRoom) const;
  void Release();
  // The instance's view (its drawing object), or null.
  IItem* View() const { return m_pItem != nullptr ? m_pItem->GetView() : nullptr; }

 private:
  IItemInstance* m_pItem = nullptr;
};

#pragma once
// The reference view (item type 0): a cell showing an item that lives in
// another container cell. It has an instance of its own (kind 0) with a
// copy of the referenced item's data, and raises the referenced instance's
// reference count (field 4) while it lives.
//
// The referenced cell is looked up again whenever the reference is used;
// the instance found there is compared with the one whose count was
// raised, never read through a kept pointer. So a referenced cell that is
// emptied leaves the reference pointing at nothing, and one whose item is
// replaced makes the reference follow the new item (raising its count);
// the count of an instance is lowered exactly once, and only while that
// instance is still in the cell.
#include <cstdint>

#include "contracts/Itemwise.h"

class CRefItem final : public IRefItem {
 public:
  explicit CRefItem(int nId);
  CRefItem(const CRefItem&) = delete;
  CRefItem& operator=(const CRefItem&) = delete;

  // The reference's own instance (what IItemwise::CreateItem hands out).
  IItemInstance* OwnItem() const { return m_pOwn; }

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  // The referenced instance (what the other deliverables act on), null
  // when the referenced cell is empty.
  IItemInstance* GetItem() override { return Referenced(); }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IRefItem
  bool WillBindOnUse() override { return false; }
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  void SetRef(int nContainer, int nIndex) override;
  void SetTypeAndRef(int nType, IItemInstance* pItem) override;
  IItem* GetRefView() override;
  int GetRefKind() override;
  bool IsRefTo(int nContainer, int nIndex) override { return nContainer == m_nContainer && nIndex == m_nIndex; }
  int GetRefContainer() override { return m_nContainer; }
  int GetRefIndex() override { return m_nIndex; }

 private:
  // The instance in the referenced cell, unless it is this reference's own.
  IItemInstance* CellItem() const;
  // The referenced instance: the cell's, adopted (its count raised) when
  // it is not the one raised before.
  IItemInstance* Referenced();
  void Raise(IItemInstance* pItem);
  // Lowers the count of the raised instance when it is still in the cell.
  void Lower();
  bool IsRaised(IItemInstance* pItem) const;

  int m_nContainer = 0;
  int m_nIndex = 0;
  int m_nType = 0;
  // The address of the instance whose count this reference raised: only
  // compared with the cell's instance, never followed.
  std::uintptr_t m_nRaised = 0;
  std::int64_t m_nRaisedUid = 0;
  IItemInstance* m_pOwn = nullptr;
};

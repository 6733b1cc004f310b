#pragma once
// The card view (item type 7; 625-byte card records): drawn like the
// general view, no time limit, a tooltip of its own (CardItem.cpp).
#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"

class CCardItem final : public ICardItem {
 public:
  explicit CCardItem(int nId);
  CCardItem(const CCardItem&) = delete;
  CCardItem& operator=(const CCardItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  // Does nothing without instance or record.
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // ICardItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  int GetCardClass() override;
  bool IsBound() override;
  const void* GetRecord() override { return m_pItem != nullptr ? m_pItem->GetRecord() : nullptr; }
  const unsigned char* GetCardData() override;

 private:
  CByteReader Record() const;

  IItemInstance* m_pItem = nullptr;
};

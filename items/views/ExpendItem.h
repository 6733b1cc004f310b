#pragma once
// The consumable view (item type 1): the general view's countdown and
// icons, a red mark for consumables the player cannot use yet, and a
// tooltip it also hands to the caller's tip record.
#include "contracts/Itemwise.h"

class CExpendItem final : public IExpendItem {
 public:
  explicit CExpendItem(int nId);
  ~CExpendItem();
  CExpendItem(const CExpendItem&) = delete;
  CExpendItem& operator=(const CExpendItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int nElapsedMs) override;
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IExpendItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  bool IsTimeValid() override;
  bool IsBound() override;

 private:
  IItemInstance* m_pItem = nullptr;
  int m_nElapsedMs = 0;
};

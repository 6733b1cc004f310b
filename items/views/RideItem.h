#pragma once
// The mount view (item type 14): a general view whose countdown is
// stopped synchronously when it is released.
#include "contracts/Itemwise.h"

class CRideItem final : public IRideItem {
 public:
  explicit CRideItem(int nId);
  ~CRideItem();
  CRideItem(const CRideItem&) = delete;
  CRideItem& operator=(const CRideItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int nElapsedMs) override;
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  // The record is handed over with size 0, as every mount's is.
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IRideItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  bool IsTimeValid() override;
  bool IsBound() override;

 private:
  IItemInstance* m_pItem = nullptr;
  int m_nElapsedMs = 0;
};

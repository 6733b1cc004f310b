#pragma once
// The battle-mount view (item type 22; 651-byte records of resource table
// 129): drawn like the general view, no time limit, a tooltip of its own.
#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"

class CBatRideItem final : public IBatRide {
 public:
  explicit CBatRideItem(int nId);
  CBatRideItem(const CBatRideItem&) = delete;
  CBatRideItem& operator=(const CBatRideItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IBatRide
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  bool IsBound() override;

 private:
  CByteReader Record() const;

  IItemInstance* m_pItem = nullptr;
};

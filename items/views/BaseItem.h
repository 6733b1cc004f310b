#pragma once
// The general item view: types 5 and 6 and every type without a class of
// its own. It binds its instance to the record of its type's table, draws
// the icon with the stack count and the grey overlay, counts down the time
// limit of type-5 items, builds the general-item tooltip (kinds 1 and 6)
// and hands the other kinds to their tooltip builders.
#include "contracts/Itemwise.h"

class IItemViewHost;

class CBaseItem final : public IBaseItem {
 public:
  // Makes the instance (kind nType, id nId) and binds it to its record;
  // without an item system the view stays unattached (GetItem null).
  CBaseItem(int nType, int nId);
  ~CBaseItem();
  CBaseItem(const CBaseItem&) = delete;
  CBaseItem& operator=(const CBaseItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int nElapsedMs) override;
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IBaseItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  bool IsBound() override;

 private:
  const char* BuildGeneralTip();

  IItemInstance* m_pItem = nullptr;
  int m_nElapsedMs = 0;
};

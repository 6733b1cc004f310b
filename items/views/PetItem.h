#pragma once
// The pet view (item type 3): a pet carried as an item. It draws like the
// general view, has no time limit, keeps three small settings for its
// callers and builds the pet tooltip (PetTip.cpp).
#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"

class CPetItem final : public IPetItem {
 public:
  explicit CPetItem(int nId);
  CPetItem(const CPetItem&) = delete;
  CPetItem& operator=(const CPetItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IPetItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  int GetUserValue() override { return m_nUserValue; }
  void SetUserValue(int nValue) override { m_nUserValue = nValue; }
  void SetMode(unsigned nMode) override {
    if (nMode <= 2) m_nMode = static_cast<int>(nMode);
  }
  int GetMode() override { return m_nMode; }
  void SetMode2(unsigned nMode) override {
    if (nMode <= 3) m_nMode2 = static_cast<int>(nMode);
  }
  int GetMode2() override { return m_nMode2; }
  bool IsBound() override;
  int GetLevel() override;

 private:
  CByteReader Record() const;
  // The data of a real pet: its unique id is not 0.
  bool HasPetData() const;

  IItemInstance* m_pItem = nullptr;
  int m_nUserValue = 0;
  int m_nMode = 1;
  int m_nMode2 = 0;
};

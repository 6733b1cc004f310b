#pragma once
// The item-skill view (item type 8): an item that casts a skill. It keeps
// the skill and its cool-down value, draws small icons only and lays the
// skill's cool-down over the cell through the cool-down manager.
#include "contracts/Itemwise.h"

class CSkillItem final : public ISkillItem {
 public:
  CSkillItem(int nSkillId, int nItemId);
  ~CSkillItem();
  CSkillItem(const CSkillItem&) = delete;
  CSkillItem& operator=(const CSkillItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int nElapsedMs) override;
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  // 0 the small icon, 2 the alternative one (the small one when it is not
  // present); null for any other value.
  IItemIcon* GetIcon(int nWhich) override;

  // ISkillItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  int GetSkillId() override { return m_nSkillId; }
  void SetCoolDownValue(int nValue) override { m_nCoolDown = nValue; }
  int GetCoolDownValue() override { return m_nCoolDown; }
  bool IsTimeValid() override;
  bool IsBound() override;

 private:
  IItemInstance* m_pItem = nullptr;
  int m_nCoolDown = 0;
  int m_nSkillId = 0;
  int m_nElapsedMs = 0;
};

#pragma once
// The equipment view (item type 2): queries over the 1938-byte equipment
// record and the equipment block of the instance data, the red mark of
// equipment the player cannot wear, the equipment time limit (kind 1 only
// counts while worn) and the equipment tooltip (EquipTip.cpp).
#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "items/views/ItemViewShared.h"

class CEquipItem final : public IEquipItem {
 public:
  // Makes the instance (kind 2) and binds it to the record of nId, or of
  // the fallback record when nId has none.
  explicit CEquipItem(int nId);
  ~CEquipItem();
  CEquipItem(const CEquipItem&) = delete;
  CEquipItem& operator=(const CEquipItem&) = delete;

  // IItem
  void Release() override;
  void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7, int a8) override;
  void Update(int nElapsedMs) override;
  const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) override;
  IItemInstance* GetItem() override { return m_pItem; }
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override;
  IItemIcon* GetIcon(int nWhich) override;

  // IEquipItem
  bool WillBindOnUse() override;
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override;
  int GetClass() override;
  int GetSubType() override;
  int GetQuality() override;
  int GetWornCell(int nHint) override;
  int GetPart() override;
  int Reserved14() override { return 0; }
  bool CheckEquip(bool bFull, bool bShow) override;
  bool CanEquip(bool bFull, bool bShow) override;
  bool CanAdvance() override;
  bool IsDismantlable() override;
  bool IsBound() override { return item_view::IsBoundItem(m_pItem); }
  bool QueryBindState() override;
  int GetRecordValue46() override;
  int GetRefineLevel() override;
  int GetAdvanceLevel() override;
  int GetAdvanceProgress() override;
  int GetIdBand() override;
  bool HasDurability() override;
  int GetDurability() override;
  int GetMaxDurability() override;
  bool IsBlockFlagClear() override;
  int GetCategory() override;
  const void* GetRecord() override { return m_pItem != nullptr ? m_pItem->GetRecord() : nullptr; }
  const unsigned char* GetEquipData() override;
  bool IsTimeValid() override;
  bool Reserved34() override { return true; }

  // For the tooltip: the record and the block, each read within its room.
  CByteReader Record() const;
  CByteReader Block() const;
  // The equipment block of the instance's own data, for what the view
  // writes back into it; null without data.
  unsigned char* BlockData() const;
  // The data is filled: it exists and its count byte, its data kind and
  // its item id are all non-zero. Unfilled equipment (a preview or a link)
  // shows the record's defaults.
  bool IsFilled() const;
  // The refine level shown: the block's, or the record's when that is 0
  // and the data is not filled.
  int ShownRefineLevel() const;
  // The quality of GetQuality, GetNameAndQuality and the title (0 to 4).
  int NameQuality() const;

 private:
  void DrawRed(IItemIcon* pIcon, const stItemCell* pCell, unsigned nFlags);

  int m_nElapsedMs = 0;
  IItemInstance* m_pItem = nullptr;
  item_view::AliveFlag m_alive = item_view::MakeAliveFlag();
};

#pragma once
// What the item logic offers: the item-logic module (IItemwise, found under
// "Itemwise" or its second key), the item views attached to the host's
// item instances (IItem and the interface of each view class), the
// cool-down manager, the shortcut-layout manager, the new-item bar and the
// cell overlays, and every record those hand out.
#include <cstdint>
#include <vector>

#include "host/core/Module.h"
#include "host/data/ItemSystem.h"
#include "host/ui/ItemCell.h"

class IImage;
class IItemIcon;
struct stCellRef;

// ---- records

// The host's 299-byte instance data and its 319-byte wire form; fields at
// the offsets of protocol/items/Messages.h, read through CByteReader.
struct stItemData {
  unsigned char bytes[299];
};
struct stItemNetData {
  unsigned char bytes[319];
};
static_assert(sizeof(stItemData) == 299, "stItemData is 299 bytes");
static_assert(sizeof(stItemNetData) == 319, "stItemNetData is 319 bytes");

// The first argument of IItem::BuildTip, owned by the caller: a request
// kind and its argument, four words, the result of the kind-20 builder,
// and a text field the consumable view copies its tooltip into.
constexpr int kItemTipTextSize = 4096;
struct stItemTipRecord {
  std::int32_t nKind = 0;  // 1691: a pet grade request; 3: the head-decoration growth
  std::int32_t nArg = 0;
  std::int32_t nReserved[4] = {};
  std::int32_t nResult = 0;  // the kind-20 builder's result
  char szText[kItemTipTextSize] = {};
};

// Tooltip texts are built into buffers of this size; 1279 bytes are kept.
constexpr int kItemTipBufferSize = 1280;

// One cell picked by IItemwise::PickBagItems.
struct stBagPick {
  std::uint8_t nContainer = 1;  // always the bag
  std::uint8_t nMark = 255;
  std::uint8_t nCell = 0;
  std::uint8_t nAmount = 0;
};
static_assert(sizeof(stBagPick) == 4, "a picked cell is 4 bytes");

// The set evaluation of IItemwise::CheckEquipRequest, passed by value.
struct stEquipSetRequest {
  int nSetId = 0;
  std::vector<int>* pMembers = nullptr;    // receives the set's member ids
  std::vector<int>* pWorn = nullptr;       // receives the worn members
  std::vector<int>* pAllA = nullptr;       // the six A values
  std::vector<int>* pReachedA = nullptr;   // A of every reached tier
  std::vector<int>* pAllB = nullptr;       // the six B values
  std::vector<int>* pReachedBC = nullptr;  // B and C of every reached tier
  int nFlags = 0;  // bit 0: durability above 0 needed; bit 1: the appearance list
};

// One cell of a shortcut layout.
struct stShortcutEntry {
  std::int32_t nType = 0;  // 0 empty, 1 skill, 2 item
  std::int32_t nId = 0;
  std::int32_t nContainer = 0;
};

// ---- item views

// The view attached to one host item instance.
class IItem {
 public:
  // Frees the kept icons, leaves the timed views and deletes the view; the
  // instance is not freed.
  virtual void Release() = 0;
  // Draws the item into the cell; a3 to a8 are the caller's options.
  virtual void Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int a7,
                    int a8) = 0;
  // The time-limit countdown.
  virtual void Update(int nElapsedMs) = 0;
  // The tooltip text (null or "" when there is none), valid until the same
  // builder runs again.
  virtual const char* BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) = 0;
  // The instance the view is attached to. For a reference view it is the
  // referenced instance (the item in the cell it points at; null when that
  // cell is empty), not the reference's own copy: every caller asks through
  // a cell's view what item the player sees there (its kind, record, data
  // and binding: the tools' Xianli, binding and ware checks, the use checks,
  // the reference-cell queries), and the reference's own instance, a count-1
  // copy of kind 0, answers none of that. The own instance stays the cell's
  // (IItemContainer::GetItem).
  virtual IItemInstance* GetItem() = 0;
  // Binds view and instance: the record with the class's record size,
  // field 2 = nCount, the view hooked into the instance.
  virtual void Attach(IItemInstance* pItem, const void* pRecord, int nCount) = 0;
  // The icon of nWhich (0 small, 1 large, 2 alternative), kept in the
  // instance; null when "ItemSystem" is missing or nWhich is another value.
  virtual IItemIcon* GetIcon(int nWhich) = 0;

 protected:
  ~IItem() = default;
};

// The general view (types 5, 6 and every type without a class of its own).
class IBaseItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  // The colour tag of the item's quality and its name, each cut to its
  // buffer.
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual bool IsBound() = 0;

 protected:
  ~IBaseItem() = default;
};

// Consumables (type 1).
class IExpendItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual bool IsTimeValid() = 0;
  virtual bool IsBound() = 0;

 protected:
  ~IExpendItem() = default;
};

// Mounts (type 14).
class IRideItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual bool IsTimeValid() = 0;
  virtual bool IsBound() = 0;

 protected:
  ~IRideItem() = default;
};

// Items that cast a skill (type 8).
class ISkillItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual int GetSkillId() = 0;
  virtual void SetCoolDownValue(int nValue) = 0;
  virtual int GetCoolDownValue() = 0;
  virtual bool IsTimeValid() = 0;
  virtual bool IsBound() = 0;

 protected:
  ~ISkillItem() = default;
};

// Equipment (type 2).
class IEquipItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual int GetClass() = 0;
  virtual int GetSubType() = 0;
  virtual int GetQuality() = 0;
  virtual int GetWornCell(int nHint) = 0;
  virtual int GetPart() = 0;
  virtual int Reserved14() = 0;  // answers 0
  virtual bool CheckEquip(bool bFull, bool bShow) = 0;
  virtual bool CanEquip(bool bFull, bool bShow) = 0;
  virtual bool CanAdvance() = 0;
  virtual bool IsDismantlable() = 0;
  virtual bool IsBound() = 0;
  virtual bool QueryBindState() = 0;
  virtual int GetRecordValue46() = 0;
  virtual int GetRefineLevel() = 0;
  virtual int GetAdvanceLevel() = 0;
  virtual int GetAdvanceProgress() = 0;
  virtual int GetIdBand() = 0;
  virtual bool HasDurability() = 0;
  virtual int GetDurability() = 0;
  virtual int GetMaxDurability() = 0;
  virtual bool IsBlockFlagClear() = 0;
  virtual int GetCategory() = 0;
  virtual const void* GetRecord() = 0;
  // The 280-byte equipment block of the instance data, or null.
  virtual const unsigned char* GetEquipData() = 0;
  virtual bool IsTimeValid() = 0;
  virtual bool Reserved34() = 0;  // answers true

 protected:
  ~IEquipItem() = default;
};

// Pets carried as items (type 3).
class IPetItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual int GetUserValue() = 0;
  virtual void SetUserValue(int nValue) = 0;
  virtual void SetMode(unsigned nMode) = 0;  // 0 to 2
  virtual int GetMode() = 0;
  virtual void SetMode2(unsigned nMode) = 0;  // 0 to 3
  virtual int GetMode2() = 0;
  virtual bool IsBound() = 0;
  virtual int GetLevel() = 0;

 protected:
  ~IPetItem() = default;
};

// Cards (type 7).
class ICardItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual int GetCardClass() = 0;
  virtual bool IsBound() = 0;
  virtual const void* GetRecord() = 0;
  // The 280-byte block of the instance data, or null.
  virtual const unsigned char* GetCardData() = 0;

 protected:
  ~ICardItem() = default;
};

// Battle mounts (type 22).
class IBatRide : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual bool IsBound() = 0;

 protected:
  ~IBatRide() = default;
};

// Reference cells (type 0): an item that lives in another container cell.
class IRefItem : public IItem {
 public:
  virtual bool WillBindOnUse() = 0;
  virtual void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) = 0;
  virtual void SetRef(int nContainer, int nIndex) = 0;
  virtual void SetTypeAndRef(int nType, IItemInstance* pItem) = 0;
  virtual IItem* GetRefView() = 0;
  virtual int GetRefKind() = 0;
  virtual bool IsRefTo(int nContainer, int nIndex) = 0;
  virtual int GetRefContainer() = 0;
  virtual int GetRefIndex() = 0;

 protected:
  ~IRefItem() = default;
};

// ---- the satellite modules

// A predicate of ICoolDownMgr2::RemoveIf.
using CoolDownPredicate = bool (*)(int nId, int nOwnerLow, int nOwnerHigh, int a, int b, int c, void* pUser);

// The cool-down manager. Owners are 64-bit actor ids passed as two halves,
// low half first.
class ICoolDownMgr2 : public IModule {
 public:
  virtual bool QueryCoolDown(int nId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) = 0;
  virtual bool QueryActorCoolDown(int nId, float* pRatio, float* pSpeed) = 0;
  virtual bool QueryItemCoolDown(int nItemId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) = 0;
  virtual bool QueryPlayerItemCoolDown(int nItemId, float* pRatio, float* pSpeed) = 0;
  virtual bool IsPending(int nOwnerLow, int nOwnerHigh) = 0;
  virtual int GetLengthTenths(int nId, int nOwnerLow, int nOwnerHigh) = 0;
  virtual void SetEnabled(bool bEnabled) = 0;
  virtual int GetSkillCoolDown(int nSkillId, int nOwnerLow, int nOwnerHigh, int a, int b) = 0;
  virtual void RemoveIf(CoolDownPredicate pfnPredicate, int a, int b, int c, void* pUser, int nList) = 0;
  virtual void DrawCoolDown(const stItemCell* pCell, int nId, int nOwnerLow, int nOwnerHigh, int nIgnored) = 0;
  virtual void DrawSweep(const stItemCell* pCell, float fRatio, float fSpeed) = 0;
  virtual void DrawRemainTime(float fSeconds, const stItemCell* pCell) = 0;

 protected:
  ~ICoolDownMgr2() = default;
};

// The shortcut-layout manager (also registered under "ShortcutMgr").
class IShortCutMgr : public IModule {
 public:
  virtual int SaveLayout(int nSource) = 0;
  virtual const std::vector<stShortcutEntry>* GetLayout(int nIndex) = 0;
  virtual void RestoreLayout() = 0;
  virtual int SwitchLayout(int nIndex) = 0;
  virtual bool IsSwitched() = 0;

 protected:
  ~IShortCutMgr() = default;
};

// The new-item bar and the cell overlays offer nothing beyond IModule.
class INewArrivalBarLogic : public IModule {
 protected:
  ~INewArrivalBarLogic() = default;
};
class IItemDrawLastLogic : public IModule {
 protected:
  ~IItemDrawLastLogic() = default;
};

// ---- the item-logic module

// A predicate of IItemwise::FindItems (the item system's search).
using ItemPredicate = ItemMatchFunc;

// Container numbers that callers pass: 1 the bag, 2 the shortcut bar, 3
// the worn equipment, 8 the pets, 43 the mount cells. Item types: 0
// reference, 1 consumable, 2 equipment, 3 pet, 7 card, 8 item skill, 14
// mount, 16 skill, 22 battle mount, the rest general. Texts returned are
// static buffers of the module, valid until the same operation runs again.
class IItemwise : public IModule {
 public:
  virtual IItemSystem* GetItemSystem() = 0;                                     // 17
  virtual ICoolDownMgr2* GetCoolDownMgr() = 0;                                  // 18
  virtual IShortCutMgr* GetShortcutMgr() = 0;                                   // 19
  // A new host instance with the view of the item type attached; null
  // when none can be made. The caller owns it (IItemInstance::Release).
  virtual IItemInstance* CreateItem(int nType, int nId) = 0;                    // 20
  virtual IItemInstance* CreateItemById(int nId) = 0;                           // 21
  virtual bool PutNewItem(int nId, int nCount, int nContainer, int nIndex) = 0; // 22
  virtual bool PutRefItem(int nSrcType, int nSrcOwner, int nSrcIndex, int nDstType, int nDstOwner,
                          int nDstIndex) = 0;                                   // 23
  virtual int GetItemType(int nId) = 0;                                         // 24
  virtual void GetItemIcon(int nId, int* pIcon, int* pValue) = 0;               // 25
  virtual void GetItemExtra(int nId, int* pA, int* pB) = 0;                     // 26
  virtual IItemInstance* GetContainerItem(int nContainer, int nIndex) = 0;      // 27
  // The record of the item's type table, or null; GetRecordSize of the
  // item's type gives its size (a shorter table row reads as zeros).
  virtual const void* GetItemRecord(int nId) = 0;                               // 28
  virtual const void* GetItemAuxRecord(int nId) = 0;                            // 29
  virtual const char* GetKeyName(int nKey) = 0;                                 // 30
  virtual const char* GetIdName(int nId) = 0;                                   // 31
  virtual const char* GetTableText(int nId) = 0;                                // 32
  virtual IItemContainer* GetContainer(int nContainer) = 0;                     // 33
  virtual int GetItemSubType(int nId) = 0;                                      // 34
  virtual const char* ReplaceText(const char* szText, const char* szFind, const char* szWith) = 0;  // 35
  virtual int MapContainerType(int nContainer) = 0;                             // 36
  virtual bool LockPendingItem(int nContainer, int nIndex, int nCount) = 0;     // 37
  virtual int UnlockPendingItem() = 0;                                          // 38
  virtual bool ClearRefCells(int nContainer, int nIndex) = 0;                   // 39
  virtual int GetScriptValue() = 0;                                             // 40
  virtual bool GetScriptFlag() = 0;                                             // 41
  virtual int GetItemField(IItemInstance* pItem, int nWhich) = 0;               // 42
  virtual const char* GetQualityTag(int nQuality) = 0;                          // 43
  virtual const char* GetQualityTagById(int nId) = 0;                           // 44
  virtual const char* GetItemName(int nId) = 0;                                 // 45
  virtual const char* GetColoredItemName(int nId) = 0;                          // 46
  virtual int GetItemQuality(int nId) = 0;                                      // 47
  virtual int GetQualityColorById(int nId) = 0;                                 // 48
  virtual int GetQualityColor(int nQuality) = 0;                                // 49
  virtual int GetInstanceQuality(IItemInstance* pItem) = 0;                     // 50
  virtual char* FormatItemName(int nId, char* pBuf, unsigned* pLen) = 0;        // 51
  virtual const char* GetItemLinkName(int nId) = 0;                             // 52
  virtual void MapContainerRef(int* pContainer, int nUnused, int* pFlag) = 0;   // 53
  virtual stItemData* NetToItemData(stItemData* pDst, const stItemNetData* pSrc) = 0;   // 54
  virtual stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData* pSrc) = 0; // 55
  virtual int MapItemKind(int nKind) = 0;                                       // 56
  virtual int UseItemSkill(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer,
                           int nParam, int nTarget) = 0;                        // 57
  virtual void UseContainerItem(int nContainer, int nIndex, int nTarget) = 0;   // 58
  virtual int SendItemQuery(int nValue) = 0;                                    // 59
  virtual bool UseItemOfGroup(int nGroup) = 0;                                  // 60
  virtual const stItemData* CheckItemDataChange(const stItemData* pOld, const stItemData* pNew) = 0;  // 61
  virtual bool GetPendingCell(int* pContainer, int* pIndex) = 0;                // 62
  virtual void GetItemClass(int nId, int* pClass, int* pSubType) = 0;           // 63
  virtual bool CheckUseCondition(int nSkillId, bool bShow, int* pReminder, int nItemId) = 0;  // 64
  virtual bool CheckItemUsable(IItem* pView, bool bShow) = 0;                   // 65
  virtual bool CheckUseState(IItem* pView) = 0;                                 // 66
  virtual void SetRaceMode(bool bOn) = 0;                                       // 67
  virtual void SetRaceMode2(bool bOn) = 0;                                      // 68
  virtual bool FindBagItem(int nId, int* pIndex, int* pCount) = 0;              // 69
  virtual bool FindBagItems(int nId, int nFlag, std::vector<int>* pIndices, std::vector<int>* pCounts,
                            int* pTotal) = 0;                                   // 70
  virtual bool FindContainerItem(int nId, int nContainer, int* pIndex, int* pCount) = 0;  // 71
  virtual bool FindItems(ItemPredicate pfnMatch, int nKey, int nKey2, int nContainer, int nFlag,
                         std::vector<int>* pIndices, std::vector<int>* pCounts, int* pTotal) = 0;  // 72
  virtual bool FindItemsBySubType(int nSubType, int nContainer, int nFlag, std::vector<int>* pIndices,
                                  std::vector<int>* pCounts, int* pTotal) = 0;  // 73
  virtual bool FindItemsById(int nId, int nContainer, int nFlag, std::vector<int>* pIndices,
                             std::vector<int>* pCounts, int* pTotal) = 0;       // 74
  virtual bool FindItemsByGuid(int nUidLow, int nUidHigh, int nContainer, int nFlag, std::vector<int>* pIndices,
                               std::vector<int>* pCounts, int* pTotal) = 0;     // 75
  virtual int CollectItems(int nClass, int nSubType, std::vector<int>* pIndices, std::vector<int>* pAmounts,
                           int nNeeded, int nMode, bool bAllOrNothing) = 0;     // 76
  virtual void CountCollectItems(int nClass, int nSubType, std::vector<int>* pBound, std::vector<int>* pUnbound,
                                 int* pBoundCount, int* pUnboundCount) = 0;     // 77
  // *pPos: the room of pOut on entry, the entries written on success.
  virtual bool PickBagItems(stBagPick* pOut, int* pPos, int nNeeded, int nSubType, bool bIncludeBound) = 0;  // 78
  virtual int FindFirstMatching(int nContainer, int bByGroup, int nKey, bool bIncludeBound) = 0;  // 79
  virtual void UseItem(int nContainer, int nIndex, int nTarget, int nParam) = 0;                 // 80
  virtual void OpenPutPanel(int nCells, int nContainer) = 0;                    // 81
  virtual void ClearPutPanel() = 0;                                             // 82
  virtual int PutToPanel(int nBagIndex, int nCell) = 0;                         // 83
  virtual int GetPanelBagIndex(int nCell) = 0;                                  // 84
  virtual void SetPanelOwner(IItemInstance* pItem) = 0;                         // 85
  virtual IItemInstance* GetPanelOwner() = 0;                                   // 86
  virtual int FindItemIndex(int nContainer, int nClass, int nSubType, int nBound, int nExtra) = 0;  // 87
  virtual int FindItemIndexPreferred(int nContainer, int nClass, int nSubType, int nBound, int nExtra) = 0;  // 88
  virtual int CountItems(int nContainer, int nClass, int nSubType, int nBound, int nExtra) = 0;  // 89
  virtual int FindItemIndexById(int nContainer, int nId, int nBound, int nExtra) = 0;           // 90
  virtual int CountItemsOfGroup(int nContainer, int nGroup) = 0;                // 91
  virtual bool HasItemAnywhere(int nId) = 0;                                    // 92
  virtual void FindItemByUid(int nUid, int* pContainer, int* pIndex, int* pExtra) = 0;  // 93
  virtual int GetBagItemCount(int nId) = 0;                                     // 94
  virtual int FindItemIndexByName(int nContainer, int nId, const char* szName, int nSubType) = 0;  // 95
  virtual int DrawStackCount(const stItemCell* pCell, unsigned nCount, int nColor, bool bAbbreviate) = 0;  // 96
  virtual void DrawCellOverlay1(const int* pPos) = 0;                           // 97
  virtual void DrawCellOverlay2(const int* pPos, int nUnused) = 0;              // 98
  virtual void DrawCellMark(const stItemCell* pCell) = 0;                       // 99
  virtual void DrawCellMark2(const stItemCell* pCell) = 0;                      // 100
  virtual int GetRecordSize(int nType) = 0;                                     // 101
  virtual bool IsNotTrading() = 0;                                              // 102
  virtual bool IsBagContainer(int nContainer) = 0;                              // 103
  virtual int GetItemUseSkill(int nId) = 0;                                     // 104
  virtual int GetGroupItemIds(int nGroup, std::vector<int>* pIds) = 0;          // 105
  virtual bool CheckEquipRequest(stEquipSetRequest request) = 0;                // 106
  virtual bool CheckEquipRequestSimple(int nSetId, std::vector<int>* pMembers, std::vector<int>* pWorn,
                                       std::vector<int>* pAllA, std::vector<int>* pAllB, int nFlags) = 0;  // 107
  virtual IImage* GetItemImage(int nKind, int nKey, int nGray) = 0;             // 108
  virtual IImage* GetItemImage2(int nKind, int nKey, int nGray) = 0;            // 109
  virtual bool CheckProfession(int nProf) = 0;                                  // 110
  virtual int GetMoney1() = 0;                                                  // 111
  virtual int GetMoney2() = 0;                                                  // 112
  virtual int GetMoney3() = 0;                                                  // 113
  virtual int GetMoney4() = 0;                                                  // 114
  virtual int GetSilverTotal() = 0;                                             // 115
  virtual void SetMoney2(int nValue) = 0;                                       // 116
  virtual void SetMoney3(int nValue) = 0;                                       // 117
  virtual void SetMoney4(int nValue) = 0;                                       // 118
  virtual void SetMoney1(int nValue) = 0;                                       // 119
  virtual bool IsItemExpired(IItemInstance* pItem, bool bNotify) = 0;           // 120
  virtual bool MarkExpiredCell(int nContainer, int nIndex, bool bNotify) = 0;   // 121
  virtual void PostRClickDrop() = 0;                                            // 122
  virtual int GetRClickId() = 0;                                                // 123
  virtual stCellRef* GetRClickCell() = 0;                                       // 124
  virtual void ArrangeItems(int nContainer, int nStart, int nEnd) = 0;          // 125
  virtual const char* BuildItemText(int nId, int nKind, int nTable, bool bMark) = 0;  // 126
  virtual const char* BuildItemTextFromData(const stItemData* pData) = 0;       // 127
  virtual char* GetTable3Text(char* pBuf, int nSize, int nId) = 0;              // 128
  virtual void SetPair(int a, int b) = 0;                                       // 129
  virtual void GetPair(int* pA, int* pB) = 0;                                   // 130
  // 0 free, 1 locked, 2 unlocking (the lock ends at the item's lock time).
  virtual int GetTimeLockState(IItemInstance* pItem) = 0;                       // 131
  virtual int GetRefCellView(int nContainer, int nIndex, IItem** ppView) = 0;   // 132
  virtual int GetRefCellItem(int nContainer, int nIndex, IItemInstance** ppItem) = 0;  // 133
  virtual bool IsSocketedSpecialEquip(IItemInstance* pItem) = 0;                // 134
  virtual int GetFashionAttrMaxValue(int nAttr) = 0;                            // 135
  virtual IImage* GetImage(unsigned nIndex) = 0;                                // 136
  virtual void RequestResource(int nResId) = 0;                                 // 137

 protected:
  ~IItemwise() = default;
};

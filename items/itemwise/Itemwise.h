#pragma once
// The item-logic module: the item interface of the client logic, owner of
// the shared module table (ItemShared.h), the record tables, the images
// and the timed item views. Its work is split by concern over the
// Itemwise*.cpp files of this folder; the state of the concerns built on
// this module lives in their own headers (ItemwiseContainerState.h,
// ItemwiseUseState.h, ItemwiseCellState.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/ui/UICallbacks.h"
#include "items/effects/ItemEffectTable.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"

class IImage;
class IEffectObject;
struct stContainerState;
struct stDiscardRule;
struct stUseState;
struct stCellState;

// An entry of the image cache of IItemwise::GetItemImage and GetItemImage2.
struct stItemImageEntry {
  int nKind = 0;
  int nKey = 0;
  int nReserved = 0;
  IImage* pImage = nullptr;
  std::uint8_t nGray = 0;
};

// One watched field of IItemwise::CheckItemDataChange.
struct stWatchedField {
  std::uint8_t nKind = 0;  // 1 the int at +17, 2 the int at +50; 0 = none
  char szText[128] = {};
};

// The watched gain of IItemwise::CheckItemDataChange and PlayGainEffect.
struct stWatchedGain {
  int nValue = 0;
  int nValue2 = 0;
  std::int64_t nUid = 0;
};

// The images the start makes, by group: the cell backgrounds, the cell
// marks and the further images.
enum StartImageGroup : int {
  IMAGES_BACKGROUND = 0,  // IMG_CELL_BG, IMG_CELL_CLOSED, IMG_DRAG_FRAME
  IMAGES_MARK,            // MARK_*
  IMAGES_FURTHER,         // FURTHER_*
  IMAGES_OWN,             // the module's own two
  IMAGES_WAREHOUSE,       // the warehouse-expiry picture
};
enum : int { IMG_CELL_BG = 0, IMG_CELL_CLOSED, IMG_DRAG_FRAME };
enum : int {
  MARK_COUNT_1 = 0, MARK_COUNT_2, MARK_COUNT_3,  // stack-count backgrounds by digits
  MARK_UNUSABLE_SMALL, MARK_UNUSABLE_LARGE, MARK_WORN,
  MARK_CENTRED_1, MARK_CENTRED_2,  // IItemwise slots 99 and 100
};
enum : int {
  FURTHER_OVERLAY = 0,       // IItemwise slot 98
  FURTHER_GROUND_MARKER = 1,
  FURTHER_HIGHLIGHT_1 = 6,   // IItemwise::GetImage (0)
  FURTHER_HIGHLIGHT_2 = 7,   // IItemwise::GetImage (1)
};

class CItemwise : public TModuleHelper<IItemwise>,
                  public IUpdateAble,
                  public IEventListener,
                  public CSingleton<CItemwise>,
                  public IItemViewHost {
  MV_DECLARE_EVENT_MAP()

 public:
  CItemwise();
  ~CItemwise() override;

  // ---- IItemwise (slot order)
  IItemSystem* GetItemSystem() override { return ItemModules().pItemSystem; }
  ICoolDownMgr2* GetCoolDownMgr() override;
  IShortCutMgr* GetShortcutMgr() override;
  IItemInstance* CreateItem(int nType, int nId) override;
  IItemInstance* CreateItemById(int nId) override { return CreateItem(GetItemType(nId), nId); }
  bool PutNewItem(int nId, int nCount, int nContainer, int nIndex) override;
  bool PutRefItem(int nSrcType, int nSrcOwner, int nSrcIndex, int nDstType, int nDstOwner, int nDstIndex) override;
  int GetItemType(int nId) override { return m_records.TypeOf(nId); }
  void GetItemIcon(int nId, int* pIcon, int* pValue) override { m_records.GeneralIcon(nId, pIcon, pValue); }
  void GetItemExtra(int nId, int* pA, int* pB) override { m_records.GeneralExtra(nId, pA, pB); }
  IItemInstance* GetContainerItem(int nContainer, int nIndex) override;
  const void* GetItemRecord(int nId) override { return m_records.RecordOf(nId); }
  const void* GetItemAuxRecord(int nId) override { return m_records.AuxRecord(nId); }
  const char* GetKeyName(int nKey) override;
  const char* GetIdName(int nId) override;
  const char* GetTableText(int nId) override;
  IItemContainer* GetContainer(int nContainer) override;
  int GetItemSubType(int nId) override { return m_records.SubType(nId); }
  const char* ReplaceText(const char* szText, const char* szFind, const char* szWith) override;
  int MapContainerType(int nContainer) override;
  bool LockPendingItem(int nContainer, int nIndex, int nCount) override;
  int UnlockPendingItem() override;
  bool ClearRefCells(int nContainer, int nIndex) override;
  int GetScriptValue() override;
  bool GetScriptFlag() override;
  int GetItemField(IItemInstance* pItem, int nWhich) override;
  const char* GetQualityTag(int nQuality) override;
  const char* GetQualityTagById(int nId) override;
  const char* GetItemName(int nId) override;
  const char* GetColoredItemName(int nId) override;
  int GetItemQuality(int nId) override { return m_records.Quality(nId); }
  int GetQualityColorById(int nId) override { return GetQualityColor(GetItemQuality(nId)); }
  int GetQualityColor(int nQuality) override;
  int GetInstanceQuality(IItemInstance* pItem) override;
  char* FormatItemName(int nId, char* pBuf, unsigned* pLen) override;
  const char* GetItemLinkName(int nId) override;
  void MapContainerRef(int* pContainer, int nUnused, int* pFlag) override;
  stItemData* NetToItemData(stItemData* pDst, const stItemNetData* pSrc) override;
  stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData* pSrc) override;
  int MapItemKind(int nKind) override;
  int UseItemSkill(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer, int nParam,
                   int nTarget) override;
  void UseContainerItem(int nContainer, int nIndex, int nTarget) override;
  int SendItemQuery(int nValue) override;
  bool UseItemOfGroup(int nGroup) override;
  const stItemData* CheckItemDataChange(const stItemData* pOld, const stItemData* pNew) override;
  bool GetPendingCell(int* pContainer, int* pIndex) override;
  void GetItemClass(int nId, int* pClass, int* pSubType) override { m_records.ClassAndSubType(nId, pClass, pSubType); }
  bool CheckUseCondition(int nSkillId, bool bShow, int* pReminder, int nItemId) override;
  bool CheckItemUsable(IItem* pView, bool bShow) override;
  bool CheckUseState(IItem* pView) override;
  void SetRaceMode(bool bOn) override;
  void SetRaceMode2(bool bOn) override;
  bool FindBagItem(int nId, int* pIndex, int* pCount) override { return FindContainerItem(nId, 1, pIndex, pCount); }
  bool FindBagItems(int nId, int nFlag, std::vector<int>* pIndices, std::vector<int>* pCounts, int* pTotal) override {
    return FindItemsById(nId, 1, nFlag, pIndices, pCounts, pTotal);
  }
  bool FindContainerItem(int nId, int nContainer, int* pIndex, int* pCount) override;
  bool FindItems(ItemPredicate pfnMatch, int nKey, int nKey2, int nContainer, int nFlag, std::vector<int>* pIndices,
                 std::vector<int>* pCounts, int* pTotal) override;
  bool FindItemsBySubType(int nSubType, int nContainer, int nFlag, std::vector<int>* pIndices,
                          std::vector<int>* pCounts, int* pTotal) override;
  bool FindItemsById(int nId, int nContainer, int nFlag, std::vector<int>* pIndices, std::vector<int>* pCounts,
                     int* pTotal) override;
  bool FindItemsByGuid(int nUidLow, int nUidHigh, int nContainer, int nFlag, std::vector<int>* pIndices,
                       std::vector<int>* pCounts, int* pTotal) override;
  int CollectItems(int nClass, int nSubType, std::vector<int>* pIndices, std::vector<int>* pAmounts, int nNeeded,
                   int nMode, bool bAllOrNothing) override;
  void CountCollectItems(int nClass, int nSubType, std::vector<int>* pBound, std::vector<int>* pUnbound,
                         int* pBoundCount, int* pUnboundCount) override;
  bool PickBagItems(stBagPick* pOut, int* pPos, int nNeeded, int nSubType, bool bIncludeBound) override;
  int FindFirstMatching(int nContainer, int bByGroup, int nKey, bool bIncludeBound) override;
  void UseItem(int nContainer, int nIndex, int nTarget, int nParam) override;
  void OpenPutPanel(int nCells, int nContainer) override;
  void ClearPutPanel() override;
  int PutToPanel(int nBagIndex, int nCell) override;
  int GetPanelBagIndex(int nCell) override;
  void SetPanelOwner(IItemInstance* pItem) override;
  IItemInstance* GetPanelOwner() override;
  int FindItemIndex(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override;
  int FindItemIndexPreferred(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override;
  int CountItems(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override;
  int FindItemIndexById(int nContainer, int nId, int nBound, int nExtra) override;
  int CountItemsOfGroup(int nContainer, int nGroup) override;
  bool HasItemAnywhere(int nId) override;
  void FindItemByUid(int nUid, int* pContainer, int* pIndex, int* pExtra) override;
  int GetBagItemCount(int nId) override;
  int FindItemIndexByName(int nContainer, int nId, const char* szName, int nSubType) override;
  int DrawStackCount(const stItemCell* pCell, unsigned nCount, int nColor, bool bAbbreviate) override;
  void DrawCellOverlay1(const int* pPos) override;
  void DrawCellOverlay2(const int* pPos, int nUnused) override;
  void DrawCellMark(const stItemCell* pCell) override;
  void DrawCellMark2(const stItemCell* pCell) override;
  int GetRecordSize(int nType) override { return CItemRecords::RecordSize(nType); }
  bool IsNotTrading() override;
  bool IsBagContainer(int nContainer) override { return nContainer == 1; }
  int GetItemUseSkill(int nId) override { return m_records.UseSkillOf(nId); }
  int GetGroupItemIds(int nGroup, std::vector<int>* pIds) override;
  bool CheckEquipRequest(stEquipSetRequest request) override;
  bool CheckEquipRequestSimple(int nSetId, std::vector<int>* pMembers, std::vector<int>* pWorn,
                               std::vector<int>* pAllA, std::vector<int>* pAllB, int nFlags) override;
  IImage* GetItemImage(int nKind, int nKey, int nGray) override;
  IImage* GetItemImage2(int nKind, int nKey, int nGray) override;
  bool CheckProfession(int nProf) override;
  int GetMoney1() override { return m_nMoney1; }
  int GetMoney2() override { return m_nMoney2; }
  int GetMoney3() override { return m_nMoney3; }
  int GetMoney4() override { return m_nMoney4; }
  int GetSilverTotal() override;
  void SetMoney2(int nValue) override { m_nMoney2 = nValue; }
  void SetMoney3(int nValue) override { m_nMoney3 = nValue; }
  void SetMoney4(int nValue) override { m_nMoney4 = nValue; }
  void SetMoney1(int nValue) override { m_nMoney1 = nValue; }
  bool IsItemExpired(IItemInstance* pItem, bool bNotify) override;
  bool MarkExpiredCell(int nContainer, int nIndex, bool bNotify) override;
  void PostRClickDrop() override;
  int GetRClickId() override { return m_nRClickId; }
  stCellRef* GetRClickCell() override { return &m_rclickCell; }
  void ArrangeItems(int nContainer, int nStart, int nEnd) override;
  const char* BuildItemText(int nId, int nKind, int nTable, bool bMark) override;
  const char* BuildItemTextFromData(const stItemData* pData) override;
  char* GetTable3Text(char* pBuf, int nSize, int nId) override;
  void SetPair(int a, int b) override { m_nPairA = a, m_nPairB = b; }
  void GetPair(int* pA, int* pB) override;
  int GetTimeLockState(IItemInstance* pItem) override;
  int GetRefCellView(int nContainer, int nIndex, IItem** ppView) override;
  int GetRefCellItem(int nContainer, int nIndex, IItemInstance** ppItem) override;
  bool IsSocketedSpecialEquip(IItemInstance* pItem) override;
  int GetFashionAttrMaxValue(int nAttr) override;
  IImage* GetImage(unsigned nIndex) override;
  void RequestResource(int nResId) override;

  // ---- the class's own operations (slots 139 to 142)
  void SetPairNotify(int a, int b);
  void PlayGainEffect(const stItemData* pOld, const stItemData* pNew);
  bool HasWornItem(int nId) override;
  void SetCoolDownEnabled(bool bEnabled);
  void OfferOnNewItemBar(IItemInstance* pView);

  // ---- the working panel, the item texts and the equipment sets
  // (ItemwiseWorkingPanel.cpp, ItemwiseItemTexts.cpp, ItemwiseEquipSets.cpp)
  // Gives back the bag reservation of a panel cell (the cell stays).
  void UnlockPanelCell(int nCell);
  // The colour tag of a fashion attribute's value; the reset tag for an
  // attribute that is not a fashion attribute.
  const char* GetFashionAttrColor(int nAttr, int nValue);
  // The message box that lists the gems of an expired socketed equipment.
  void ShowGemNotice(IItemInstance* pItem);
  // The level check of the player's pet (IsPlayerLevelInRange for the
  // character): false without a pet; a bound of 0 or less is open.
  bool IsPetLevelInRange(int nMin, int nMax);
  // Equipment skills and set tiers of an equipment change: nMode 0 taken
  // off, 1 put on, 2 worn out, 3 repaired.
  void ApplyEquipSkills(IItemInstance* pItem, int nMode, bool bQuiet, int nValue);
  // Sends (4100, 8) for the skill on or off, then turns nFallback (from 1)
  // on; a skill turned on is put into view unless bQuiet.
  void SetEquipSkill(int nSkill, bool bOn, bool bQuiet, int nValue, int nFallback);
  // The cell-draw callback's work: 1 when a bag index above 119 or an index
  // of container 1970 above 17 is asked or there is no item storage.
  int DrawCell(const stItemCell& cell);
  // The worn-equipment mark when bWorn, else the small or large unusable
  // mark by the cell's width, centred.
  void DrawUnusableMark(const stItemCell* pCell, bool bWorn);

  // ---- the item operation request and the other item requests
  // (ItemwiseRequests.cpp). Client containers are mapped to the server's
  // inside; a sub-container of -1 is none.
  void SendDiscardItem(int nContainer, int nSub, int nCell, int nCount, int nX, int nY);
  void SendUseItem(int nContainer, int nIndex, int nTarget, int nParam);
  void SendUseItemOnActor(int nContainer, int nIndex, int nTargetValue);
  void SendUseItemOnItem(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex);
  void SendCastItem(int nContainer, int nIndex, int nSubContainer, int nParam, int nSkillValue);
  void SendCastItemQuiet(int nContainer, int nIndex, int nSubContainer, int nParam, int nSkillValue);
  void SendEquipItem(int nSrcContainer, int nSrcCell, int nWornCell);
  void SendTakeOff(int nDstContainer, int nDstCell, int nWornCell);
  void SendSetShortcut(int nCell, int nSource, int nId, int nExtra);
  void SendClearShortcut(int nCell);
  void SendMoveItem(int nSrcContainer, int nDstContainer, int nDstCell, int nSrcCell, int nCount);
  void SendItemExpired(int nContainer, int nCell);
  void SendSwapShortcut(int nFirst, int nSecond);
  void SendBuyBagCells(int nCells);
  void SendLockItem(int nContainer, int nCell);
  void SendUnlockItem(int nContainer, int nCell);
  void SendApplyToMountItem(int nTargetContainer, int nTargetIndex, int nSrcContainer, int nSrcIndex);
  void SendOpenExtCells(int nCells);
  void SendSkillCast(int nSkillId);
  void SendSkillCastSilent(int nSkillId);
  void SendStateNotice();
  void SendLevelRangeNotice();
  void SendNameCommit(int nLinkIndex, const char* szText);
  void SendNpcSubmit(int nBagCell);
  void SendItemText(const char* szText);

  // ---- the item use (ItemwiseUse.h)
  // The paid expansion offer of a reply of message 15.
  int OfferExpansion(int nCells);
  // A money amount as its text (at most 29 characters).
  static constexpr int kMoneyTextSize = 30;
  static void FormatMoneyText(unsigned nAmount, char* pBuffer);

  // ---- the container loaders (ItemwiseLoaders.cpp, ItemwiseReplyLoaders.cpp)
  void LoadBag(const CByteReader& section);
  void LoadWorn(const CByteReader& items);
  void LoadUnlockingList(const CByteReader& items);
  void LoadPets(const CByteReader& items);
  void LoadTrump(const CByteReader& items);
  void LoadBattleMounts(const CByteReader& items);
  void LoadShortcuts(const CByteReader& items);
  void SetProfessionSkill();
  void UpdateBag(const CByteReader& section);
  void UpdateWorn(const CByteReader& section);
  void UpdateShortcuts(const CByteReader& section);
  void SetTradePair(int a, int b);
  int GetDataLockState(const stItemData* pData);
  // A new instance with the view of its type, the record's data and unique
  // id; null for an empty record or when no instance can be made.
  IItemInstance* MakeRecordItem(const CByteReader& record);
  // The shortcut bar's copy of an item of a shortcut entry, and the count
  // it shows.
  IItemInstance* MakeShortcutCopy(int nKind, int nId, int* pCount);

  // ---- the moves (ItemwiseMoves.cpp): 1 when handled (a request, a
  // question or a refusal), 0 when the containers are none of its own.
  int MoveItem(int nDstContainer, int nSrcContainer, int nSrcIndex, int nDstIndex, const int* pContext, int nCount);
  void EquipFromCell(int nSrcContainer, int nSrcIndex, int nWornCell);
  static bool IsStorageContainer(int nContainer);
  bool IsFreeToAct();
  std::int64_t GetRiddenMountUid();
  bool IsRiddenMount(IItemInstance* pItem);
  stDiscardRule DiscardRuleOf(IItemInstance* pItem);
  // The cell's item has more than is reserved on it and referenced.
  bool HasFreeAmount(IItemInstance* pItem);
  // The answer of the expired-item box: the remembered cell discarded.
  void DiscardExpiredCell();
  // True while the keyboard goes to a text (the shortcut keys stay off).
  bool IsTyping();

  // ---- the item use (the use flow's files)
  // The point near the character where a dropped item goes; false (and
  // (0, 0)) without the player's actor.
  bool FindDropPosition(int* pX, int* pY);
  // A bag cell placed into the small use dialog; false while the dialog
  // takes none.
  bool PlaceInSmallDialog(int nBagIndex);

  // ---- opening closed cells (ItemwiseExpansion.cpp)
  // The offer of a click on a closed cell of the bag or of 1970: 1 when made.
  int ExpansionPrompt(const stCellRef* pCell);
  void ExpandBag();
  void UseBagExpansionItem(const void* pRecord, int nContainer, int nIndex);
  int ClosedBagCells();
  int ClosedExtCells();
  bool OpeningFits(int nCells, int nClosed);

  // ---- IUpdateAble
  int Update(unsigned nElapsedMs) override;

  // ---- IItemViewHost
  IItemSystem* ItemSystem() override { return GetItemSystem(); }
  CItemRecords& Records() override { return m_records; }
  IModuleMgr* IconFactory() override { return GetOwner(); }
  IResourcePresence* ResourcePresence() override { return m_pResourcePresence; }
  IDrawDevice* DrawDevice() override { return ItemModules().pDrawDevice; }
  IActor* MainActor() override;
  void AddTimedItem(IItem* pView) override;
  void RemoveTimedItem(IItem* pView) override;
  int SendItemEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override {
    return SendEvent(nClass, nId, p1, p2, p3, p4);
  }
  void DrawCellAnimation(IItemIcon* pIcon, const stItemCell* pCell, bool bMode2, std::uint32_t nTint) override;
  void DrawGrayMask(const stItemCell* pCell) override;
  bool IsPlayerLevelInRange(int nMin, int nMax) override;
  IItemwise* ItemLogic() override { return this; }
  const stItemModules& HostModules() override { return ItemModules(); }
  IActor* MainPet() override;
  // The cell shade (the small or wide unusable mark by cell width) in
  // half-transparent white, centred: a cool-down until midnight, and an
  // item view's unusable item.
  void DrawDimMark(const stItemCell* pCell) override;

  // ---- for the concerns of this module and the other modules
  IKernel* Kernel() const { return GetKernel(); }
  CItemEffectTable& EffectTable() { return m_effectTable; }
  std::size_t TimedViewCount() const { return m_timedViews.size(); }
  // The right-click record (held tool) and the drop cursor.
  void SetRClick(int nId, const stCellRef& cell) { m_nRClickId = nId, m_rclickCell = cell; }
  int& DropCursor() { return m_nDropCursor; }
  int BagExtra() const { return m_nBagExtra; }
  void SetBagExtra(int nValue) { m_nBagExtra = nValue; }
  bool RaceMode(int nWhich) const { return m_abRaceMode[nWhich == 2 ? 1 : 0]; }
  // The three watched fields and the unique id of the item they watch.
  stWatchedField* WatchedFields() { return m_watchedFields; }
  void SetWatchedFieldsUid(std::int64_t nUid) { m_nWatchedFieldsUid = nUid; }
  stWatchedGain& WatchedGain() { return m_watchedGain; }
  stContainerState& ContainerState() { return *m_pContainerState; }
  stUseState& UseState() { return *m_pUseState; }
  stCellState& CellState() { return *m_pCellState; }
  // The images made at the start, by group and index (StartImageGroup).
  IImage* StartImage(int nGroup, int nIndex) const;

  static constexpr int kPlaceholderItemId = 20200380;

 private:
  // Event handlers, in the event map's order.
  int OnItemOpAck(stEvent* pEvent);
  int OnItemSync(stEvent* pEvent);
  int OnDataReady(stEvent* pEvent);
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMoneyUpdate(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);
  int OnSkillReset(stEvent* pEvent);
  int OnEquipConfirm(stEvent* pEvent);
  int OnTargetClick(stEvent* pEvent);
  int OnShortcutKey(stEvent* pEvent);
  int OnItemExpired(stEvent* pEvent);
  int OnCastRequest(stEvent* pEvent);
  int OnSkillsReady(stEvent* pEvent);
  int OnViewGone(stEvent* pEvent);
  int OnSkillEvent(stEvent* pEvent);
  int OnToggleSkillRemoved(stEvent* pEvent);
  int OnRemindAnswer(stEvent* pEvent);
  int OnRefreshValues(stEvent* pEvent);
  int OnEvent4700(stEvent* pEvent);
  int OnNameCheckAck(stEvent* pEvent);
  int OnMiscAck(stEvent* pEvent);
  int OnItemReply123(stEvent* pEvent);
  int OnTeleportCheck(stEvent* pEvent);
  int OnRClickReply(stEvent* pEvent);
  int OnShowTimeLock(stEvent* pEvent);
  int OnRemindAnswer2(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnAction1816(stEvent* pEvent);
  int OnItemAttrUpdate(stEvent* pEvent);

  // Steps of the reply to message 8 (ItemwiseOpReply.cpp) and of the role
  // data sync (ItemwiseServerEvents.cpp).
  void OnBagSize(const CByteReader& body);
  void OnExtSize(const CByteReader& body);
  void OnContainerBlocks(const CByteReader& body);
  void OnWornValue(const CByteReader& body);
  void LoadRoleItems(const CByteReader& roleData);

  // Steps of the start and the release.
  void CreateStartImages();
  void ReleaseStartImages();
  void SetUpContainers();
  void CreateStartEffects();
  void RegisterCallbacks();
  void RegisterScriptFunctions();
  void SetContainerCapacities();
  void ReleaseSkillShortcutViews();
  void ReleaseImageCache();
  // The hooks of the start that the concerns built on this module fill.
  void BuildEquipSetMembers();
  void SetUpUseFlow();
  void ClearUseFlowMaps();

  void PutRefCell(int nBagIndex, int nCell);
  void ShowGainedSkill(int nSkill);
  // Steps of the cell drawing (ItemwiseCellDrawing.cpp).
  void FindCellModules();
  bool DrawShortcutDrag(const stItemCell& cell, bool bUiDrag);
  bool IsCellItemUnusable(const stItemCell& cell, IItemInstance* pItem, IItem* pView);
  void DrawCellItem(const stItemCell& cell, IItemInstance* pItem);
  IItemInstance* SkillShortcutItem(IItemInstance* pItem);
  void DrawItemEffect(const stItemCell& cell, int nItemId);
  void DrawCellCoolDown(const stItemCell& cell, IItemInstance* pItem);
  void DrawShortcutExtras(const stItemCell& cell, IItemInstance* pItem);
  void DrawMarkedItemEffect(const stItemCell& cell, IItemInstance* pItem);
  IItemInstance* MakeView(int nType, int nId);
  IItemInstance* MakeSkillShortcut(int nId);
  IImage* CachedImage(int nKind, int nKey, int nGray, const char* szPath);

  int m_nBagExtra = 0;
  IResourcePresence* m_pResourcePresence = nullptr;
  int m_nRClickId = 0;
  stCellRef m_rclickCell;
  CItemRecords m_records;
  int m_nMoney2 = 0, m_nMoney3 = 0, m_nMoney1 = 0, m_nMoney4 = 0;
  // The images of the start (groups of 3, 8 and 11, the two of the
  // module's own and the warehouse picture) and the overlay effect.
  IImage* m_apBackgrounds[3] = {};
  IImage* m_apMarks[8] = {};
  IImage* m_apFurther[11] = {};
  IImage* m_apOwnImages[2] = {};
  IImage* m_pWarehouseImage = nullptr;
  IEffectObject* m_pOverlayEffect = nullptr;
  // The timed views, ticked every frame. While the tick walks them a view
  // that leaves is only nulled; the walk erases the nulls.
  std::vector<IItem*> m_timedViews;
  bool m_bTicking = false;
  stWatchedField m_watchedFields[3];
  std::int64_t m_nWatchedFieldsUid = 0;
  std::vector<stItemImageEntry> m_imageCache;
  stWatchedGain m_watchedGain;
  int m_nDropCursor = -1;
  int m_nPairA = -1, m_nPairB = -1;
  bool m_abRaceMode[2] = {};
  char m_aszQualityTags[5][5] = {};
  int m_anQualityColors[5] = {0, 0, 16, 13, 15};
  CItemEffectTable m_effectTable;
  unsigned m_nDropResetMs = 0;
  std::int32_t m_nLastServerTime = 0;
  bool m_bServerTimeRead = false;
  std::unique_ptr<stContainerState> m_pContainerState;
  std::unique_ptr<stUseState> m_pUseState;
  std::unique_ptr<stCellState> m_pCellState;
};

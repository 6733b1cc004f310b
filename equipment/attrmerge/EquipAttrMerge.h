#pragma once
// Attribute transfer at an NPC: the attributes of an old equipment (cell 1)
// go over to a new one (cell 0) of the same pair of the transfer table, at
// a cost of quality scrolls for each grade step between them. The module
// asks the server for a preview (op 26) into cell 2 and, after the player
// has confirmed and chosen bound or unbound scrolls, sends the transfer
// (op 25) with the scroll cells and plays the transfer effect.
#include "contracts/Gearwright.h"
#include "equipment/common/CastEffect.h"
#include "equipment/common/ItemPos.h"
#include "equipment/common/ToolCells.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class CEquipOpReq;
class IEffectMgr;
class IGameUI;
class IInfoSystem;
class IItemInstance;
class IItemSystem;
class IItemwise;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
struct stEquipReply;

class CEquipAttrMerge : public TModuleHelper<IEquipAttrMerge>,
                        public IEventListener,
                        public CSingleton<CEquipAttrMerge> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kElementDialog = 1650;
  static constexpr int kCellNew = 0, kCellOld = 1, kCellPreview = 2, kCellCount = 3;

  CEquipAttrMerge() = default;
  ~CEquipAttrMerge() override = default;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  // The pair an operation in flight was sent for: the two bag cells and
  // the ids of the equipment in them.
  struct stPairFor {
    bool bActive = false;
    int nOldIndex = -1, nOldId = 0, nNewIndex = -1, nNewId = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);
  int OnRemindAnswer(stEvent* pEvent);
  int OnChoiceConfirmed(stEvent* pEvent);
  int OnChoicePicked(stEvent* pEvent);

  // Script functions and UI callbacks (EquipAttrMergeUI.cpp).
  void RegisterUI();
  static int lua_OpenUI(lua_State* L);
  static int lua_CloseUI(lua_State* L);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnBagClick(void* pRecord, EventParam, EventParam, EventParam);

  // The cell the bag item goes into (nWanted 0 or 1, or -1 to let the
  // transfer table decide), or -1 when it is refused.
  int FindTransferCell(int nWanted, IItemInstance* pItem);
  void PlaceEquip(int nWanted, int nBagIndex);
  void EmptyCell(int nCell);
  void EmptyDialog();
  bool BothPlaced() const { return m_cells.Holds(kCellNew) && m_cells.Holds(kCellOld); }
  // The transfer-table row of the placed pair, or an empty reader.
  CByteReader PairRow() const;
  int Grade(int nCell) const;
  int ScrollCount() const;
  void UpdateScrollText();
  void UpdateMergeButton();
  void RequestPreview();
  void OnPreviewReply(const stEquipReply& reply);
  void OnMergeReply(const stEquipReply& reply);

  void Confirm();
  // The scrolls picked into the request (bound ones first as chosen);
  // false when the bag does not hold enough.
  bool PickScrolls(CEquipOpReq& req, int nScrolls) const;
  void SendMerge();
  stPairFor PlacedPair() const;
  bool IsPlacedPair(const stPairFor& pair) const;
  void ShowStyledText(const char* szText);

  IGameUI* m_pGameUI = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IInfoSystem* m_pInfoSystem = nullptr;
  IRecordTable* m_pRuleTable = nullptr;
  COwnedCells m_cells{kCellCount};
  bool m_bDlgOpen = false;
  bool m_bBoundFirst = false;
  CCastEffect m_effect;
  stPairFor m_previewFor;
  stPairFor m_mergeFor;  // the transfer in flight
};

#pragma once
// Costume embroidery: three NPC functions open the dialog to split a
// costume (op 17), open its holes with hole-opening materials (op 18,
// confirmed first when bound materials would bind an unbound costume) or
// embroider a hole (op 19) and change or reset its attribute (ops 23, 24).
// Three bag tools used on a costume open it to clear or cut a hole or rub
// an attribute over (ops 20 to 22); a fourth NPC function opens the
// attribute change between two bound costumes on a two-cell panel (op 32).
// The costume and the tool stay locked in the bag while they are chosen.
#include <cstdint>

#include "contracts/Gearwright.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/LockLedger.h"
#include "equipment/common/SentFor.h"
#include "equipment/embroider/FashionItem.h"
#include "framework/kernel.h"

class IActorMgr;
class IDrawDevice;
class IGameUI;
class IHintSystem;
class IImage;
class IItemContainer;
class IItemInstance;
class IItemwise;
class ILoginMgr;
class IRecordLoader;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;
class IItemSystem;
struct stEquipReply;
struct stItemCell;
struct stItemPos;

class CEquipEmbroider : public TModuleHelper<IEquipEmbroider>,
                        public IEventListener,
                        public CSingleton<CEquipEmbroider> {
  MV_DECLARE_EVENT_MAP()

 public:
  // Dialog modes.
  enum : int {
    MODE_CLOSED = -1,
    MODE_SPLIT = 0,
    MODE_OPEN_HOLE = 1,
    MODE_EMBROID = 2,
    MODE_CLEAR = 3,
    MODE_CUT = 4,
    MODE_RUBBING = 5,
    MODE_ATTR_CHANGE = 6,
  };
  // The right-clicked tool.
  enum : int { TOOL_CLEAR = 0, TOOL_CUT = 1, TOOL_RUBBING = 2, TOOL_NONE = 3 };
  // The dialog's elements: its cells (container 7) and the panel of the
  // attribute change (container 48), whose preview is cell 99.
  static constexpr int kElementCells = 7;
  static constexpr int kElementPanel = 48;
  static constexpr int kPanelPreviewCell = 99;
  static constexpr int kBoxOpenHole = 33;
  // UI events of the dialog.
  static constexpr int kUIOpen = 535, kUISplit = 537, kUIOpenHole = 538, kUIEmbroid = 539;
  static constexpr int kUIClear = 540, kUICut = 541, kUIRubbing = 542;
  // Cells of the dialog (container 7): the costume, its three holes, the
  // embroidery material (or the rubbing tool), the clear material, the
  // split product.
  static constexpr int kCellFashion = 0, kCellFirstHole = 1, kCellEmbroidMaterial = 4, kCellClearMaterial = 5;
  static constexpr int kCellProduct = 6, kCellCount = 7;

  CEquipEmbroider();
  ~CEquipEmbroider() override;

  bool IsDlgOpen() override { return m_nDlgMode != MODE_CLOSED; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnToolTakenUp(stEvent* pEvent);
  int OnToolUsed(stEvent* pEvent);
  int OnToolUseEnded(stEvent* pEvent);

  // Script functions and UI callbacks (EquipEmbroiderUI.cpp).
  void RegisterUI();
  static int lua_SetActorState(lua_State* L);
  static int lua_ClearCell(lua_State* L);
  static int lua_ReleaseFashion(lua_State* L);
  static int lua_GetHoleInfo(lua_State* L);
  static int lua_SetMode(lua_State* L);
  static int lua_Split(lua_State* L);
  static int lua_GetHoleMaterialCount(lua_State* L);
  static int lua_OpenHole(lua_State* L);
  static int lua_Embroid(lua_State* L);
  static int lua_IsFashionChosen(lua_State* L);
  static int lua_ChangeAttr(lua_State* L);
  static int lua_ForgetOffer(lua_State* L);
  static int lua_GetOffer(lua_State* L);
  static int lua_ResetAttr(lua_State* L);
  static int lua_StartOverlay(lua_State* L);
  static int lua_IsFashionBound(lua_State* L);
  static int lua_ReleaseTool(lua_State* L);
  static int lua_IsToolBound(lua_State* L);
  static int lua_ClearHole(lua_State* L);
  static int lua_CutHole(lua_State* L);
  static int lua_Transfer(lua_State* L);
  static int lua_SendAttrChangeReqToSvr(lua_State* L);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDraw(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);
  static int OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam);
  static int OnPanelTooltip(void* pRecord, EventParam, EventParam, EventParam);

  // Opening and closing.
  void SetMode(int nMode);
  // Everything the dialog held goes: the locks, the cells it filled, the
  // panel, the state it entered and the request waiting for an answer.
  void CloseDialog();
  // True (with the hint) when another tool shows its cells in container 7.
  bool RefuseWhileCellsTaken();

  // The costume and the second item (EquipEmbroider.cpp).
  IItemInstance* BagItem(int nIndex) const;
  IItemInstance* ChosenFashion() const { return BagItem(m_nFashionIndex); }
  IItemContainer* DialogCells() const;
  void SelectFashion(int nBagIndex);
  void ReleaseFashion();
  void SelectSecond(int nBagIndex);
  void ReleaseSecond();
  void PutRefInCell(int nCell, int nBagIndex);
  void ShowItemInCell(int nCell, int nItemId, int nCount);
  void EmptyCell(int nCell);
  void RefreshFashionCell();
  void RefreshHoles();
  void ReadChosenHoles(embroider_item::stHole holes[3]) const;
  bool HasSameAttr(const embroider_item::stToolAttr& attr) const;

  // Materials of the bag (kinds 0 to 4: sub-types 210, 213, 211, 214, 212).
  enum MaterialKind : int { MAT_OPEN_HOLE = 0, MAT_CLEAR = 1, MAT_EMBROID = 2, MAT_CUT = 3, MAT_RUBBING = 4 };
  struct stMaterials {
    int nFirstBound = -1;
    int nFirstUnbound = -1;
    int nBoundTotal = 0;
    int nUnboundTotal = 0;
    int First() const { return nFirstBound != -1 ? nFirstBound : nFirstUnbound; }
    int Total() const { return nBoundTotal + nUnboundTotal; }
  };
  stMaterials CollectMaterials(MaterialKind kind) const;
  void ShowMaterialCell(int nCell, MaterialKind kind, int nItemId);

  // Placing a costume (from a drop on cell 0 or a click on a bag cell).
  void PlaceInMode(int nBagIndex);
  // The item of a bag cell that may be placed, or null (ignored silently:
  // no item, no modules, or its whole stack taken by another dialog).
  IItemInstance* PlaceableItem(int nBagIndex) const;
  void PlaceForSplit(int nBagIndex);
  void PlaceForOpen(int nBagIndex);
  void PlaceForEmbroid(int nBagIndex);
  void ShowRemind(int nRemindId) const;

  // Requests (EquipEmbroiderRequests.cpp).
  stItemPos FashionPos() const;
  bool IsForChosen(const CSentFor& sent) const { return sent.Matches(m_nFashionIndex, ChosenFashion()); }
  int Send(const CEquipOpReq& req);
  void SendSplit();
  void SendOpenHole(int nHole);
  void SendPendingOpen();
  void SendEmbroid(int nHole);
  void SendChangeAttr(int nHole);
  void SendResetAttr(int nChoice);
  void SendClearOrCut(int nOp, int nHole);
  void SendTransfer(int nHole);
  void SendAttrChange();

  // Replies.
  void OnSuccess(const stEquipReply& reply);
  void OnAttrChanged(const stEquipReply& reply);

  // Drawing (EquipEmbroiderUI.cpp).
  int DrawMaterialCell(const stItemCell* pCell);
  void StepOverlay(const stItemCell* pCell, int* pFrame);

  // The costume tools and the attribute change (EquipEmbroiderTools.cpp).
  bool ToolFitsMode(IItemInstance* pTool) const;
  bool TestToolTarget(IItemInstance* pTool, IItemInstance* pTarget);
  void EnterToolMode(int nMode, int nTargetIndex, int nToolIndex);
  const char* ToolCursor() const;
  void PlaceForAttrChange(int nBagIndex, int nPanelCell);
  bool TestForAttrChange(int nBagIndex);

  // Host modules found at start.
  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;  // only its presence is asked
  IItemSystem* m_pItemSystem = nullptr;    // only its presence is asked
  ISafeLock* m_pSafeLock = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IHintSystem* m_pHintSystem = nullptr;

  int m_nDlgMode = MODE_CLOSED;
  int m_nFashionIndex = -1;
  int m_nSecondIndex = -1;
  int m_nEmbroidMatCount = 0;
  int m_nClearMatCount = 0;
  int m_nChosenAttr = -1;
  int m_nChosenValue = -1;
  int m_nChosenHole = -1;
  int m_nToolMode = TOOL_NONE;
  IImage* m_pAnimImage = nullptr;
  int m_nAnimFrame4 = -1;
  int m_nAnimFrame5 = -1;
  int m_nAnimFrames = 0;  // the image's frame count, read at its first draw
  bool m_bAnimStarted = false;
  std::uint32_t m_nAnimTick = 0;
  // The op-18 request waiting for the player's confirmation, for the
  // costume it was built for.
  CEquipOpReq m_PendingOpen{equip::EQUIP_OP_EMBROID_OPEN};
  CSentFor m_pendingFor;
  // The costume each operation was last sent for (ops 17 to 24).
  static constexpr bool HasSentSlot(int nOp) {
    return nOp >= equip::EQUIP_OP_EMBROID_SPLIT && nOp <= equip::EQUIP_OP_EMBROID_RESET;
  }
  static constexpr int SentSlot(int nOp) { return nOp - equip::EQUIP_OP_EMBROID_SPLIT; }
  CSentFor m_sentFor[equip::EQUIP_OP_EMBROID_RESET - equip::EQUIP_OP_EMBROID_SPLIT + 1];

  CLockLedger m_locks;
  CInteractionState m_state49;
  CEquipRoutes m_routes{this};
};

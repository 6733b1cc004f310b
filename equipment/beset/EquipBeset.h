#pragma once
// Gem inlay: the player picks a gem up from the bag, which turns the
// cursor into the gem tool; dropping it onto an equipment in the bag
// checks the pair and opens the inlay dialog with the equipment in cell 0
// and the gem in cell 1; the inlay command sends op 4, optionally with a
// protective charm.
#include "contracts/Gearwright.h"
#include "equipment/common/ConfirmBox.h"
#include "equipment/common/DialogCells.h"
#include "equipment/common/DragCursor.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/ToolServices.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IHintSystem;
class IItemInstance;
class IItemwise;
class IRemindSystem;
class IResourceMgr;
struct stEquipReply;

class CEquipBeset : public TModuleHelper<IEquipBeset>, public IEventListener, public CSingleton<CEquipBeset> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kState = 5;
  static constexpr int kEquipCell = 0, kGemCell = 1;

  CEquipBeset();
  ~CEquipBeset() override;

  int StartBeset() override;
  bool IsBesetMode() override { return m_bInlayMode; }

 private:
  // What the equipment's sockets hold.
  struct stSockets {
    int nCount = 0;          // socket records read (clamped to their room)
    int nFirstFree = -1;     // socket index of the first free record, -1 when none
    int nFirstGemId = 0;     // the gem of the first record
    int gemIds[8] = {};
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnMouseMoved(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnPickedUp(stEvent* pEvent);
  int OnDropped(stEvent* pEvent);
  int OnUseEnded(stEvent* pEvent);

  // Script functions and callbacks (EquipBesetUI.cpp).
  void RegisterUI();
  static int lua_Toggle(lua_State* L);
  static int lua_ShowSocket(lua_State* L);
  static int lua_Inlay(lua_State* L);
  static int lua_GetCost(lua_State* L);
  static int lua_Disarm(lua_State* L);
  static int lua_GetCardLevel(lua_State* L);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellSelect(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellPickUp(void* pRecord, EventParam, EventParam, EventParam);
  static int OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam);

  void SetInlayMode(bool bOn);
  void ForgetGem();
  void Disarm() { m_bArmed = false; }
  // The checks of a drop of the picked gem onto the equipment in the bag
  // cell; true when the dialog may be filled (a non-repairable equipment
  // asks first, box 24, unless bConfirmed).
  bool TestPair(int nEquipIndex, bool bConfirmed);
  void FillDialog(int nEquipIndex);
  void Refresh();
  void Inlay(bool bUseCharm, bool bAlternative);
  void ShowSocket(int nCell);
  static stSockets ReadSockets(IItemInstance* pEquip);
  static int CharmGroup(int nGemLevel);
  IItemInstance* PickedGem() const;
  IItemInstance* DialogEquip() const;
  IItemInstance* DialogGem() const;
  bool SelectedCellHoldsItem(const void* pRecord) const;
  const char* CursorName() const;

  stToolServices m_host;
  CEquipRoutes m_routes{this};
  CInteractionState m_state;
  CDialogCells m_cells;
  CConfirmPending m_pending;  // the equipment a box-24 answer is about

  bool m_bArmed = false;
  bool m_bInlayMode = false;
  int m_nGemIndex = -1;  // the picked gem's bag cell, -1 when none
  CDragOrigin m_dragOrigin;
  bool m_bSent = false;  // an op 4 waits for its reply
};

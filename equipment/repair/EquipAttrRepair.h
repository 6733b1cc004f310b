#pragma once
// Equipment repair: the dialog opened at an NPC shows one piece of bag
// equipment in its only cell (cell 0 of the dialog container), the bag
// cell locked while it is shown; the player's request goes out as
// operation 14 at most once in 3000 ms, and a success empties the dialog.
#include <cstdint>

#include "contracts/Gearwright.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/LockLedger.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IHintSystem;
class IItemContainer;
class IItemwise;
class IRemindSystem;
class ITimer;

class CEquipAttrRepair : public TModuleHelper<IEquipAttrRepair>,
                         public IEventListener,
                         public CSingleton<CEquipAttrRepair> {
  MV_DECLARE_EVENT_MAP()

 public:
  CEquipAttrRepair();
  ~CEquipAttrRepair() override;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);

  // Script functions and UI callbacks.
  void RegisterUI();
  static int lua_OpenOrClose(lua_State* L);
  static int lua_Clear(lua_State* L);
  static int lua_Repair(lua_State* L);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellAction(void* pRecord, EventParam, EventParam, EventParam);

  void Open();
  void Close();
  IItemContainer* Container(int nType) const;
  // A bag item shown in the dialog (equipment only, else reminder 54159).
  void OfferBagItem(int nIndex);
  void PlaceRepairEquip(int nIndex);
  // Unlocks the shown equipment's bag cell and empties the dialog cell.
  void ClearRepairEquip();
  void SendRepairRequest();

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  ITimer* m_pTimer = nullptr;
  IHintSystem* m_pHint = nullptr;
  CEquipRoutes m_routes{this};
  CInteractionState m_state;
  CLockLedger m_locks;
  bool m_bDlgOpen = false;
  int m_nEquipIndex = -1;  // bag cell of the equipment shown and locked
  // The time of the last request sent; none before the first.
  bool m_bSent = false;
  std::uint32_t m_nLastRepairTime = 0;
};

#pragma once
// The equipment lock: a lock item taken up and dropped on bag equipment
// opens the lock dialog; the dialog's confirmation sends the item-on-item
// request with the dialog's number behind the safe lock.
#include "contracts/Gearwright.h"
#include "equipment/common/DragCursor.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/UseOnItemRequest.h"
#include "framework/kernel.h"

class IGameUI;
class IItemwise;
class IRemindSystem;

class CEquipLock : public TModuleHelper<IEquipLock>, public IEventListener, public CSingleton<CEquipLock> {
  MV_DECLARE_EVENT_MAP()

 public:
  CEquipLock();
  ~CEquipLock() override;

  void DoNothing() override {}
  bool IsLockMode() override { return m_bLockMode; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMouseMoved(stEvent* pEvent);
  int OnItemPicked(stEvent* pEvent);
  int OnItemUsedOn(stEvent* pEvent);
  int OnItemUseEnded(stEvent* pEvent);

  void RegisterUI();
  static int lua_Lock(lua_State* L);
  static int lua_Cancel(lua_State* L);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellSelect(void* pRecord, EventParam, EventParam, EventParam);
  static int OnPickUp(void* pRecord, EventParam, EventParam, EventParam);
  // While armed, a cell with an item takes the normal cursor back.
  bool ResetCursorOver(const void* pRecord);

  void OpenLockDialog();
  void SendLockRequest(int nCount);
  void ResetLock();

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  CEquipRoutes m_routes{this};
  bool m_bLockArmed = false;
  bool m_bLockMode = false;
  stUseOnItemRequest m_request;
  CDragOrigin m_dragOrigin;
};

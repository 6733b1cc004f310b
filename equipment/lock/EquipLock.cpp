/*
 * Carries a lock item from pick-up to a guarded request, using two flags and one stored request.
 * Picking up the item arms the drag and records the source cell; dropping it on bag equipment
 * records the target cell, opens the dialog and trades the armed flag for lock mode. The dialog's
 * script call then sends the request and clears all of it. Both cells and lock mode must be in
 * place before a send goes through. The UI and script callbacks are static, so they reach the
 * object through GetSingleton() and test it for null.
 */
#include "equipment/lock/EquipLock.h"

#include <lua.hpp>

#include <cstdint>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ScriptArgs.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "host/data/RecordTable.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"

namespace {
constexpr int kKindExpend = 1;
constexpr int kContainerBag = 1, kContainerWorn = 3;
// A lock item: class 58, sub-type 125 (the third and fourth values of the take-up).
constexpr int kLockClass = 58, kLockSubType = 125;
constexpr int kDragDistance = 5;
constexpr const char* kReportSource = "EquipLock";
constexpr int kReportLine = 151;

constexpr int kUIShowLockDlg = 389;
constexpr int kRemindNotLockable = 51600;
constexpr int kRemindWorn = 51601;

const char* LockCursor() { return MV_TEXT("EquipLock"); }
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipLock)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipLock::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipLock::OnRelease)
  MV_EVENT(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, &CEquipLock::OnMouseMoved)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CEquipLock::OnItemPicked)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CEquipLock::OnItemUsedOn)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CEquipLock::OnItemUseEnded)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipLock, CreateEquipLock)

CEquipLock::CEquipLock() = default;
CEquipLock::~CEquipLock() = default;

// Missing modules lead to a single report and do not stop the start: the pointers stay null and
// later code tests them before use. Callbacks are registered only if the game UI was found.
int CEquipLock::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  ILoginMgr* pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  IActorMgr* pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  IResourceMgr* pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, keys::kResourceMgr);
  ISafeLock* pSafeLock = FindModuleQuiet<ISafeLock>(pKernel, keys::kSafeLock);
  if (m_pItemwise == nullptr || m_pGameUI == nullptr || pLoginMgr == nullptr || pActorMgr == nullptr ||
      m_pRemindSystem == nullptr || pResourceMgr == nullptr || pSafeLock == nullptr) {
    MV_REPORT_FAILED_AT(pKernel, kReportSource, kReportLine);
  }
  m_routes.Bind(pLoginMgr, pSafeLock);
  if (m_pGameUI != nullptr) RegisterUI();
  return 0;
}

int CEquipLock::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  ResetLock();
  return 0;
}

void CEquipLock::ResetLock() {
  m_bLockArmed = false;
  m_request.Clear();
  m_bLockMode = false;
}

// Arms the drag and returns 1 only for a lock item that is still in the cell named by the event.
// nParam2 points to two int32 values, container then index.
int CEquipLock::OnItemPicked(stEvent* pEvent) {
  auto* pPicked = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  const auto* pCell = reinterpret_cast<const std::int32_t*>(pEvent->nParam2);
  if (pPicked == nullptr || pCell == nullptr) return 0;
  // A pick event that arrives while armed only disarms. Arming again takes one more pick event,
  // even if this one was for a lock item too.
  if (m_bLockArmed) {
    m_bLockArmed = false;
    return 0;
  }
  // In lock mode the dialog still depends on the stored cells, so new pick-ups must not overwrite
  // them.
  if (m_bLockMode || m_pItemwise == nullptr) return 0;
  IItemSystem* pSystem = m_pItemwise->GetItemSystem();
  IItemContainer* pContainer = pSystem != nullptr ? pSystem->GetContainer(pCell[0], 0) : nullptr;
  IItemInstance* pItem = pContainer != nullptr ? pContainer->GetItem(pCell[1]) : nullptr;
  if (pItem == nullptr || IsWholeStackTaken(pItem) || pItem->GetKind() != kKindExpend ||
      pEvent->nParam3 != kLockClass || pEvent->nParam4 != kLockSubType) {
    return 0;
  }
  // Clearing first removes a target cell left by an earlier drag, which could otherwise pair the
  // new source with an old target.
  m_request.Clear();
  m_request.nSrcContainer = pCell[0];
  m_request.nSrcIndex = pCell[1];
  m_bLockArmed = true;
  m_dragOrigin.TakeAtPickUp();
  if (m_pGameUI != nullptr) m_pGameUI->SetCursor(LockCursor());
  return 1;
}

int CEquipLock::OnMouseMoved(stEvent* pEvent) {
  // Positions are passed on before the armed test, so m_dragOrigin also follows moves made while
  // nothing is armed.
  m_dragOrigin.Seen(pEvent->nParam2);
  if (!m_bLockArmed || m_pGameUI == nullptr || !m_dragOrigin.MovedBeyond(kDragDistance)) return 0;
  m_pGameUI->SetCursor(LockCursor());
  return 1;
}

// Returns 1 for an expendable dropped while armed, even when the target is refused. A refusal
// keeps the drag armed until OnItemUseEnded: a drop on worn cell {3, 2} shows reminder 51601 and
// opens no dialog.
int CEquipLock::OnItemUsedOn(stEvent* pEvent) {
  auto* pDragged = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  auto* pTarget = reinterpret_cast<IItemInstance*>(pEvent->nParam3);
  const auto* pCell = reinterpret_cast<const std::int32_t*>(pEvent->nParam4);
  if (pDragged == nullptr || pTarget == nullptr || pCell == nullptr || pDragged->GetKind() != kKindExpend ||
      !m_bLockArmed) {
    return 0;
  }
  if (m_pGameUI != nullptr) m_pGameUI->ResetCursor();
  if (pCell[0] == kContainerBag) {
    // Every equipment may be locked.
    if (EquipViewOf(pTarget) != nullptr) {
      m_request.nDstContainer = pCell[0];
      m_request.nDstIndex = pCell[1];
      m_bLockArmed = false;
      OpenLockDialog();
    } else if (m_pRemindSystem != nullptr) {
      m_pRemindSystem->ShowRemind(kRemindNotLockable, 0);
    }
  } else if (pCell[0] == kContainerWorn && m_pRemindSystem != nullptr) {
    m_pRemindSystem->ShowRemind(kRemindWorn, 0);
  }
  return 1;
}

int CEquipLock::OnItemUseEnded(stEvent*) {
  m_bLockArmed = false;
  return 0;
}

// Lock mode starts only if there is a UI to show the dialog; without it SendLockRequest has
// nothing to act on. The armed flag is dropped in both cases.
void CEquipLock::OpenLockDialog() {
  if (m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kUIShowLockDlg, MV_TEXT("%d"), 1);
    m_bLockMode = true;
  }
  m_bLockArmed = false;
}

// The number travels in a 16-bit field, so the range is tested on the full int first: 32767 is
// sent, while 40000 is dropped here and not cut down to a different number.
void CEquipLock::SendLockRequest(int nCount) {
  // Only a prepared request, with a number the request can carry.
  if (!m_bLockMode || !m_request.IsComplete() || nCount < INT16_MIN || nCount > INT16_MAX) return;
  CEquipOpReq req = BuildUseOnItem(m_request);
  req.I16(equip::use_on_item::kAtLockCount, nCount);
  m_routes.SendGuarded(req, equip::kGuardEquipLock, equip::MSG_ITEM, -1, -1);
}

// ---- script functions and UI callbacks

void CEquipLock::RegisterUI() {
  m_pGameUI->RegisterCallback(UICB_CURSOR_QUERY, &OnCancel, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_CELL_CHOSEN, &OnCellSelect, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_PICK_UP, &OnPickUp, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_EquipLock_Lock"), &lua_Lock, GetId());
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_EquipLock_Cancel"), &lua_Cancel, GetId());
}

// A call without a numeric first argument returns early and keeps lock mode. Otherwise the session
// ends after the call, even if SendLockRequest refused the number, so another try needs a new
// drag.
int CEquipLock::lua_Lock(lua_State* L) {
  CEquipLock* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgs(L, 1) || !lua_isnumber(L, 1)) return 0;
  pSelf->SendLockRequest(IntArg(L, 1));
  pSelf->ResetLock();
  return 0;
}

int CEquipLock::lua_Cancel(lua_State*) {
  if (CEquipLock* pSelf = GetSingleton()) pSelf->ResetLock();
  return 0;
}

// Acts only while armed, and leaves the armed flag as it is. When a record is passed, its first
// byte is set to 1.
int CEquipLock::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipLock* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->m_bLockArmed) return 0;
  if (pRecord != nullptr) *static_cast<unsigned char*>(pRecord) = 1;
  if (pSelf->m_pGameUI != nullptr) pSelf->m_pGameUI->SetCursorAfterCancel(LockCursor());
  return 1;
}

// The result tells whether the cursor was really reset. OnPickUp passes it on as 1 or 0, while
// OnCellSelect ignores it and returns 0.
bool CEquipLock::ResetCursorOver(const void* pRecord) {
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (!m_bLockArmed || pCell == nullptr || m_pItemwise == nullptr || m_pGameUI == nullptr ||
      m_pItemwise->GetContainerItem(pCell->nContainer, pCell->nIndex) == nullptr) {
    return false;
  }
  m_pGameUI->ResetCursor();
  return true;
}

int CEquipLock::OnCellSelect(void* pRecord, EventParam, EventParam, EventParam) {
  if (CEquipLock* pSelf = GetSingleton()) pSelf->ResetCursorOver(pRecord);
  return 0;
}

int CEquipLock::OnPickUp(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipLock* pSelf = GetSingleton();
  return pSelf != nullptr && pSelf->ResetCursorOver(pRecord) ? 1 : 0;
}

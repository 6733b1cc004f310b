/*
 * Shows one bag equipment in the repair dialog and sends its position to the server. Drops and
 * clicks are accepted only after the script has called lua_OpenOrClose, which sets m_bDlgOpen;
 * they then go through OfferBagItem to PlaceRepairEquip. The dialog cell, the lock on the bag cell
 * and m_nEquipIndex describe the same equipment and change together, with -1 meaning that nothing
 * is shown. SendRepairRequest reads the position from the dialog cell, and OnEquipReply clears the
 * three again after a success.
 */
#include "equipment/repair/EquipAttrRepair.h"

#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ScriptArgs.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "host/world/SatelliteHostModules.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"

namespace {
constexpr int kKindEquip = 2;
// Drop and cell records carry these same numbers, so the callbacks compare them directly and hand
// them to Container unconverted.
constexpr int kContainerBag = 1, kContainerShortcut = 2, kContainerWorn = 3, kContainerDialog = 7;
constexpr int kDialogCell = 0;
constexpr int kRepairState = 2;
constexpr std::uint32_t kRepairIntervalMs = 3000;
constexpr const char* kReportSource = "EquipAttrRepair";
constexpr int kReportLine = 107;

constexpr int kUIOpenRepairDlg = 471;

constexpr int kRemindNotEquip = 54159;
constexpr int kRemindWornEquip = 54160;
constexpr int kRemindTooSoon = 54162;
constexpr int kRemindEmpty = 54163;
constexpr int kRemindRepaired = 54164;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipAttrRepair)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipAttrRepair::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipAttrRepair::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipAttrRepair::OnNpcFunction)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipAttrRepair::OnEquipReply)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipAttrRepair, CreateEquipAttrRepair)

CEquipAttrRepair::CEquipAttrRepair() = default;
CEquipAttrRepair::~CEquipAttrRepair() = default;

// A missing module is reported but does not stop the start: the result is 0 either way. The
// pointers can therefore stay null, and the handlers test those they need before acting.
int CEquipAttrRepair::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  ILoginMgr* pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  m_pTimer = FindModuleQuiet<ITimer>(pKernel, MV_KEY(kTimer));
  IActorMgr* pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  if (m_pGameUI == nullptr || pLoginMgr == nullptr || m_pItemwise == nullptr || m_pRemindSystem == nullptr ||
      m_pTimer == nullptr || pActorMgr == nullptr) {
    MV_REPORT_FAILED_AT(pKernel, kReportSource, kReportLine);
  }
  // Looked up after the check above, so its absence is not reported; RefuseWhenBusy may be handed
  // a null hint system.
  m_pHint = FindModuleQuiet<IHintSystem>(pKernel, MV_KEY(kHintSystem));
  m_routes.Bind(pLoginMgr, nullptr);
  m_state.SetActorMgr(pActorMgr);
  if (m_pGameUI != nullptr) RegisterUI();
  return 0;
}

// The UI callbacks go first, so none of them arrives while the cell and the locks are being given
// up. ClearRepairEquip returns early when nothing is shown, which is why the locks are released
// here once more.
int CEquipAttrRepair::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  ClearRepairEquip();
  m_locks.ReleaseAll();
  m_state.Leave();
  m_bDlgOpen = false;
  return 0;
}

// Fires the event that asks the UI for the dialog, but does not mark it open; that waits for Open.
// The result is 1 only when the event was fired.
int CEquipAttrRepair::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 != equip::kNpcRepair || m_pGameUI == nullptr) return 0;
  // The dialog cells are one tool's at a time.
  if (RefuseWhenBusy(GetOwner(), EquipTool::AttrRepair, nullptr, 0, m_pHint, MV_TEXT("请先关闭正在使用的装备界面"))) {
    return 0;
  }
  m_pGameUI->FireUIEvent(kUIOpenRepairDlg, "%d", 1);
  return 1;
}

void CEquipAttrRepair::Open() {
  // Another tool may have taken the dialog cells between the NPC event and the script's call, so
  // their owner is looked for again. If one is found, m_bDlgOpen stays as it was and later drops
  // are not taken on its account.
  if (FindDialogCellsOwner(GetOwner(), EquipTool::AttrRepair) != nullptr) return;
  m_bDlgOpen = true;
  m_state.Enter(kRepairState);
}

// May be called with nothing shown or with the dialog already closed, since ClearRepairEquip does
// nothing at index -1.
void CEquipAttrRepair::Close() {
  // Closing gives the equipment back to the bag.
  ClearRepairEquip();
  m_bDlgOpen = false;
  m_state.Leave();
}

// Fetches the container anew on each call and keeps no pointer to it. Null means that the module,
// its item system or the container is absent, and callers must test for it.
IItemContainer* CEquipAttrRepair::Container(int nType) const {
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pSystem != nullptr ? pSystem->GetContainer(nType, 0) : nullptr;
}

// Uses m_pRemindSystem without a test, so a caller must have checked it, as OnDrop and OnClick do.
void CEquipAttrRepair::OfferBagItem(int nIndex) {
  IItemContainer* pBag = Container(kContainerBag);
  IItemInstance* pItem = pBag != nullptr ? pBag->GetItem(nIndex) : nullptr;
  if (pItem == nullptr) return;
  if (pItem->GetKind() != kKindEquip) {
    m_pRemindSystem->ShowRemind(kRemindNotEquip, 0);
    return;
  }
  PlaceRepairEquip(nIndex);
}

// Whatever can refuse the new item is tested before the shown one is cleared, so a refused offer
// leaves the dialog unchanged. Only a failing PlaceItem comes later, and that leaves the dialog
// empty.
void CEquipAttrRepair::PlaceRepairEquip(int nIndex) {
  IItemContainer* pBag = Container(kContainerBag);
  IItemContainer* pDialog = Container(kContainerDialog);
  if (pBag == nullptr || pDialog == nullptr || pBag->GetType() != kContainerBag ||
      pDialog->GetType() != kContainerDialog) {
    return;
  }
  IItemInstance* pItem = pBag->GetItem(nIndex);
  // Offering the bag cell already shown does nothing: with index 5 in the dialog, a click on bag
  // cell 5 neither unlocks nor places it again.
  if (pItem == nullptr || pItem->GetKind() != kKindEquip || nIndex == m_nEquipIndex) return;
  // An equipment whose whole stack is shown elsewhere stays where it is.
  if (IsWholeStackTaken(pItem)) return;
  IItemInstance* pRef = CreateCellReference(m_pItemwise, kContainerBag, nIndex);
  if (pRef == nullptr) return;
  // The dialog has a single cell, so the earlier equipment must leave it and be unlocked before
  // the new reference goes in.
  ClearRepairEquip();
  if (!pDialog->PlaceItem(kDialogCell, pRef, 1)) {
    // The reference is still this method's own when the container refuses it, so it has to be
    // released here.
    pRef->Release();
    return;
  }
  m_locks.SetContainer(pBag);
  // Locks the full stack count, not one piece. The index is recorded only after this, so it never
  // names an equipment that failed to be placed.
  m_locks.Lock(nIndex, pItem->GetField(ITEM_FIELD_STACK_COUNT));
  m_nEquipIndex = nIndex;
}

void CEquipAttrRepair::ClearRepairEquip() {
  if (m_nEquipIndex == -1) return;
  m_locks.ReleaseAll();
  // Reset before the cell is emptied, so a nested call during RemoveItem would return at once. The
  // lock and the index are given up even if the dialog container is gone.
  m_nEquipIndex = -1;
  if (IItemContainer* pDialog = Container(kContainerDialog)) pDialog->RemoveItem(kDialogCell);
}

void CEquipAttrRepair::SendRepairRequest() {
  if (m_pTimer == nullptr || m_pItemwise == nullptr || m_pRemindSystem == nullptr) return;
  IItemContainer* pDialog = Container(kContainerDialog);
  if (pDialog == nullptr) return;
  // The dialog cells are shared between tools, so what lies in cell 0 counts only while this
  // dialog is open and has placed something. Otherwise the player is told that it is empty.
  IItemInstance* pRef = m_bDlgOpen && m_nEquipIndex != -1 ? pDialog->GetItem(kDialogCell) : nullptr;
  if (pRef == nullptr) {
    m_pRemindSystem->ShowRemind(kRemindEmpty, 0);
    return;
  }
  const std::uint32_t nNow = m_pTimer->GetNowMs();
  // The unsigned difference stays right when the millisecond counter wraps: a request at
  // 4294966296 and a try at 1000 are 2000 ms apart, so the try is refused. m_bSent keeps the first
  // request from being measured against the initial time 0.
  if (m_bSent && static_cast<std::uint32_t>(nNow - m_nLastRepairTime) < kRepairIntervalMs) {
    m_pRemindSystem->ShowRemind(kRemindTooSoon, 0);
    return;
  }
  const stItemPos pos = RefPosition(pRef);
  if (pos.IsEmpty()) return;
  CEquipOpReq req(equip::EQUIP_OP_ATTR_REPAIR);
  req.Pos(equip::repair::kAtEquip, pos);
  // Only a request that went out starts the interval.
  if (m_routes.Send(req) < 0) return;
  m_bSent = true;
  m_nLastRepairTime = nNow;
}

int CEquipAttrRepair::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  // Replies to other operations return 0. From here on the reply counts as this module's and
  // returns 1, even when it cannot be shown.
  if (!ReadEquipReply(pEvent, &reply) || !IsReplyFor(reply, {equip::EQUIP_OP_ATTR_REPAIR})) return 0;
  if (m_pRemindSystem == nullptr || m_pItemwise == nullptr) return 1;
  // After an error the equipment stays placed and locked, so the player can try again without
  // choosing it anew.
  if (ShowReplyError(m_pRemindSystem, reply)) return 1;
  m_pRemindSystem->ShowRemind(kRemindRepaired, 0);
  // The dialog cell is emptied only while it is this dialog's.
  if (m_bDlgOpen) ClearRepairEquip();
  return 1;
}

// ---- script functions and UI callbacks

void CEquipAttrRepair::RegisterUI() {
  // All registrations carry GetId(), the same id OnRelease passes to UnregisterAll, so an entry
  // added here needs no removal of its own.
  m_pGameUI->RegisterCallback(UICB_DROP, &OnDrop, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_CELL_USE, &OnClick, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_CELL_CLICK, &OnCellAction, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_EquipRepair_OpenUI"), &lua_OpenOrClose, GetId());
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_EquipRepair_Clear"), &lua_Clear, GetId());
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_EquipRepair_Repair"), &lua_Repair, GetId());
}

int CEquipAttrRepair::lua_OpenOrClose(lua_State* L) {
  CEquipAttrRepair* pSelf = GetSingleton();
  // lua_isnumber also accepts a string that converts to a number, so "1" opens the dialog just as
  // 1 does. Any other argument neither opens nor closes it.
  if (pSelf == nullptr || !HasArgs(L, 1) || !lua_isnumber(L, 1)) return 0;
  if (IntArg(L, 1) != 0) {
    pSelf->Open();
  } else {
    pSelf->Close();
  }
  return 0;
}

// An argument must be present, though its value is not read. The open test matters because
// ClearRepairEquip itself does not look at m_bDlgOpen.
int CEquipAttrRepair::lua_Clear(lua_State* L) {
  CEquipAttrRepair* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgs(L, 1) && pSelf->m_bDlgOpen) pSelf->ClearRepairEquip();
  return 0;
}

int CEquipAttrRepair::lua_Repair(lua_State*) {
  if (CEquipAttrRepair* pSelf = GetSingleton()) pSelf->SendRepairRequest();
  return 0;
}

// Only a drop from the bag onto cell 0 returns 1, and it does so even if OfferBagItem then refuses
// the item. A worn equipment dropped on the dialog gets a reminder and returns 0.
int CEquipAttrRepair::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipAttrRepair* pSelf = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pSelf == nullptr || pDrop == nullptr || !pSelf->m_bDlgOpen || pSelf->m_pItemwise == nullptr ||
      pSelf->m_pRemindSystem == nullptr) {
    return 0;
  }
  IItemContainer* pSource = pSelf->Container(pDrop->nSrcContainer);
  IItemInstance* pItem = pSource != nullptr ? pSource->GetItem(pDrop->nSrcIndex) : nullptr;
  if (pSelf->Container(pDrop->nDstContainer) == nullptr || pItem == nullptr || pItem->GetView() == nullptr) return 0;
  if (pDrop->nDstContainer != kContainerDialog) return 0;
  if (pDrop->nSrcContainer == kContainerBag && pDrop->nDstIndex == kDialogCell) {
    pSelf->OfferBagItem(pDrop->nSrcIndex);
    return 1;
  }
  if (pDrop->nSrcContainer == kContainerWorn) pSelf->m_pRemindSystem->ShowRemind(kRemindWornEquip, 0);
  return 0;
}

int CEquipAttrRepair::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipAttrRepair* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr || pSelf->m_pItemwise == nullptr || pSelf->m_pRemindSystem == nullptr) {
    return 0;
  }
  IItemContainer* pContainer = pSelf->Container(pCell->nContainer);
  if (pContainer == nullptr || pSelf->Container(kContainerDialog) == nullptr ||
      pContainer->GetItem(pCell->nIndex) == nullptr || !pSelf->m_bDlgOpen) {
    return 0;
  }
  // A bag click is used up while the dialog is open, whether or not the item could be placed.
  if (pCell->nContainer == kContainerBag) {
    pSelf->OfferBagItem(pCell->nIndex);
    return 1;
  }
  // The shortcut bar's items are not used while the dialog is open.
  return pCell->nContainer == kContainerShortcut ? 1 : 0;
}

// Returns 1 for shortcut cells while the dialog is open, as OnClick does, but without asking
// whether the cell holds an item.
int CEquipAttrRepair::OnCellAction(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipAttrRepair* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  return pSelf != nullptr && pCell != nullptr && pSelf->m_bDlgOpen && pCell->nContainer == kContainerShortcut ? 1 : 0;
}

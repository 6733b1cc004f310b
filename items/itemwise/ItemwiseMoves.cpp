// Item moves between containers: a finished drag (or a click that stands
// for one) becomes the request to the server that equips, takes off,
// moves, splits or discards an item, or the question asked before it.
// Nothing in the containers changes here; the replies bring them up to
// date.
#include <algorithm>

#include "framework/Helpers.h"
#include "host/world/World.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
namespace rec = item_records;

constexpr int kBag = 1;
constexpr int kWorn = 3;
constexpr int kSmallDialog = 101;
constexpr int kGround = 1001;
constexpr std::size_t kBindKind = 90;  // data byte: 2 binds when worn
constexpr int kBindOnEquip = 2;
constexpr int kRemindNotEquipment = 20008;
constexpr int kRemindBindOnEquip = 20150;
constexpr int kRemindWornExpired = 51026;
constexpr int kRemindDestroy = 55446;
constexpr int kRemindDestroyFine = 55447;
constexpr int kFineQuality = 3;
constexpr int kRiddenState = 2;
}  // namespace

bool CItemwise::IsStorageContainer(int nContainer) {
  return nContainer == 1 || nContainer == 19 || (nContainer >= 24 && nContainer <= 27) ||
         (nContainer >= 39 && nContainer <= 42);
}

// Whether an item may be dropped on the ground and whether it may only be
// destroyed, from the record flags of its kind.
stDiscardRule CItemwise::DiscardRuleOf(IItemInstance* pItem) {
  stDiscardRule rule;
  if (pItem == nullptr) return rule;
  // The kind is the server's word; the record is read only as far as its row.
  const CByteReader whole = Records().ReaderOf(pItem->GetId());
  auto read = [&whole](std::size_t nSize, std::size_t nDrop, std::size_t nDestroy, stDiscardRule* pOut) {
    const CByteReader r(whole.Data(), std::min(nSize, whole.Size()));
    pOut->bMayDrop = nDrop != 0 && r.U8(nDrop) != 0;
    pOut->bDestroyOnly = r.U8(nDestroy) != 0;
  };
  switch (pItem->GetKind()) {
    case 2: read(rec::equipment::kSize, rec::equipment::kMayDrop, rec::equipment::kDestroyOnly, &rule); break;
    case 7: read(rec::card::kSize, rec::card::kMayDrop, rec::card::kDestroyOnly, &rule); break;
    case 3: read(rec::pet::kSize, rec::pet::kMayDrop, rec::pet::kDestroyOnly, &rule); break;
    case 1: case 5: case 6: case 8: case 17: case 20:
      read(rec::general::kSize, rec::general::kMayDrop, rec::general::kDestroyOnly, &rule);
      break;
    case 14: read(rec::general::kSize, 0, rec::general::kDestroyOnly, &rule); break;
    default: break;
  }
  rule.bBound = CByteReader(pItem->GetData(), kItemDataBytes).U8(item_data::kBound) != 0;
  return rule;
}

// Nothing ridden is uid 0, which no item counts as.
std::int64_t CItemwise::GetRiddenMountUid() {
  IRidingModule* pRiding = FindModuleQuiet<IRidingModule>(GetKernel(), MV_KEY(kRidingModule));
  if (pRiding == nullptr || pRiding->GetRideState() != kRiddenState) return 0;
  return pRiding->GetRiddenUid();
}

bool CItemwise::IsRiddenMount(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_MOUNT) return false;
  const std::int64_t nRidden = GetRiddenMountUid();
  return nRidden != 0 && pItem->GetUid() == nRidden;
}

bool CItemwise::IsFreeToAct() {
  const stItemModules& m = ItemModules();
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  IModuleDirectory* pDirectory =
      pMgr != nullptr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  IActionGuard* pGuard = pDirectory != nullptr ? ModuleAs<IActionGuard>(pDirectory->FindModule(MV_KEY(kActionGuard))) : nullptr;
  if (pGuard != nullptr && pGuard->IsActing() != 0) return false;
  if (m.pActorMgr == nullptr) return true;
  IActor* pPlayer = MainActor();
  IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
  if (pStates != nullptr) {
    for (int nState : {7, 1, 2, 10}) {
      if (pStates->IsInState(nState)) return false;
    }
  }
  return m.pActorMgr->GetPartnerNear() != 0;
}

// The worn item of the cell goes to the first free bag cell when that lies
// before the bag cell the new item comes from; otherwise the server
// exchanges the two. Only a bag source is compared with a bag cell.
void CItemwise::EquipFromCell(int nSrcContainer, int nSrcIndex, int nWornCell) {
  const stItemModules& m = ItemModules();
  if (m.pItemSystem != nullptr && m.pItemSystem->GetContainerView(kWorn, 0, nWornCell) != nullptr) {
    if (MarkExpiredCell(kWorn, nWornCell, false)) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(kRemindWornExpired, 0);
      return;
    }
    IItemContainer* pBag = GetContainer(kBag);
    const int nFree = pBag != nullptr ? pBag->FindFreeCell(0, -1) : -1;
    if (nFree != -1 && nSrcContainer == kBag && nFree < nSrcIndex) SendTakeOff(kBag, nFree, nWornCell);
  }
  SendEquipItem(nSrcContainer, nSrcIndex, nWornCell);
}

int CItemwise::MoveItem(int nDstContainer, int nSrcContainer, int nSrcIndex, int nDstIndex, const int* pContext,
                        int nCount) {
  const stItemModules& m = ItemModules();
  stContainerState& state = ContainerState();
  IItemInstance* pSource = GetContainerItem(nSrcContainer, nSrcIndex);
  if (pSource == nullptr) return 1;
  if (m.pRides != nullptr && m.pRides->IsCellInUse(nSrcContainer, nSrcIndex)) return 1;
  const bool bSrcStorage = IsStorageContainer(nSrcContainer);
  const bool bDstStorage = IsStorageContainer(nDstContainer);

  if (nSrcContainer == kBag && nDstContainer == kSmallDialog && PlaceInSmallDialog(nSrcIndex)) return 1;

  if (bSrcStorage && nDstContainer == kWorn) {
    if (pSource->GetKind() != ITEM_TYPE_EQUIPMENT) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(kRemindNotEquipment, 0);
      return 1;
    }
    state.pendingEquip = stPendingEquip{nSrcContainer, nSrcIndex, nDstIndex};
    if (IsItemExpired(pSource, false)) return 1;
    IEquipItem* pView = static_cast<IEquipItem*>(pSource->GetView());
    if (pView == nullptr || !pView->CheckEquip(true, false)) return 1;
    const CByteReader data(pSource->GetData(), kItemDataBytes);
    if (data.U8(item_data::kBound) == 0 && data.U8(kBindKind) == kBindOnEquip) {
      state.pendingConfirm = stPendingConfirm{};
      state.pendingConfirm.nContainer = nSrcContainer;
      state.pendingConfirm.nCell = nSrcIndex;
      state.pendingConfirm.nWornCell = nDstIndex;
      if (m.pRemind != nullptr) m.pRemind->ShowText(1, kRemindBindOnEquip, MV_TEXT("%d"), pSource->GetId());
      return 1;
    }
    EquipFromCell(nSrcContainer, nSrcIndex, nDstIndex);
    return 1;
  }
  if (bDstStorage && nSrcContainer == kWorn) {
    SendTakeOff(nDstContainer, nDstIndex, nSrcIndex);
    return 1;
  }
  if (bSrcStorage && bDstStorage) {
    SendMoveItem(nSrcContainer, nDstContainer, nDstIndex, nSrcIndex, nCount);
    return 1;
  }
  if (nDstContainer != kGround || !bSrcStorage) return 0;

  // Out of the bag.
  if (IsRiddenMount(pSource)) {
    if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("该物品无法丢弃"));
    return 1;
  }
  if (MarkExpiredCell(nSrcContainer, nSrcIndex, true)) {
    if (m.pUI != nullptr) m.pUI->ResetCursor();
    return 1;
  }
  const stDiscardRule rule = DiscardRuleOf(pSource);
  auto keep = [&](bool bContext) {
    int nContainer = nSrcContainer, nSub = -1;
    MapContainerRef(&nContainer, 0, &nSub);
    stPendingConfirm& pending = state.pendingConfirm;
    pending = stPendingConfirm{};
    pending.nContainer = nContainer;
    pending.nSub = nSub;
    pending.nCell = nSrcIndex;
    pending.nCount = nCount;
    for (int i = 0; i < 4 && bContext && pContext != nullptr; ++i) pending.anContext[i] = pContext[i];
  };
  if (rule.bDestroyOnly || rule.bBound) {
    if (m.pRemind != nullptr) {
      if (GetInstanceQuality(pSource) >= kFineQuality) {
        char szName[64] = {};
        SafeSprintf(szName, sizeof szName, MV_TEXT("[%d]"), pSource->GetId());
        m.pRemind->ShowText(0, kRemindDestroyFine, MV_TEXT("%s"), szName);
      } else {
        m.pRemind->ShowRemind(kRemindDestroy, 0);
      }
    }
    keep(true);
    return 1;
  }
  if (rule.bMayDrop) {
    int x = 0, y = 0;
    // Without the player's actor there is no place to drop at: the request
    // ends.
    if (!FindDropPosition(&x, &y)) return 1;
    keep(false);
    const stPendingConfirm& pending = state.pendingConfirm;
    SendDiscardItem(pending.nContainer, pending.nSub, pending.nCell, pending.nCount, x, y);
    return 1;
  }
  if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("该物品无法丢弃"));
  return 1;
}

// Fishing: the rod reference, the fishing dialog, the bait count, casts
// and recasts, and the time spent fishing.
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
using namespace vip_tables;
constexpr int kUiFishDlg = 489, kUiFishText = 490;
constexpr int kBag = 1;
constexpr int kItemKindGeneral = 1;
constexpr int kItemTypeReference = 0;
constexpr int kBaitModeAbove = 4;

// Returns -1 for a null item, another kind or a missing record, so callers can compare the result
// directly without checks of their own.
int SubTypeOf(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetKind() != kItemKindGeneral || pItem->GetRecord() == nullptr) return -1;
  const CByteReader record(pItem->GetRecord(), static_cast<std::size_t>(pItem->GetRecordSize() > 0 ? pItem->GetRecordSize() : 0));
  return record.I16(kItemAtSubType);
}

// Accepts null, so the result of CreateItem can be passed straight in.
IRefItem* RefView(IItemInstance* pRef) {
  if (pRef == nullptr || pRef->GetKind() != kItemTypeReference) return nullptr;
  // A reference item's view is a reference view.
  return static_cast<IRefItem*>(pRef->GetView());
}
}  // namespace

int CMV5VIP::BaitCount() { return m_pItemwise != nullptr ? m_pItemwise->CountItems(kBag, 0, kSubBait, 2, 0) : 0; }

// The range is tested before narrowing, otherwise a large id could be cut down to that of another
// actor. Actors other than the player's own give null, which keeps their actions out of the
// handlers below.
IActor* CMV5VIP::OwnActor(EventParam nActorId) {
  if (m_pActorMgr == nullptr || nActorId < INT32_MIN || nActorId > INT32_MAX) return nullptr;
  IActor* pActor = m_pActorMgr->GetActor(static_cast<int>(nActorId));
  return pActor != nullptr && pActor->IsSelf() ? pActor : nullptr;
}

// May be called repeatedly, as the pointer is nulled after the release.
void CMV5VIP::ReleaseRod() {
  if (m_pRodItem != nullptr) m_pRodItem->Release();
  m_pRodItem = nullptr;
}

// Using a rod from the bag opens the fishing dialog instead of casting. Both event parameters
// carry pointers, the item and its cell, so zero is refused before the casts.
int CMV5VIP::OnItemUse(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam1 == 0 || pEvent->nParam2 == 0) return 0;
  IItemInstance* pItem = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  const stCellRef* pCell = reinterpret_cast<const stCellRef*>(pEvent->nParam2);
  const int nSub = SubTypeOf(pItem);
  if (nSub == kSubBait) return 1;  // bait is never used from the bag
  // A held rod reference also means that fishing is already set up; until ReleaseRod runs, another
  // rod use is not taken here.
  if (nSub != kSubRod || m_pRodItem != nullptr || m_pItemwise == nullptr) return 0;
  m_pRodItem = m_pItemwise->CreateItem(kItemTypeReference, pItem->GetId());
  if (m_pRodItem == nullptr) return 0;
  if (IRefItem* pView = RefView(m_pRodItem)) {
    m_nRodCell = pCell->nIndex;
    pView->SetRef(kBag, m_nRodCell);
  }
  if (m_pGameUI != nullptr) {
    const int nBait = BaitCount();
    m_pGameUI->FireUIEvent(kUiFishDlg, "%d", 1);
    // In this UI event the first number selects the meaning: 1 carries the bait count and 3
    // whether there is bait at all.
    m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 1, nBait);
    m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 3, nBait > 0 ? 1 : 0);
  }
  return 1;
}

// The bag item is looked up before the old reference is released, so an empty cell leaves the
// current rod reference in place.
void CMV5VIP::MakeRodItem(int nCell) {
  if (m_pItemwise == nullptr) return;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(kBag, nCell);
  if (pItem == nullptr) return;
  ReleaseRod();
  m_pRodItem = m_pItemwise->CreateItem(kItemTypeReference, pItem->GetId());
  if (IRefItem* pView = RefView(m_pRodItem)) pView->SetRef(kBag, nCell);
}

// The bait choice is stored first because ContinueFishing repeats it for later casts.
void CMV5VIP::StartFish(bool bUseBait) {
  m_bUseBait = bUseBait;
  if (m_pItemwise == nullptr) return;
  if (!bUseBait) {
    CastWithRod();
    return;
  }
  const int nCell = m_pItemwise->FindFirstMatching(kBag, 0, kSubBait, true);
  if (nCell >= 0) {
    m_pItemwise->UseItem(kBag, nCell, 0, 0);
  } else {
    ShowText("背包内没有鱼饵");
  }
}

// Needs m_pItemwise, which both callers have checked. If cell 4 is remembered but the rod now lies
// in cell 9, the search finds 9, the reference is rebuilt for it and the cast uses 9.
bool CMV5VIP::CastWithRod() {
  // The remembered cell only while it still holds a rod; else the first
  // rod of the bag; none: no cast.
  if (SubTypeOf(m_pItemwise->GetContainerItem(kBag, m_nRodCell)) != kSubRod) {
    const int nCell = m_pItemwise->FindFirstMatching(kBag, 0, kSubRod, true);
    if (nCell < 0 || SubTypeOf(m_pItemwise->GetContainerItem(kBag, nCell)) != kSubRod) return false;
    m_nRodCell = nCell;
    MakeRodItem(nCell);
  }
  m_pItemwise->UseItem(kBag, m_nRodCell, 0, 0);
  return true;
}

// Casts nothing and shows no text when no bait is found. The caller has checked m_pItemwise.
void CMV5VIP::CastWithBait() {
  const int nCell = m_pItemwise->FindFirstMatching(kBag, 0, kSubBait, true);
  if (nCell >= 0) m_pItemwise->UseItem(kBag, nCell, 0, 0);
}

// Actions of the player other than fishing are passed to the welfare rule; OnActionEnded does the
// same with false.
int CMV5VIP::OnActionStarted(stEvent* pEvent) {
  if (pEvent == nullptr || m_pGameUI == nullptr || m_pActorMgr == nullptr || m_pItemwise == nullptr) return 0;
  if (OwnActor(pEvent->nParam1) == nullptr) return 0;
  if (pEvent->nParam2 != vip_msg::kFishAction) {
    if (pEvent->nParam2 >= INT32_MIN && pEvent->nParam2 <= INT32_MAX) {
      WelfareActionRule(static_cast<int>(pEvent->nParam2), true);
    }
    return 1;
  }
  // Fishing began without the dialog, so the rod reference, the dialog and the bait choice are set
  // up from the event.
  if (!m_bFishDlgShown) {
    m_nRodCell = m_pItemwise->FindFirstMatching(kBag, 0, kSubRod, true);
    MakeRodItem(m_nRodCell);
    m_pGameUI->FireUIEvent(kUiFishDlg, "%d", 1);
    // A third parameter of 5 means bait is in use, 4 means it is not.
    m_bUseBait = pEvent->nParam3 > kBaitModeAbove;
    m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 4, m_bUseBait ? 1 : 0);
  }
  m_bFishing = 1;
  m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 2, 0);
  return 1;
}

int CMV5VIP::OnActionEnded(stEvent* pEvent) {
  if (pEvent == nullptr || m_pGameUI == nullptr || OwnActor(pEvent->nParam1) == nullptr) return 0;
  if (pEvent->nParam2 != vip_msg::kFishAction) {
    if (pEvent->nParam2 >= INT32_MIN && pEvent->nParam2 <= INT32_MAX) {
      WelfareActionRule(static_cast<int>(pEvent->nParam2), false);
    }
    return 0;
  }
  // When recasting, m_bFishing and the fishing time are left as they are, so the series of casts
  // counts as one session.
  if (m_bKeepFishing) {
    ContinueFishing();
  } else {
    m_bFishing = 0;
    m_nFishingMs = 0;
    m_pGameUI->FireUIEvent(kUiFishDlg, "%d", 0);
  }
  return 1;
}

// Recasts in the chosen mode. Once the last bait is gone the choice switches to the bare rod and
// the dialog is told, so fishing goes on without bait.
void CMV5VIP::ContinueFishing() {
  if (m_pItemwise == nullptr || m_pGameUI == nullptr) return;
  if (BaitCount() < 1) {
    m_bUseBait = 0;
    m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 4, 0);
  }
  if (m_bUseBait) {
    CastWithBait();
  } else {
    CastWithRod();
  }
}

// The stop request is sent just while a rod reference is held, so the release has to come last.
// Clearing m_bKeepFishing makes the following OnActionEnded close the dialog rather than cast
// again.
void CMV5VIP::EndFishing() {
  if (m_pRodItem != nullptr && m_pLoginMgr != nullptr) {
    SendRequest(m_pLoginMgr, vip_msg::kMsgMisc,
                [](CByteWriter& w) { w.U8(0, vip_msg::kStopActionGroup).I16(1, vip_msg::kFishAction); });
    m_bKeepFishing = 0;
  }
  ReleaseRod();
}

int CMV5VIP::OnBagChanged(stEvent*) {
  if (!m_bFishDlgShown || m_pGameUI == nullptr) return 0;
  const int nBait = BaitCount();
  m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 1, nBait);
  // The bait option is refreshed between casts, not during one.
  if (!m_bFishing) m_pGameUI->FireUIEvent(kUiFishText, "%d, %d", 3, nBait > 0 ? 1 : 0);
  return 0;
}

// A map change ends both activities tied to the old map, fishing and automatic fighting.
int CMV5VIP::OnMapLoaded(stEvent*) {
  EndFishing();
  StopFightIfRunning();
  return 0;
}

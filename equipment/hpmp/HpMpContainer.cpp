/*
 * Tracks which bag cell holds the active HP/MP bead, asks the server to set, refill or take it
 * off, and applies the answers. The shared state is m_nBeadCell: SetContainerItem sets it once a
 * reference to the bag item lies in the bead container, and ClearBead puts it back to -1. The
 * request methods change nothing locally; OnBeadReply does so when the answer arrives. Update runs
 * the sweep timers and the refill countdown down, and CheckAutoRefill, also called after a
 * reported use, sends a refill request when a reserve is low. OnInit has to come first, as it
 * looks up the host modules.
 */
#include "equipment/hpmp/HpMpContainer.h"

#include <climits>
#include <cmath>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/ItemReaders.h"
#include "framework/Request.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/net/SafeLock.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "host/world/Social.h"
#include "host/world/StatHostModules.h"
#include "protocol/Keys.h"

namespace {
using namespace hpmp;

constexpr const char* kReportFile = ".\\HpMpContainer";
constexpr int kReportLine = 191;
constexpr int kUIUpdate = 605;
constexpr int kRemindTakenOff = 55394, kStyleRefilled = 55395, kStyleRefilledAtNpc = 55396;
constexpr int kRemindNoBeadToRefill = 55397, kRemindNoBeadToTakeOff = 55398;
constexpr int kTakeOffGuard = 6;
constexpr int kInfoChannel = 2;
constexpr int kFloatHp = 13, kFloatMp = 14;
constexpr int kEffectLayer = 100;
// Reserve points per money unit: {actor HP, actor MP, pet HP, pet MP} of price sets 0 and 1.
constexpr float kPrices[2][kReserveCount] = {{100.0f, 100.0f, 200.0f, 200.0f}, {30000.0f, 30000.0f, 60000.0f, 60000.0f}};
// These are the positions of the reserves in the bead's data, and also the indices into kPrices,
// m_anSweep and m_anUseEffects. A message kind becomes such an index by subtracting kKindActorHp.
constexpr int kReserveActorHp = 0, kReserveActorMp = 1, kReservePetHp = 2, kReservePetMp = 3;
// The cost adds the missing amounts in this order.
constexpr int kCostOrder[kReserveCount] = {kReserveActorMp, kReserveActorHp, kReservePetHp, kReservePetMp};
constexpr int kSweepLeadMs = 300;
}  // namespace

MV_BEGIN_EVENT_MAP(CHpMpContainer)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CHpMpContainer::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CHpMpContainer::OnRelease)
  MV_EVENT(2700, MSG_BEAD, &CHpMpContainer::OnBeadReply)
  MV_EVENT(2700, stat_msg::MSG_OPTION, &CHpMpContainer::OnOptionReply)
  MV_EVENT(3300, 27, &CHpMpContainer::OnReserveUse)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CHpMpContainer, CreateHpMpContainer)

namespace {
// A missing module is reported and comes back as null, so the start goes on without it. The report
// carries one fixed file and line, whichever lookup failed.
template <class I>
I* FindReported(IKernel* pKernel, const char* szKey) {
  I* p = FindModuleQuiet<I>(pKernel, szKey);
  if (p == nullptr) MV_REPORT_FAILED_AT(pKernel, kReportFile, kReportLine);
  return p;
}
}  // namespace

int CHpMpContainer::OnInit(stEvent*) {
  // A second start without a stop first lets go of what the first made.
  OnRelease(nullptr);
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindReported<IGameUI>(pKernel, MV_KEY(kGameUI));
  m_pLoginMgr = FindReported<ILoginMgr>(pKernel, MV_KEY(kLoginMgr));
  m_pItemwise = FindReported<IItemwise>(pKernel, keys::kItemwise);
  // The item system is reached through the itemwise module, so this has to follow that lookup.
  m_pItemSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  m_pActorMgr = FindReported<IActorMgr>(pKernel, MV_KEY(kActorMgr));
  m_pDrawDevice = FindReported<IDrawDevice>(pKernel, MV_KEY(kDrawDevice));
  m_pEffectMgr = FindReported<IEffectMgr>(pKernel, keys::kEffectMgr);
  m_pRemindSystem = FindReported<IRemindSystem>(pKernel, MV_KEY(kRemindSystem));
  m_pNpcSystem = FindReported<INPCSystem>(pKernel, keys::kNPCSystem);
  m_pInfoSystem = FindReported<IInfoSystem>(pKernel, MV_KEY(kInfoSystem));
  m_pEntityMgr = FindReported<IEntityMgr>(pKernel, keys::kEntityMgr);
  m_pResourceMgr = FindReported<IResourceMgr>(pKernel, MV_KEY(kResourceMgr));
  m_pSafeLock = FindReported<ISafeLock>(pKernel, keys::kSafeLock);
  if (m_pEffectMgr != nullptr) {
    m_nGaugeEffect = m_pEffectMgr->CreateEffect("TX60_31157.eff", 0, 1, 0.0f, 0, kEffectLayer);
    // A handle below 0 stands for no effect, here as well as in OnRelease and PlaceSweep.
    if (m_nGaugeEffect >= 0) m_pEffectMgr->Play(m_nGaugeEffect, 0, 0, 0);
  }
  if (m_pGameUI != nullptr) RegisterUI();
  if (m_pDrawDevice != nullptr) {
    // If either image can't be created, OnDrawGauges draws neither gauge nor sweep.
    m_pHpImage = CreateIImageByPath(m_pDrawDevice, "res/uires/hpmpcontainer/HpBk.gsa", 0, 0, 0);
    m_pMpImage = CreateIImageByPath(m_pDrawDevice, "res/uires/hpmpcontainer/MpBk.gsa", 0, 0, 0);
  }
  return 0;
}

// May run again, or before any start, because handles go back to -1 and images to null. It works
// with the module pointers of the last start, which is why OnInit calls it before looking them up
// anew.
int CHpMpContainer::OnRelease(stEvent*) {
  StopEffects();
  if (m_nGaugeEffect >= 0 && m_pEffectMgr != nullptr) m_pEffectMgr->Stop(m_nGaugeEffect);
  m_nGaugeEffect = -1;
  ReleaseImages();
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

// The pointers are cleared because the destructor calls this again after OnRelease, and a second
// Release on the same image must not happen.
void CHpMpContainer::ReleaseImages() {
  for (IImage** pp : {&m_pHpImage, &m_pMpImage}) {
    if (*pp != nullptr) (*pp)->Release();
    *pp = nullptr;
  }
}

IItemContainer* CHpMpContainer::BeadContainer() const {
  return m_pItemSystem != nullptr ? m_pItemSystem->GetContainer(kContainerBead, 0) : nullptr;
}

// The item is looked up in the bag on each call and no pointer to it is kept. The result can
// therefore be null while HasContainerItem is still true, so callers test it.
IItemInstance* CHpMpContainer::Bead() const {
  if (m_nBeadCell < 0 || m_pItemwise == nullptr) return nullptr;
  return m_pItemwise->GetContainerItem(kContainerBag, m_nBeadCell);
}

bool CHpMpContainer::IsBeadRecord(const CByteReader& record) {
  return record.U8(kRecordAtClass) == kBeadClass && record.I16(kRecordAtSubType) == kBeadSubType;
}

CHpMpContainer::stReserve CHpMpContainer::ReadReserve(const CByteReader& data, int nReserve) {
  // The reserves lie one after another at a fixed size: reserve 2 starts at kReserveAt plus two
  // times kReserveSize.
  const std::size_t nAt = kReserveAt + kReserveSize * static_cast<std::size_t>(nReserve);
  stReserve r;
  r.nCurrent = data.I32(nAt + kAtCurrent);
  r.nCapacity = data.I32(nAt + kAtCapacity);
  r.nLargestUse = data.U16(nAt + kAtLargest);
  return r;
}

bool CHpMpContainer::SetContainerItem(int nBagIndex, bool bQuiet) {
  IItemContainer* pBeadCells = BeadContainer();
  if (pBeadCells == nullptr) return false;
  // The value -1 is a request to clear and succeeds even when no bead is set.
  if (nBagIndex == -1) {
    ClearBead();
    return true;
  }
  if (m_pItemwise == nullptr) return false;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(kContainerBag, nBagIndex);
  if (pItem == nullptr) return false;
  // The current bead is locked by its own reference; any other locked item is refused.
  const bool bLocked = pItem->GetField(ITEM_FIELD_REFERENCES) != 0 || pItem->GetField(ITEM_FIELD_RESERVED) != 0;
  if (bLocked && nBagIndex != m_nBeadCell) return false;
  // Everything is checked before anything changes: a refused item stays as it was.
  if (!IsBeadRecord(ItemRecord(pItem))) return false;
  IRecordTable* pSweep = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(kSweepTable) : nullptr;
  const void* pRow = pSweep != nullptr ? pSweep->Find(pItem->GetId(), 4) : nullptr;
  if (pRow == nullptr) return false;
  // The sweep length is one byte of the table row, so it is at most 255 seconds and its
  // milliseconds fit an int easily.
  const int nSeconds = CByteReader(pRow, static_cast<std::size_t>(pSweep->GetRowSize())).U8(kSweepAtSeconds);

  // Cell 0 has to be empty before the new reference is placed. From here on a failure returns
  // false with no bead set, since the old one is already gone.
  if (pBeadCells->GetItem(0) != nullptr || m_nBeadCell != -1) ClearBead();
  IItemInstance* pRef = CreateCellReference(m_pItemwise, kContainerBag, nBagIndex);
  if (pRef == nullptr) return false;
  if (!pBeadCells->PlaceItem(0, pRef, 1)) {
    // A refused reference still belongs to this method and is released here. Once placed, it
    // belongs to the container.
    pRef->Release();
    return false;
  }
  // The sweep ends 300 ms before the table's time: 10 seconds give 9700 ms. With 0 seconds the
  // duration is 0, and PlaceSweep then shows nothing.
  m_nSweepDuration = nSeconds * 1000 > kSweepLeadMs ? nSeconds * 1000 - kSweepLeadMs : 0;
  // Automatic refilling counts as off until the server answers the option query sent below.
  // OnOptionReply drops that answer while no bead is set, so m_nBeadCell has to be stored by then.
  m_nAutoRefill = 0;
  m_nBeadCell = nBagIndex;
  // A quiet set starts with all sweeps finished; otherwise all four begin at the full duration.
  for (unsigned& nTimer : m_anSweep) nTimer = bQuiet ? 0u : static_cast<unsigned>(m_nSweepDuration);
  if (m_pLoginMgr != nullptr) m_pLoginMgr->SendOptionQuery(kOptionAutoRefill);
  FireUpdate();
  return true;
}

void CHpMpContainer::ClearBead() {
  // Emptying the cell releases the reference, which unlocks the bag item.
  if (IItemContainer* pBeadCells = BeadContainer()) pBeadCells->RemoveItem(0);
  m_nAutoRefill = 0;
  m_nSweepDuration = 0;
  m_nBeadCell = -1;
  for (unsigned& nTimer : m_anSweep) nTimer = 0;
  // The event comes last, so that a script reacting to it already finds the bead gone.
  FireUpdate();
}

// Does two different things: -1 asks the open NPC to refill the current bead, and 0 to 255 asks
// the server to make the item in that bag cell the bead.
void CHpMpContainer::SendContainerRequest(int nBagIndex) {
  if (m_pLoginMgr == nullptr || m_pNpcSystem == nullptr) return;
  if (nBagIndex == -1) {
    if (!HasContainerItem()) {
      if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNoBeadToRefill, 0);
      return;
    }
    const int nNpc = m_pNpcSystem->GetOpenNpcId();
    SendRequest(m_pLoginMgr, MSG_NPC, [nNpc](CByteWriter& w) {
      w.U8(kNpcAtGroup, kNpcGroup).I32(kNpcAtId, nNpc).U8(kNpcAtFunction, kNpcFunction).U8(kNpcAtKind, kNpcRefill);
    });
    return;
  }
  // One bead at a time; a cell outside a byte names no bag cell.
  if (nBagIndex < 0 || nBagIndex > 0xFF || HasContainerItem()) return;
  // The bead isn't set here. The server's answer names the cell, and OnBeadReply passes it to
  // SetContainerItem.
  SendRequest(m_pLoginMgr, MSG_BEAD, [nBagIndex](CByteWriter& w) { w.U8(0, kReqSetBead).U8(1, nBagIndex); });
}

void CHpMpContainer::SendTakeOffRequest() {
  if (!HasContainerItem()) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNoBeadToTakeOff, 0);
    return;
  }
  if (m_pSafeLock == nullptr || m_pNpcSystem == nullptr) return;
  const int nNpc = m_pNpcSystem->GetOpenNpcId();
  // Only the body is built here, because the sending is left to the safe lock. Without a body
  // nothing is sent.
  char* pBody = FillRequest(m_pLoginMgr, [nNpc](CByteWriter& w) {
    w.U8(kNpcAtGroup, kNpcGroup).I32(kNpcAtId, nNpc).U8(kNpcAtFunction, kNpcFunction).U8(kNpcAtKind, kNpcTakeOff);
  });
  if (pBody != nullptr) m_pSafeLock->SendGuarded(kTakeOffGuard, MSG_NPC, pBody, 1, -1, -1);
}

// Adds up the price of what is missing in all four reserves and rounds up once at the end. With
// price set 1, 15000 missing from both the character's HP and MP cost 0.5 + 0.5 = 1, where
// rounding each part would give 2. Without a bead, or with a price set above 1, the cost is 0.
int CHpMpContainer::GetRefillCost(std::uint8_t nPriceSet) {
  IItemInstance* pBead = Bead();
  if (pBead == nullptr || nPriceSet > 1) return 0;
  const CByteReader data = ItemData(pBead);
  float fCost = 0.0f;
  // A float sum can depend on the order of its terms, and the rounding up turns a tiny difference
  // into a whole unit. Keep to kCostOrder.
  for (int nReserve : kCostOrder) {
    const stReserve r = ReadReserve(data, nReserve);
    // The difference is taken in 64 bits, so odd values in the data can't overflow it. A reserve
    // above its capacity adds nothing and lowers nothing.
    const long long nMissing = static_cast<long long>(r.nCapacity) - r.nCurrent;
    if (nMissing > 0) fCost += static_cast<float>(nMissing) / kPrices[nPriceSet][nReserve];
  }
  const double dCost = std::ceil(static_cast<double>(fCost));
  // Converting a double beyond the int range is undefined, so the cost stops at INT_MAX.
  return dCost >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dCost);
}

int CHpMpContainer::GetReserve(int nKind) {
  IItemInstance* pBead = Bead();
  if (pBead == nullptr || nKind < kKindActorHp || nKind > kKindPetMp) return 0;
  // Kinds are numbered from kKindActorHp, so subtracting it gives the index of the reserve.
  return ReadReserve(ItemData(pBead), nKind - kKindActorHp).nCurrent;
}

int CHpMpContainer::Update(unsigned nElapsedMs) {
  if (!HasContainerItem()) return 0;
  // The timers are unsigned and stop at 0; a plain subtraction would wrap round to a huge value
  // after a long frame.
  for (unsigned& nTimer : m_anSweep) nTimer = nTimer > nElapsedMs ? nTimer - nElapsedMs : 0;
  if (m_nAutoRefill == 0) return 0;
  if (m_nCountdown > nElapsedMs) {
    m_nCountdown -= nElapsedMs;
    return 0;
  }
  // With the countdown at 0 the check passes its own time test. It then sets the countdown back to
  // 4000, unless the bead isn't found, in which case the next Update tries again.
  m_nCountdown = 0;
  CheckAutoRefill();
  return 0;
}

void CHpMpContainer::CheckAutoRefill() {
  // Calls from outside Update are held back too. After a check the countdown stands at 4000, so
  // another one gets through only when more than 1000 ms have passed, however many uses are
  // reported in between.
  if (m_nAutoRefill == 0 || m_nCountdown >= kCheckBeforeMs) return;
  IItemInstance* pBead = Bead();
  if (pBead == nullptr) return;
  const CByteReader data = ItemData(pBead);
  bool bDue = false;
  // One low reserve is enough. With a capacity of 50000, 499 is due (49900 < 50000) and 500 is
  // not. A reserve with current and capacity both 0 is never due.
  for (int k = 0; k < kReserveCount; ++k) {
    const stReserve r = ReadReserve(data, k);
    // Below 1 % of the capacity, strictly.
    if (static_cast<long long>(r.nCurrent) * 100 < static_cast<long long>(r.nCapacity)) bDue = true;
  }
  if (bDue && m_pItemwise != nullptr) {
    const unsigned nMoney = static_cast<unsigned>(m_pItemwise->GetMoney2());
    // The cost covers all four reserves at price set 1, not just the one that ran low.
    const int nCost = GetRefillCost(1);
    if (static_cast<unsigned>(nCost) <= nMoney && HasContainerItem() && m_nAutoRefill != 0) {
      SendRequest(m_pLoginMgr, MSG_BEAD, [](CByteWriter& w) { w.U8(0, kReqRefill); });
    }
  }
  // The period starts again even if nothing was due or the money was short, so the next timed try
  // comes 4000 ms later.
  m_nCountdown = kRefillPeriodMs;
}

int CHpMpContainer::OnBeadReply(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), kReplySize);
  const int nError = body.I16(kReplyAtError);
  if (nError != 0) {
    // The error number doubles as the id of the reminder to show. Nothing in the bead's state
    // changes.
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(nError, 0);
    return 1;
  }
  switch (body.I8(kReplyAtType)) {
    // The type of the answer picks the price set: 1 for the automatic refill, 0 for the one at the
    // NPC.
    case kReplyRefilled: OnRefilled(1, MV_TEXT("自动补充续命珠，花费%d两"), kStyleRefilled); break;
    case kReplyBeadSet:
      SetContainerItem(body.U8(kReplyAtData), true);
      CheckAutoRefill();
      if (m_pLoginMgr != nullptr) m_pLoginMgr->SendOptionQuery(kOptionAutoRefill);
      break;
    case kReplyTakenOff:
      if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindTakenOff, 0);
      SetContainerItem(-1, false);
      break;
    case kReplyRefilledAtNpc: OnRefilled(0, MV_TEXT("补充续命珠，花费%d两"), kStyleRefilledAtNpc); break;
    default: break;
  }
  return 1;
}

void CHpMpContainer::OnRefilled(std::uint8_t nPriceSet, const char* szInfoFormat, int nTextStyle) {
  // The cost has to be worked out before the loop below fills the reserves, since it comes from
  // the missing amounts and would be 0 afterwards.
  const int nCost = GetRefillCost(nPriceSet);
  if (nCost != 0) {
    if (m_pInfoSystem != nullptr) m_pInfoSystem->AddInfo(kInfoChannel, szInfoFormat, nCost);
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, nTextStyle, "%d", nCost);
  }
  if (IItemInstance* pBead = Bead()) {
    unsigned char* pData = pBead->GetData();
    // Writer and reader cover the same bytes of the bag item itself. Each current amount is
    // overwritten with its capacity, so the gauges and the next cost see a full bead at once.
    CByteWriter data(pData, kItemDataBytes);
    const CByteReader read(pData, kItemDataBytes);
    for (int k = 0; k < kReserveCount; ++k) {
      const std::size_t nAt = kReserveAt + kReserveSize * static_cast<std::size_t>(k);
      data.I32(nAt + kAtCurrent, read.I32(nAt + kAtCapacity));
    }
  }
  FireUpdate();
}

int CHpMpContainer::OnOptionReply(stEvent* pEvent) {
  // The message is shared (reputation, the login manager): only an option
  // answer about automatic refilling is ours, and others still see it.
  if (pEvent == nullptr || pEvent->nParam2 == 0 || !HasContainerItem()) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), stat_msg::kOptionRecordSize);
  const int nKind = body.U8(kOptionAtKind);
  if (body.U8(kOptionAtGroup) != kOptionGroup || (nKind != 1 && nKind != 2)) return 0;
  if (body.U8(kOptionAtOption) != kOptionAutoRefill) return 0;
  const int nValue = body.U8(kOptionAtValue);
  // Any other value leaves the flag as it was and fires no update.
  if (nValue == 0 || nValue == 1) {
    m_nAutoRefill = static_cast<std::uint8_t>(nValue);
    FireUpdate();
  }
  return 0;
}

int CHpMpContainer::OnReserveUse(stEvent* pEvent) {
  // The change is a 32-bit value, negative for a use.
  const std::int32_t nChange = pEvent != nullptr ? static_cast<std::int32_t>(pEvent->nParam4) : 0;
  if (pEvent == nullptr || pEvent->nParam1 == 0 || nChange >= 0 || !HasContainerItem()) return 0;
  // Byte 0 names the container and byte 2 the cell, and both must match the current bead. Changes
  // of other items are ignored.
  const CByteReader cell(reinterpret_cast<const void*>(pEvent->nParam1), 3);
  if (cell.U8(0) != kContainerBag || cell.U8(2) != m_nBeadCell) return 0;
  IItemInstance* pBead = Bead();
  if (pBead == nullptr || !IsBeadRecord(ItemRecord(pBead))) return 0;
  // Negating in 64 bits matters for the lowest 32-bit value, whose positive counterpart doesn't
  // fit an int.
  const long long nAmount = -static_cast<long long>(nChange);
  const int nKind = static_cast<int>(pEvent->nParam3);
  if (nKind >= kKindActorHp && nKind <= kKindPetMp) {
    const int nReserve = nKind - kKindActorHp;
    // A change above the bead's largest single use isn't shown as a use: with a limit of 500, a
    // change of -800 gives no number, text or effect. The update and the refill check below still
    // run.
    if (nAmount <= ReadReserve(ItemData(pBead), nReserve).nLargestUse) ShowUse(nReserve, static_cast<int>(nAmount));
  }
  FireUpdate();
  CheckAutoRefill();
  return 0;
}

void CHpMpContainer::ShowUse(int nReserve, int nAmount) {
  const bool bActor = nReserve == kReserveActorHp || nReserve == kReserveActorMp;
  const bool bHp = nReserve == kReserveActorHp || nReserve == kReservePetHp;
  IActor* pTarget = nullptr;
  // The character or pet may be missing. The number is then shown at 0, 0 and the effect is left
  // out, but the text and the sweep still come.
  if (m_pActorMgr != nullptr) pTarget = bActor ? m_pActorMgr->GetMainActor() : m_pActorMgr->GetMainPet();
  if (m_pRemindSystem != nullptr) {
    int x = 0, y = 0;
    if (pTarget != nullptr) pTarget->GetPosition(&x, &y);
    m_pRemindSystem->ShowFloatValue(bHp ? kFloatHp : kFloatMp, 0, nAmount, x, y, pTarget, 0);
  }
  if (m_pInfoSystem != nullptr) {
    static const char* const s_formats[kReserveCount] = {
        MV_TEXT("续命珠为你恢复了%d点生命"), MV_TEXT("续命珠为你恢复了%d点法力"),
        MV_TEXT("续命珠为宠物恢复了%d点生命"), MV_TEXT("续命珠为宠物恢复了%d点法力")};
    m_pInfoSystem->AddInfo(kInfoChannel, s_formats[nReserve], nAmount);
  }
  if (m_pEffectMgr != nullptr && pTarget != nullptr && m_pEntityMgr != nullptr) {
    int& nEffect = m_anUseEffects[nReserve];
    // The previous effect of this reserve is stopped before its handle is overwritten, as nothing
    // could stop it afterwards.
    if (nEffect >= 0) m_pEffectMgr->Stop(nEffect);
    nEffect = m_pEffectMgr->CreateEffect(nReserve == kReserveActorMp ? "TX40_30004.eff" : "TX40_30000.eff", 0, -1,
                                         0.0f, 0, kEffectLayer);
    if (nEffect >= 0) m_pEntityMgr->AttachEffect(pTarget, nEffect, 0, 0, 0, 0);
  }
  // Starts the sweep of this reserve afresh, even if the last one is still running.
  m_anSweep[nReserve] = static_cast<unsigned>(m_nSweepDuration);
  // Only the character's reserves have a gauge number to report, 0 for HP and 1 for MP. A use by
  // the pet is covered by the plain update in OnReserveUse.
  if (bActor) FireUpdate(nReserve == kReserveActorHp ? 0 : 1);
}

void CHpMpContainer::StopEffects() {
  // Handles are set to -1 even without an effect module, so a later ShowUse won't stop a stale
  // one.
  for (int& nEffect : m_anUseEffects) {
    if (nEffect >= 0 && m_pEffectMgr != nullptr) m_pEffectMgr->Stop(nEffect);
    nEffect = -1;
  }
}

void CHpMpContainer::FireUpdate() {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIUpdate, "%s", "");
}

void CHpMpContainer::FireUpdate(int nWhich) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIUpdate, "%d", nWhich);
}

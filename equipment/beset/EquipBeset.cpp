/*
 * Takes a gem from its pick-up in the bag to the server's answer on setting it into an equipment.
 * The pick-up arms the tool and remembers the gem's bag cell; a drop on a bag equipment runs
 * TestPair, and FillDialog then puts both into the dialog cells and turns inlay mode on. Refresh
 * reports the pair's state to the UI, and Inlay sends the request, with m_bSent holding back a
 * second one until the answer. Other tools use the dialog cells too, so their owner is checked
 * before they are taken. The gem is kept as a bag index and looked up afresh each time.
 */
#include "equipment/beset/EquipBeset.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/CharmSearch.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/GemRecords.h"
#include "equipment/common/ItemReaders.h"
#include <cstring>

#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace bs = equip::beset;

constexpr int kItemTypeEquip = 2;
constexpr int kContainerWorn = 3;
constexpr int kTimeLocked = 1;
constexpr int kCharmSubType = 110;
constexpr int kSeriesDivisor = 100;  // gems of one series share their id / 100
constexpr int kMaxPart = 18;

// The gem's record lists the part numbers it fits in its 19 part bytes
// (a value above the last part is an empty entry); bytes the record does
// not have list nothing.
bool GemFitsPart(const CByteReader& gem, int nPart) {
  for (int i = 0; i < gem_record::kFitCount; ++i) {
    const std::size_t nAt = gem_record::kFits + static_cast<std::size_t>(i);
    if (gem.Has(nAt, 1) && gem.U8(nAt) == nPart) return true;
  }
  return false;
}
constexpr int kDragSlack = 5;        // pixels the cursor may move before the tool cursor is set again

constexpr int kUIOpen = 64;
constexpr int kUIUpdate = 65;

constexpr int kRemindWorn = 20148;
constexpr int kRemindTimeLocked = 20158;
constexpr int kRemindNotEquipComposing = 20155;
constexpr int kRemindNotEquip = 20031;
constexpr int kRemindPartRefused = 20128;
constexpr int kRemindNoSockets = 20129;
constexpr int kRemindSocketsFull = 20147;
constexpr int kRemindSuccess = 20035;
constexpr int kTextStyleExpired = 53000;

const char* HintCannotInlay() { return MV_TEXT("当前状态下无法进行宝石镶嵌"); }
const char* HintSameSeries() { return MV_TEXT("该装备已镶嵌同系列的宝石"); }
const char* HintNoGem() { return MV_TEXT("请先选择要镶嵌的宝石"); }

bool IsBound(IItemInstance* pItem) { return ItemData(pItem).U8(::item_data::kBound) != 0; }

// The {container, cell} an item event points at; false for none.
bool ReadCellPos(EventParam pPos, int* pContainer, int* pIndex) {
  // The event parameter is the address of two 32-bit integers, container first; 0 means no cell
  // and leaves the outputs untouched.
  if (pPos == 0) return false;
  std::int32_t pos[2];
  // Copying the bytes puts no demand on the alignment of the address.
  std::memcpy(pos, reinterpret_cast<const void*>(pPos), sizeof pos);
  *pContainer = pos[0];
  *pIndex = pos[1];
  return true;
}
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipBeset)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipBeset::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipBeset::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipBeset::OnEquipReply)
  MV_EVENT(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, &CEquipBeset::OnMouseMoved)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipBeset::OnBagChanged)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CEquipBeset::OnPickedUp)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CEquipBeset::OnDropped)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CEquipBeset::OnUseEnded)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipBeset, CreateEquipBeset)

CEquipBeset::CEquipBeset() = default;
CEquipBeset::~CEquipBeset() = default;

int CEquipBeset::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  // Must come first: the lines below pass on the pointers it finds.
  m_host.Find(pKernel);
  m_state.SetActorMgr(m_host.pActors);
  m_cells.SetItemwise(m_host.pItemwise);
  if (m_host.pUI != nullptr) RegisterUI();
  return 0;
}

int CEquipBeset::OnRelease(stEvent*) {
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  // Also forgets the gem and leaves the interaction state, whether or not inlay mode was on.
  SetInlayMode(false);
  return 0;
}

const char* CEquipBeset::CursorName() const { return MV_TEXT("BesetCursor"); }

// ---- starting, the mode and the gem

int CEquipBeset::StartBeset() {
  // Card composing is the one tool named in this check. Returns 0 when refused and 1 once the tool
  // has started with empty cells and no gem.
  const EquipTool asked[] = {EquipTool::CardCompose};
  if (RefuseWhenBusy(GetOwner(), EquipTool::Beset, asked, 1, m_host.pHint, HintCannotInlay())) return 0;
  // Without an actor the tool starts without its state.
  if (m_state.Enter(kState) == CInteractionState::Result::Refused) {
    m_host.Hint(HintCannotInlay());
    return 0;
  }
  m_cells.Clear();
  ForgetGem();
  return 1;
}

void CEquipBeset::SetInlayMode(bool bOn) {
  // Turning the mode on is refused silently while another tool owns the cells; if it is on
  // already, the owner is not asked again.
  if (bOn && !m_bInlayMode && FindDialogCellsOwner(GetOwner(), EquipTool::Beset) != nullptr) return;
  // The cells are cleared only while they are this tool's.
  if (bOn || m_bInlayMode) m_cells.Clear();
  m_bInlayMode = bOn;
  // The rest belongs to turning the mode off. It also runs when the mode was off already; only the
  // clearing of the cells is skipped then.
  if (bOn) return;
  ForgetGem();
  m_pending.Reset();
  // An answer may still arrive after this; OnEquipReply reports it and stops at its test of inlay
  // mode.
  m_bSent = false;
  m_state.Leave();
}

void CEquipBeset::ForgetGem() { m_nGemIndex = -1; }

// Gives null when no gem is remembered or when the remembered bag cell no longer holds one, so
// callers must test the result each time.
IItemInstance* CEquipBeset::PickedGem() const {
  IItemInstance* pGem =
      m_host.pItemwise != nullptr && m_nGemIndex >= 0 ? m_host.pItemwise->GetContainerItem(equip::kContainerBag, m_nGemIndex) : nullptr;
  return IsGem(pGem) ? pGem : nullptr;
}

// Outside inlay mode the cells may show another tool's items, so null is returned without looking
// at them.
IItemInstance* CEquipBeset::DialogEquip() const {
  IItemInstance* pItem = m_bInlayMode ? m_cells.RefTarget(kEquipCell) : nullptr;
  return pItem != nullptr && pItem->GetKind() == kItemTypeEquip ? pItem : nullptr;
}

IItemInstance* CEquipBeset::DialogGem() const {
  IItemInstance* pItem = m_bInlayMode ? m_cells.RefTarget(kGemCell) : nullptr;
  return IsGem(pItem) ? pItem : nullptr;
}

int CEquipBeset::OnPickedUp(stEvent* pEvent) {
  // A pick-up while the tool is armed only cancels it; the item is not examined.
  if (m_bArmed) {
    Disarm();
    return 0;
  }
  int nContainer = 0, nIndex = 0;
  if (!ReadCellPos(pEvent->nParam2, &nContainer, &nIndex) || m_bInlayMode || m_host.pItemwise == nullptr) return 0;
  // Nor while another tool shows its items in the dialog cells (composing first of all).
  if (FindDialogCellsOwner(GetOwner(), EquipTool::Beset) != nullptr) return 0;
  if (nContainer != equip::kContainerBag) return 0;
  IItemInstance* pItem = m_host.pItemwise->GetContainerItem(equip::kContainerBag, nIndex);
  if (!IsGem(pItem) || IsWholeStackTaken(pItem)) return 0;
  m_bArmed = true;
  m_nGemIndex = nIndex;
  // OnMouseMoved measures the cursor's way from this point.
  m_dragOrigin.TakeAtPickUp();
  if (m_host.pUI != nullptr) m_host.pUI->SetCursor(CursorName());
  return 1;
}

int CEquipBeset::OnUseEnded(stEvent*) {
  Disarm();
  return 0;
}

int CEquipBeset::OnMouseMoved(stEvent* pEvent) {
  // Reported before the armed test, so the tracker also follows the cursor between drags.
  m_dragOrigin.Seen(pEvent->nParam2);
  if (!m_bArmed || !m_dragOrigin.MovedBeyond(kDragSlack)) return 0;
  if (m_host.pUI != nullptr) m_host.pUI->SetCursor(CursorName());
  return 1;
}

// ---- the drop and its checks

int CEquipBeset::OnDropped(stEvent* pEvent) {
  // Unless a gem is armed and still in its cell, the event is left to others. From here on the
  // drop counts as handled, even if the pair is refused.
  if (!m_bArmed || PickedGem() == nullptr) return 0;
  Disarm();
  if (m_host.pUI != nullptr) m_host.pUI->ResetCursor();
  int nContainer = 0, nIndex = 0;
  if (!ReadCellPos(pEvent->nParam4, &nContainer, &nIndex)) return 1;
  // A gem cannot go into worn equipment: the player gets a reminder, and only bag cells reach
  // TestPair.
  if (nContainer == kContainerWorn) {
    m_host.Remind(kRemindWorn);
  } else if (nContainer == equip::kContainerBag && TestPair(nIndex, false)) {
    FillDialog(nIndex);
  }
  return 1;
}

CEquipBeset::stSockets CEquipBeset::ReadSockets(IItemInstance* pEquip) {
  stSockets sockets;
  const CByteReader block = EquipBlock(pEquip);
  // The count comes from the item's data, so it is limited to the room for socket records before
  // it bounds the loop.
  sockets.nCount = CByteReader::ClampCount(block.I8(::equip_data::kFilledSockets), ::equip_data::kSocketRoom);
  for (int i = 0; i < sockets.nCount; ++i) {
    const std::size_t nAt = ::equip_data::kSocketRecords + ::equip_data::kSocketSize * static_cast<std::size_t>(i);
    const int nGemId = block.I32(nAt + socket_record::kGemId);
    sockets.gemIds[i] = nGemId;
    if (i == 0) sockets.nFirstGemId = nGemId;
    // A gem id of 0 marks a free socket. The result is the index stored in the record, not the
    // loop counter: with gem ids 5101, 0, 0 and stored indexes 1, 2, 3, nFirstFree becomes 2 and
    // nFirstGemId 5101. Without a free socket nFirstFree stays negative, which callers test.
    if (nGemId == 0 && sockets.nFirstFree < 0) sockets.nFirstFree = block.U8(nAt + socket_record::kIndex);
  }
  return sockets;
}

// The first check that fails decides the message, so their order is what the player notices.
// bConfirmed skips only the question about equipment that cannot be repaired; the other checks run
// again.
bool CEquipBeset::TestPair(int nEquipIndex, bool bConfirmed) {
  IItemInstance* pGem = PickedGem();
  IItemInstance* pEquip = m_host.pItemwise != nullptr ? m_host.pItemwise->GetContainerItem(equip::kContainerBag, nEquipIndex) : nullptr;
  if (pGem == nullptr || pEquip == nullptr) return false;
  auto remind = [this](int nRemind) {
    m_host.Remind(nRemind);
    return false;
  };
  if (m_host.pItemwise->GetTimeLockState(pEquip) == kTimeLocked || m_host.pItemwise->GetTimeLockState(pGem) == kTimeLocked) {
    return remind(kRemindTimeLocked);
  }
  if (m_host.pItemwise->IsItemExpired(pEquip, false) || m_host.pItemwise->IsItemExpired(pGem, false)) {
    if (m_host.pRemind != nullptr) m_host.pRemind->ShowText(0, kTextStyleExpired, "%s", "物品已经过期，不能进行宝石镶嵌");
    return false;
  }
  if (pEquip->GetKind() != kItemTypeEquip) {
    // The same refusal has its own reminder while card composing is busy.
    return remind(IsToolBusy(GetOwner(), EquipTool::CardCompose) ? kRemindNotEquipComposing : kRemindNotEquip);
  }
  const CByteReader record = ItemRecord(pEquip);
  const stSockets sockets = ReadSockets(pEquip);
  if (sockets.nFirstFree < 0) {
    // "No sockets" is said only when a record exists and denies them; with no record the sockets
    // count as full.
    return remind(record.Size() != 0 && record.U8(equip_record::kHasSockets) == 0 ? kRemindNoSockets
                                                                                 : kRemindSocketsFull);
  }
  for (int i = 0; i < sockets.nCount; ++i) {
    // Ids 5101 and 5109 both give 51 and are one series, while 5201 gives 52 and may join them.
    // Empty sockets are skipped.
    if (sockets.gemIds[i] != 0 && sockets.gemIds[i] / kSeriesDivisor == pGem->GetId() / kSeriesDivisor) {
      m_host.Hint(HintSameSeries());
      return false;
    }
  }
  const int nPart = record.I8(equip_record::kWearPos);
  // The range test comes before GemFitsPart because a value above the last part stands for an
  // empty entry in the gem's list and must not count as a match.
  if (nPart < 0 || nPart > kMaxPart || !GemFitsPart(ItemRecord(pGem), nPart)) return remind(kRemindPartRefused);
  if (record.U8(equip_record::kRepairable) == 0 && !bConfirmed) {
    // The equipment's cell is kept while the box is open, and the test fails for now, so OnDropped
    // does not fill the dialog.
    m_pending.Set(equip::kContainerBag, nEquipIndex);
    ShowConfirmBox(m_host.pUI, "此装备为不可修理装备，要进行精炼请确认。", "Message", 4, equip::kBoxBeset);
    return false;
  }
  return true;
}

void CEquipBeset::FillDialog(int nEquipIndex) {
  // The dialog cells may have been taken by another tool since the pick-up.
  if (!m_bInlayMode && FindDialogCellsOwner(GetOwner(), EquipTool::Beset) != nullptr) return;
  // Read before Disarm, and used below to fill the gem cell.
  const int nGemIndex = m_nGemIndex;
  Disarm();
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, MV_TEXT("%d"), 1);
  // Must be set before Refresh, since DialogEquip and DialogGem return null outside inlay mode.
  m_bInlayMode = true;
  m_cells.Remove(kEquipCell);
  m_cells.Remove(kGemCell);
  m_cells.PlaceBagRef(kEquipCell, nEquipIndex);
  m_cells.PlaceBagRef(kGemCell, nGemIndex);
  Refresh();
}

int CEquipBeset::OnBagChanged(stEvent*) {
  if (m_bInlayMode) Refresh();
  return 0;
}

// Three gem levels share a charm group, so level 5 gives 2. Levels outside 1 to 9 give 0.
int CEquipBeset::CharmGroup(int nGemLevel) {
  if (nGemLevel >= 1 && nGemLevel <= 3) return 1;
  if (nGemLevel >= 4 && nGemLevel <= 6) return 2;
  if (nGemLevel >= 7 && nGemLevel <= 9) return 3;
  return 0;
}

void CEquipBeset::Refresh() {
  IItemInstance* pEquip = DialogEquip();
  IItemInstance* pGem = DialogGem();
  // With either item gone nothing is sent, and the UI keeps the values it was last given.
  if (m_host.pUI == nullptr || pEquip == nullptr || pGem == nullptr) return;
  const stSockets sockets = ReadSockets(pEquip);
  bool bNewGem = true;
  // Compares whole ids, not series as TestPair does: it becomes false only if this very gem is
  // already set.
  for (int i = 0; i < sockets.nCount; ++i) bNewGem = bNewGem && sockets.gemIds[i] != pGem->GetId();
  // The same search as in Inlay, so the UI announces a charm by the rule the request follows.
  const bool bCharm = FindCharmCell(m_host.pItemwise, kCharmSubType, CharmGroup(GemLevel(pGem)), CharmChoice::BoundFirst) >= 0;
  // True only for an unbound equipment with a bound gem; an equipment already bound has nothing to
  // warn about.
  const bool bWillBind = !IsBound(pEquip) && IsBound(pGem);
  m_host.pUI->FireUIEvent(kUIUpdate, MV_TEXT("%d, %d, %d"), bNewGem ? 1 : 0, bCharm ? 1 : 0, bWillBind ? 1 : 0);
}

// ---- the inlay

void CEquipBeset::Inlay(bool bUseCharm, bool bAlternative) {
  if (PickedGem() == nullptr) {
    m_host.Hint(HintNoGem());
    return;
  }
  IItemInstance* pEquip = DialogEquip();
  IItemInstance* pGem = DialogGem();
  // While a request is unanswered a further one is dropped without a message.
  if (pEquip == nullptr || pGem == nullptr || m_bSent) return;
  // A record that names no free socket is no request.
  const CByteReader record = ItemRecord(pEquip);
  const stSockets sockets = ReadSockets(pEquip);
  if (record.Size() != 0 && sockets.nFirstFree < 0) {
    m_host.Remind(kRemindNoSockets);
    return;
  }
  const int nCharmCell = FindCharmCell(m_host.pItemwise, kCharmSubType, CharmGroup(GemLevel(pGem)), CharmChoice::BoundFirst);
  // A charm is used only if the player asked for it and the bag holds one.
  const bool bCharm = bUseCharm && nCharmCell >= 0;
  CEquipOpReq req(equip::EQUIP_OP_BESET);
  req.Pos(bs::kAtEquip, m_cells.RefBagPos(kEquipCell)).Pos(bs::kAtGem, m_cells.RefBagPos(kGemCell));
  if (bCharm) req.Pos(bs::kAtCharm, MakeItemPos(m_host.pItemwise->MapItemKind(equip::kContainerBag), nCharmCell, 1));
  // Without an item record kNoRecordSocket takes the place of a socket index.
  req.U8(bs::kAtSocket, record.Size() != 0 ? sockets.nFirstFree : bs::kNoRecordSocket);
  // Becomes 1 only when the bag has no matching charm and the alternative was chosen. With a charm
  // in the bag that the player declined it stays 0.
  req.U8(bs::kAtNoCharm, !bCharm && nCharmCell < 0 && bAlternative ? 1 : 0);
  // Set only after a successful send, because a request that never left gets no answer to clear
  // it.
  if (m_routes.Send(req) >= 0) m_bSent = true;
}

int CEquipBeset::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp != equip::EQUIP_OP_BESET) return 0;
  // Cleared before the error test, so the player can try again after a refusal.
  m_bSent = false;
  if (ShowReplyError(m_host.pRemind, reply)) return 1;
  m_host.Remind(kRemindSuccess);
  if (!m_bInlayMode) return 1;
  ForgetGem();
  // Refresh needs both cells filled, so it has to run before the gem is removed; afterwards it
  // would return without telling the UI anything.
  Refresh();
  m_cells.Remove(kGemCell);
  return 1;
}

// Acts on a filled cell in inlay mode. The equipment cell empties the whole dialog; the gem cell
// swaps the shown gem for the one in the equipment's first socket.
void CEquipBeset::ShowSocket(int nCell) {
  if (m_host.pUI != nullptr) m_host.pUI->ResetCursor();
  if (!m_bInlayMode || !m_cells.Holds(nCell)) return;
  if (nCell == kEquipCell) {
    m_cells.Clear();
    ForgetGem();
    Refresh();
    return;
  }
  IItemInstance* pGem = m_cells.Item(kGemCell);
  const stSockets sockets = ReadSockets(DialogEquip());
  // If the first socket's gem is already shown, nothing is replaced.
  if (pGem != nullptr && pGem->GetId() != sockets.nFirstGemId) {
    m_cells.Remove(kGemCell);
    ForgetGem();
    // An id of 0 means the first socket is empty, and the gem cell then stays empty as well.
    if (sockets.nFirstGemId != 0 && m_host.pItemwise != nullptr) {
      m_cells.Place(kGemCell, m_host.pItemwise->CreateItem(kItemKindGem, sockets.nFirstGemId));
    }
  }
  Refresh();
}

/*
 * Runs two dialogs that work on a blank chosen from the bag, and a separate drag that applies a
 * blank or stone to an equipment. Open enters the interaction state and fixes the dialog kind.
 * PutBlank then vets the item, PlaceXianliBlank records its position, and ReadXianliData takes
 * over its figures and fires the update event. Requests name items by position and count as
 * waiting until OnEquipReply sees the answer. The drag is taken up only while both dialogs are
 * closed, runs from OnDragStart through OnDrop to OnDragEnd, and shares the reply handler with the
 * dialogs.
 */
#include "equipment/xianli/EquipXianli.h"

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ToolCells.h"
#include "equipment/common/ToolDialog.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;
namespace xl = equip::xianli;
namespace rows = xianli_rows;

constexpr int kItemTypeEquip = 2;
constexpr int kWornContainer = 3;
constexpr int kStateAsked = 38, kStateEntered = 59;
// From this level on SendXianliRequest sends nothing: a blank at 19 can still be sent, one at 20
// cannot.
constexpr int kFullStack = 20;

constexpr int kUIOpenWash = 649, kUIUpdateWash = 650, kUIOpenStack = 651, kUIUpdateStack = 652;

// Request types of the dialogs: 0 the wash, 1 to 3 the stacking kinds.
constexpr int kTypeWash = 0, kTypeStack = 1, kTypeFree = 2, kTypeThird = 3;

// A missing material names the material in its reminder.
struct stMaterialRemind {
  int nMaterial;
  int nRemind;
};
constexpr stMaterialRemind kWashReminds[] = {{20747821, 25094}, {20747822, 25095}, {20747823, 25096}};
constexpr stMaterialRemind kStackReminds[] = {{20747818, 25093}, {20747819, 25092}, {20747820, 25093}};
constexpr int kRemindThirdMaterial = 25097;
constexpr int kRemindFullThird = 25099, kRemindFullStack = 25109;
constexpr int kRemindNotWashable = 25091, kRemindNotStackable = 25098;
// The drag refusals: a blank onto an equipment it does not fit, by blank.
constexpr stMaterialRemind kBlankReminds[] = {{14940398, 25105}, {15340198, 25103}, {15440298, 25104}};
constexpr int kRemindStoneNotEquip = 25108, kRemindStoneOnBlank = 25106, kRemindStoneNoEntries = 25107;
constexpr const char* kReportSource = "EquipXianli";
constexpr int kReportModulesLine = 622, kReportSafeLockLine = 640;

// A linear search that gives 0 for an id not in the table, which ShowRemind takes as nothing to
// show. In kWashReminds, 20747822 gives 25095. The array reference lets N be deduced, so a table
// can grow without a change here.
template <std::size_t N>
int RemindOf(const stMaterialRemind (&table)[N], int nId) {
  for (const stMaterialRemind& row : table) {
    if (row.nMaterial == nId) return row.nRemind;
  }
  return 0;
}

// {int container, int index} of a drag or drop position.
bool ReadCellPosition(EventParam nParam, int* pContainer, int* pIndex) {
  // The event parameter carries an address, and 0 means no position came with it. The outputs are
  // then left as they were, so callers must test the result before using them. The two ints {121,
  // 1} read as container 121 from offset 0 and index 1 from offset 4.
  if (nParam == 0) return false;
  const CByteReader pos(reinterpret_cast<const void*>(nParam), 8);
  *pContainer = pos.I32(0);
  *pIndex = pos.I32(4);
  return true;
}

// Counts entries, not their values: an entry whose value is 0 still makes this true, unlike the
// wash test in PutBlank.
bool HasXianliEntries(IItemInstance* pItem) {
  stXianliEntry entries[kXianliEntrySlots];
  return ReadXianliEntries(EquipBlock(pItem), entries, kXianliEntrySlots) > 0;
}
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipXianli)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipXianli::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipXianli::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipXianli::OnEquipReply)
  MV_EVENT(2700, equip::MSG_ITEM, &CEquipXianli::OnItemMessage)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CEquipXianli::OnDragStart)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CEquipXianli::OnDragEnd)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CEquipXianli::OnDrop)
  MV_EVENT(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, &CEquipXianli::OnMouseMove)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipXianli::OnNpcFunction)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipXianli, CreateEquipXianli)

int CEquipXianli::OnInit(stEvent*) {
  m_host = FindDialogHostModules(GetKernel(), kReportSource, kReportModulesLine, kReportSafeLockLine);
  m_state.SetActorMgr(m_host.pActorMgr);
  m_drag.SetUI(m_host.pGameUI);
  // RegisterUI uses the UI pointer without a test of its own, so this check has to stay in front
  // of it.
  if (m_host.pGameUI != nullptr) RegisterUI();
  // Without a loader both tables stay null. DescRow and AttrRow then give empty readers, so the
  // dialog requests stop in CheckXianliMaterial.
  if (m_host.pRecordLoader != nullptr) {
    m_pAttrTable = m_host.pRecordLoader->LoadTable(rows::kAttrFile);
    m_pDescTable = m_host.pRecordLoader->LoadTable(rows::kDescFile);
  }
  return 0;
}

int CEquipXianli::OnRelease(stEvent*) {
  // Takes back what RegisterUI registered, which works because both sides use the same module id.
  if (m_host.pGameUI != nullptr) m_host.pGameUI->UnregisterAll(GetId());
  m_state.Leave();
  m_nDlgKind = kKindClosed;
  m_drag.SetUI(nullptr);
  m_drag.Disarm();
  return 0;
}

// The answer is 1 for either dialog function even when Open refuses to open it; other functions
// get 0.
int CEquipXianli::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 == xl::kNpcWash) {
    Open(kKindWash);
  } else if (pEvent->nParam2 == xl::kNpcStack) {
    Open(kKindStack);
  } else {
    return 0;
  }
  return 1;
}

void CEquipXianli::Open(int nKind) {
  // The state must be entered before anything of the dialog changes: on a refusal only the hint is
  // shown, and a blank already placed stays untouched. Close is the counterpart that leaves the
  // state.
  if (!EnterDialogState(m_state, m_host.pActorMgr, kStateAsked, kStateEntered)) {
    if (m_host.pHintSystem != nullptr) {
      m_host.pHintSystem->ShowHint(nKind == kKindWash ? "当前状态无法执行仙力洗胚操作！" : "当前状态无法执行仙力叠加操作！");
    }
    return;
  }
  // Clears the whole container and not just one cell, because m_nDlgKind still holds the previous
  // kind here and DialogCell() would name that kind's cell.
  if (IItemContainer* pDialog = Dialog()) pDialog->Clear();
  // The container is empty now: no blank is shown any more.
  ClearXianliBlank();
  if (m_host.pGameUI == nullptr) return;
  // Set before the event is fired, so that a script asking back during the event already gets the
  // answers for the new kind.
  m_nDlgKind = nKind;
  m_host.pGameUI->FireUIEvent(nKind == kKindWash ? kUIOpenWash : kUIOpenStack, "%d", 1);
}

void CEquipXianli::Close() {
  // Must run before the kind is reset. DialogCell() depends on the kind, so with the kind already
  // closed it would name cell 0 and the stack dialog's reference in cell 1 would remain.
  ClearXianliBlank();
  m_nDlgKind = kKindClosed;
  m_state.Leave();
}

IItemContainer* CEquipXianli::Dialog() const {
  IItemSystem* pItems = m_host.pItemwise != nullptr ? m_host.pItemwise->GetItemSystem() : nullptr;
  return pItems != nullptr ? pItems->GetContainer(kDialog, 0) : nullptr;
}

// The blank is remembered as a position and looked up anew on each call, so no item pointer is
// kept across bag changes. The result can be null at any time, also when the position is set but
// the cell has become empty.
IItemInstance* CEquipXianli::BlankItem() const {
  if (m_host.pItemwise == nullptr || m_nEquipContainer == -1 || m_nEquipIndex == -1) return nullptr;
  return m_host.pItemwise->GetContainerItem(m_nEquipContainer, m_nEquipIndex);
}

// The result tells whether the input was dealt with, not whether the blank was placed: a refusal
// with a reminder gives 1 as well. A click passes bDrop as false and its two target arguments are
// ignored.
int CEquipXianli::PutBlank(int nContainer, int nIndex, bool bDrop, int nTarget, int nTargetIndex) {
  IItemSystem* pItems = m_host.pItemwise != nullptr ? m_host.pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pSource = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr;
  IItemInstance* pItem = pSource != nullptr ? pSource->GetItem(nIndex) : nullptr;
  if (pItem == nullptr || !IsXianliBlank(pItem->GetId())) return 0;
  if (bDrop ? pItem->GetView() == nullptr : Dialog() == nullptr) return 0;
  if (nContainer != equip::kContainerBag) return 0;
  // Either dialog cell is accepted as a target, whichever dialog is open. The cell actually filled
  // is chosen later by DialogCell(), so a drop on cell 0 of the stack dialog still lands in cell
  // 1.
  if (bDrop && (nTarget != kDialog || (nTargetIndex != 0 && nTargetIndex != 1))) {
    // A blank dropped onto the worn equipment is taken and goes nowhere.
    return nTarget == kWornContainer ? 1 : 0;
  }
  stXianliEntry entries[kXianliEntrySlots];
  const int nEntries = ReadXianliEntries(EquipBlock(pItem), entries, kXianliEntrySlots);
  // The two kinds ask for opposite things. Stacking needs at least one entry, while the wash
  // refuses a blank as soon as one entry has a value other than 0. Entries {0, 0} pass the wash
  // test, {0, 5} do not.
  if (m_nDlgKind == kKindStack) {
    if (nEntries == 0) {
      ShowRemind(kRemindNotStackable);
      return 1;
    }
  } else {
    for (int i = 0; i < nEntries; ++i) {
      if (entries[i].nValue != 0) {
        ShowRemind(kRemindNotWashable);
        return 1;
      }
    }
  }
  // A blank shown already stays where it is.
  if (!IsWholeStackTaken(pItem)) PlaceXianliBlank(nContainer, nIndex);
  return 1;
}

void CEquipXianli::PlaceXianliBlank(int nContainer, int nIndex) {
  if (nContainer == -1 || nIndex == -1) return;
  // The position has to be stored before BlankItem() is called, since that call looks the item up
  // through these two fields.
  m_nEquipContainer = nContainer;
  m_nEquipIndex = nIndex;
  // The waiting marks belong to the blank before this one; if kept, they would hold back the first
  // request for the new blank.
  m_nWaitingSubs = 0;
  IItemInstance* pItem = BlankItem();
  IItemContainer* pDialog = Dialog();
  if (pItem == nullptr || !IsXianliBlank(pItem->GetId()) || pDialog == nullptr) return;
  PlaceCellReference(pDialog, DialogCell(), m_host.pItemwise, nContainer, nIndex);
  // A blank without a description has no materials to check.
  m_descRow = DescRow(pItem->GetId());
  // Comes after the description row is set because it fires the update event: a script that
  // answers by asking for the material count then gets the new blank's material.
  ReadXianliData(pItem);
}

void CEquipXianli::ReadXianliData(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetView() == nullptr) return;
  const CByteReader block = EquipBlock(pItem);
  // An unreadable blank keeps the figures read earlier and fires no event, so the display is not
  // reset by a passing gap in the item data.
  if (block.Size() == 0) return;
  m_nStackLevel = block.U16(upgrade_block::kXianliLevel);
  m_nProgress = block.U16(upgrade_block::kXianliProgress);
  // Every slot is emptied first, so that slots beyond the new count do not hold entries of an
  // earlier read.
  for (stXianliEntry& entry : m_entries) entry = {};
  m_nEntryCount = ReadXianliEntries(block, m_entries, kXianliEntrySlots);
  if (m_host.pGameUI != nullptr) {
    m_host.pGameUI->FireUIEvent(m_nDlgKind == kKindStack ? kUIUpdateStack : kUIUpdateWash, "%d", m_nEntryCount);
  }
}

void CEquipXianli::ClearXianliBlank() {
  IItemContainer* pDialog = Dialog();
  if (pDialog != nullptr && pDialog->GetItem(DialogCell()) != nullptr) pDialog->RemoveItem(DialogCell());
  // Nothing of the blank that was shown is kept for the next.
  m_nEquipContainer = -1;
  m_nEquipIndex = -1;
  m_descRow = {};
  for (stXianliEntry& entry : m_entries) entry = {};
  m_nEntryCount = 0;
  m_nProgress = 0;
  m_nStackLevel = 0;
  m_nWaitingSubs = 0;
}

// Gives the first row with this id, or an empty reader, which callers recognise by Size() being 0.
// Tables whose rows are shorter than kDescSize are refused as a whole, so the fixed column offsets
// used later stay inside the row.
CByteReader CEquipXianli::DescRow(int nBlankId) const {
  if (m_pDescTable == nullptr || m_pDescTable->GetRowSize() < static_cast<int>(rows::kDescSize)) return {};
  const std::size_t nRowSize = static_cast<std::size_t>(m_pDescTable->GetRowSize());
  for (int i = 0; i < m_pDescTable->GetCount(); ++i) {
    const CByteReader r(m_pDescTable->GetAt(i), nRowSize);
    if (r.Size() != 0 && r.I32(rows::kDescId) == nBlankId) return r;
  }
  return {};
}

// Works like DescRow on the attribute table; the scale callback in BuildXianliText depends on the
// empty reader for attributes without a row.
CByteReader CEquipXianli::AttrRow(int nAttr) const {
  if (m_pAttrTable == nullptr || m_pAttrTable->GetRowSize() < static_cast<int>(rows::kAttrSize)) return {};
  const std::size_t nRowSize = static_cast<std::size_t>(m_pAttrTable->GetRowSize());
  for (int i = 0; i < m_pAttrTable->GetCount(); ++i) {
    const CByteReader r(m_pAttrTable->GetAt(i), nRowSize);
    if (r.Size() != 0 && r.I32(rows::kAttrId) == nAttr) return r;
  }
  return {};
}

// The total starts at 0 and stays so without an item module, which callers see as no material
// held.
int CEquipXianli::CountBagItem(int nId) const {
  int nTotal = 0;
  if (m_host.pItemwise != nullptr) m_host.pItemwise->FindBagItems(nId, 0, nullptr, nullptr, &nTotal);
  return nTotal;
}

// Runs ahead of SendXianliRequest and asks for one piece of the material at least, not for an
// exact cost. Without a blank or its description row it refuses silently, and that holds for
// kTypeFree too, which skips only the material count.
bool CEquipXianli::CheckXianliMaterial(int nType) {
  if (m_host.pItemwise == nullptr || BlankItem() == nullptr || m_descRow.Size() == 0) return false;
  int nMaterial = 0, nRemind = 0;
  switch (nType) {
    case kTypeWash:
      nMaterial = m_descRow.I32(rows::kDescWashMaterial);
      nRemind = RemindOf(kWashReminds, nMaterial);
      break;
    case kTypeStack:
      nMaterial = m_descRow.I32(rows::kDescStackMaterial);
      nRemind = RemindOf(kStackReminds, nMaterial);
      break;
    case kTypeFree: return true;
    case kTypeThird:
      nMaterial = m_descRow.I32(rows::kDescMaterial3);
      nRemind = kRemindThirdMaterial;
      break;
    default: return false;
  }
  if (CountBagItem(nMaterial) > 0) return true;
  if (nRemind != 0) ShowRemind(nRemind);
  return false;
}

void CEquipXianli::SendXianliRequest(int nType) {
  if (m_host.pLoginMgr == nullptr || !IsXianliDlgOpen() || nType < kTypeWash || nType > kTypeThird) return;
  // A full blank stops all four types, but only two of them show a reminder; types 0 and 2 end
  // here silently.
  if (m_nStackLevel >= kFullStack) {
    if (nType == kTypeThird) ShowRemind(kRemindFullThird);
    if (nType == kTypeStack) ShowRemind(kRemindFullStack);
    return;
  }
  // A repeat of a sub-operation waits for the answer to the first; another
  // sub-operation goes out.
  const int nSub = xl::kSubWash + nType;
  if ((m_nWaitingSubs & (1u << nSub)) != 0 || m_nEquipContainer == -1 || m_nEquipIndex == -1) return;
  CEquipOpReq req(equip::EQUIP_OP_XIANLI);
  req.U8(xl::kAtSub, nSub)
      .U8(xl::kAtMark1, xl::kMark)
      .U8(xl::kAtContainer, m_nEquipContainer)
      .U8(xl::kAtIndex, m_nEquipIndex)
      .U8(xl::kAtMark2, xl::kMark);
  const int nRoute = nSub == xl::kSubWash ? equip::kXianliWashRouteKind : equip::FindEquipOp(equip::EQUIP_OP_XIANLI)->nRouteKind;
  // The mark is set only when the send succeeded; after a failed send no answer would come to
  // clear it, and the player could not try again.
  if (CEquipRoutes(this).SendHostEvent(req, nRoute) >= 0) m_nWaitingSubs |= 1u << nSub;
}

int CEquipXianli::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply) || reply.nOp != equip::EQUIP_OP_XIANLI) return 0;
  // An error is the player's to see whatever sub-operation it names.
  const bool bError = ShowReplyError(m_host.pRemindSystem, reply);
  const int nSub = reply.body.U8(xl::kReplyAtSub);
  // This range test also protects the shift below, because the number comes out of the reply.
  if (nSub < xl::kSubWash || nSub > xl::kSubStoneOnEquip) {
    // An error that names no sub-operation ends whatever waited.
    if (bError) {
      m_nWaitingSubs = 0;
      m_bDragSent = false;
    }
    return bError ? 1 : 0;
  }
  // Dialog answers clear just their own bit: with sub-operations 1 and 3 waiting the mask is 10,
  // and an answer to 1 leaves 8. The figures are then read again from the item, and not from the
  // reply. Without a blank ReadXianliData simply returns.
  if (nSub < xl::kSubBlankOnEquip) {
    m_nWaitingSubs &= ~(1u << nSub);
    ReadXianliData(BlankItem());
  } else {
    m_bDragSent = false;
    if (m_host.pItemwise != nullptr) m_host.pItemwise->PostRClickDrop();
  }
  // A success is left for the others to see too.
  return bError ? 1 : 0;
}

// Does not look at the message itself: while a dialog is open, each one leads to a fresh read and
// an update event. The 0 leaves it to other listeners.
int CEquipXianli::OnItemMessage(stEvent*) {
  if (IsXianliDlgOpen()) ReadXianliData(BlankItem());
  return 0;
}

int CEquipXianli::OnDragStart(stEvent* pEvent) {
  // A pick while a drag is armed ends that drag and does not start another.
  if (m_drag.IsArmed()) {
    m_drag.Disarm();
    return 0;
  }
  auto* pItem = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  int nContainer = 0, nIndex = 0;
  // With a dialog open the drag stays out of the way, as drops then belong to PutBlank. Only a
  // blank or a stone from the bag gets past the tests that follow.
  if (IsXianliDlgOpen() || pItem == nullptr || !ReadCellPosition(pEvent->nParam2, &nContainer, &nIndex)) return 0;
  if (IsWholeStackTaken(pItem) || nContainer != equip::kContainerBag) return 0;
  if (!IsXianliBlank(pItem->GetId()) && pItem->GetId() != kXianliStone) return 0;
  m_nMaterialContainer = equip::kContainerBag;
  m_nMaterialIndex = nIndex;
  m_bDragSent = false;
  m_drag.Arm(MV_TEXT("XianliDrag"));
  return 1;
}

int CEquipXianli::OnDragEnd(stEvent*) {
  m_drag.Disarm();
  m_bDragSent = false;
  return 0;
}

int CEquipXianli::OnMouseMove(stEvent* pEvent) { return m_drag.OnMouseMove(pEvent->nParam2) ? 1 : 0; }

int CEquipXianli::OnDrop(stEvent* pEvent) {
  if (!m_drag.IsArmed()) return 0;
  auto* pDragged = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  auto* pTarget = reinterpret_cast<IItemInstance*>(pEvent->nParam3);
  int nContainer = 0, nIndex = 0;
  if (pDragged == nullptr || pTarget == nullptr || !ReadCellPosition(pEvent->nParam4, &nContainer, &nIndex)) return 0;
  if (IsXianliBlank(pDragged->GetId())) {
    IEquipItem* pBlankView = EquipViewOf(pDragged);
    IEquipItem* pTargetView = EquipViewOf(pTarget);
    // A blank fits only an equipment of the same part that is not itself a blank. A missing view
    // on either side counts as no fit and leads to the reminder, which depends on the dragged
    // blank and not on the target.
    if (pBlankView != nullptr && pTargetView != nullptr && pBlankView->GetPart() == pTargetView->GetPart() &&
        !IsXianliBlank(pTarget->GetId())) {
      SendDragRequest(xl::kSubBlankOnEquip, pTarget, nContainer, nIndex);
    } else {
      ShowRemind(RemindOf(kBlankReminds, pDragged->GetId()));
    }
  } else if (pDragged->GetId() == kXianliStone) {
    // The first test that fails picks the reminder, so a target that is no equipment is reported
    // as such before its entries are looked at.
    if (pTarget->GetKind() != kItemTypeEquip) {
      ShowRemind(kRemindStoneNotEquip);
    } else if (IsXianliBlank(pTarget->GetId())) {
      ShowRemind(kRemindStoneOnBlank);
    } else if (!HasXianliEntries(pTarget)) {
      ShowRemind(kRemindStoneNoEntries);
    } else {
      SendDragRequest(xl::kSubStoneOnEquip, pTarget, nContainer, nIndex);
    }
  }
  return 0;
}

void CEquipXianli::SendDragRequest(int nSub, IItemInstance*, int nTargetContainer, int nTargetIndex) {
  // One drop of a drag goes out until its answer.
  if (m_bDragSent || m_nMaterialContainer == -1 || m_nMaterialIndex == -1) return;
  // The first container and index name the dragged item as OnDragStart stored it; the target's
  // position follows in fields of its own.
  CEquipOpReq req(equip::EQUIP_OP_XIANLI);
  req.U8(xl::kAtSub, nSub)
      .U8(xl::kAtMark1, xl::kMark)
      .U8(xl::kAtContainer, m_nMaterialContainer)
      .U8(xl::kAtIndex, m_nMaterialIndex)
      .U8(xl::kAtMark2, xl::kMark)
      .U8(xl::kDragAtMark, xl::kMark)
      .U8(xl::kDragAtTargetContainer, nTargetContainer)
      .U8(xl::kDragAtTargetIndex, nTargetIndex)
      .U8(xl::kDragAtTargetMark, xl::kMark);
  if (CEquipRoutes(this).Send(req) >= 0) m_bDragSent = true;
}

const char* CEquipXianli::BuildXianliText(const CByteReader& block) {
  stXianliTextSource source;
  IItemwise* pItemwise = m_host.pItemwise;
  source.attrName = [pItemwise](int nAttr) { return pItemwise != nullptr ? pItemwise->GetIdName(nAttr) : ""; };
  // For an attribute without a row both outputs stay untouched, so the values already in them
  // apply.
  source.attrScale = [this](int nAttr, long long* pMultiplier, long long* pDivisor) {
    const CByteReader r = AttrRow(nAttr);
    if (r.Size() == 0) return;
    *pMultiplier = r.I32(rows::kAttrMultiplier);
    *pDivisor = r.I32(rows::kAttrDivisor);
  };
  source.szValueLabel = MV_TEXT("仙力");
  ::BuildXianliText(block, source, m_text);
  return m_text.CStr();
}

const char* CEquipXianli::PeiziInfo(int nContainer, int nIndex) {
  // Emptied first so that an early return gives no text instead of the text of the item shown
  // before. The returned pointer leads into m_text, and the next call overwrites what it shows.
  m_text.Clear();
  IItemInstance* pItem = m_host.pItemwise != nullptr ? m_host.pItemwise->GetContainerItem(nContainer, nIndex) : nullptr;
  IItemSystem* pItems = m_host.pItemwise != nullptr ? m_host.pItemwise->GetItemSystem() : nullptr;
  if (pItem == nullptr || IsXianliBlank(pItem->GetId()) || pItems == nullptr) return m_text.CStr();
  IItem* pView = pItems->GetContainerView(nContainer, 0, nIndex);
  IItemInstance* pViewed = pView != nullptr ? pView->GetItem() : nullptr;
  // The kind test must precede the cast to IEquipItem below, which does no check of its own.
  if (pViewed == nullptr || pViewed->GetKind() != kItemTypeEquip || !HasXianliEntries(pViewed)) return m_text.CStr();
  const char* kQualityPrefixes[] = {MV_TEXT("/C00"), MV_TEXT("/C02"), MV_TEXT("/C04"), MV_TEXT("/C06"), MV_TEXT("/C05")};
  const int nQuality = static_cast<IEquipItem*>(pView)->GetQuality();
  // A quality outside 0 to 4 falls back to the first prefix: 3 gives /C06, while 7 or -1 gives
  // /C00.
  m_text.Append(kQualityPrefixes[nQuality >= 0 && nQuality < 5 ? nQuality : 0]).Append(MV_TEXT("仙力属性\n"));
  return BuildXianliText(EquipBlock(pViewed));
}

void CEquipXianli::ShowRemind(int nRemind) {
  if (m_host.pRemindSystem != nullptr && nRemind != 0) m_host.pRemindSystem->ShowRemind(nRemind, 0);
}

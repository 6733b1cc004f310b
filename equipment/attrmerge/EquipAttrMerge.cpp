/*
 * Turns drops, clicks and server answers into changes of three dialog cells. A dropped equipment
 * passes FindTransferCell and PlaceEquip, which refuse it or place it and then update the button,
 * the preview and the scroll cost. A confirmed box reaches Confirm, which opens a choice when
 * scrolls are due and a reminder when none are; both ways end in SendMerge. The pair's table row
 * and its scroll count are worked out from the cells on each use, never stored. m_previewFor and
 * m_mergeFor remember the pair a request was sent for, so that an answer is applied only if the
 * cells still hold that pair.
 */
#include "equipment/attrmerge/EquipAttrMerge.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/ExchangeRules.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Effects.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace am = equip::attrmerge;
namespace tp = transfer_pair;

constexpr int kItemTypeEquip = 2;
constexpr int kLockFree = 0;
// ScrollCount stops charging at this grade, so a transfer that starts at grade 0 pays for the
// steps 0 to 1 and 1 to 2 at most.
constexpr int kTopGradeMax = 2;
constexpr std::size_t kScrollTextRoom = 260;
constexpr int kTextStyle = 53000;
constexpr const char* kEffectFile = "TX60_31103.eff";
constexpr int kEffectRepeat = -1, kEffectLayer = 80;

// UI events.
constexpr int kUIOpenDialog = 478;
constexpr int kUIEnableButton = 484;
constexpr int kUINeedCharm = 488;

constexpr int kRemindNotEquip = 54136;
constexpr int kRemindTimeLocked = 20158;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipAttrMerge)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipAttrMerge::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipAttrMerge::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipAttrMerge::OnNpcFunction)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_MOVED, &CEquipAttrMerge::OnItemMoved)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipAttrMerge::OnEquipReply)
  MV_EVENT(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, &CEquipAttrMerge::OnBoxAnswer)
  MV_EVENT(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, &CEquipAttrMerge::OnRemindAnswer)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED, &CEquipAttrMerge::OnChoiceConfirmed)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_PICKED, &CEquipAttrMerge::OnChoicePicked)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipAttrMerge, CreateEquipAttrMerge)

int CEquipAttrMerge::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = MV_FIND_MODULE(IGameUI, pKernel, keys::kGameUI);
  m_pItemwise = MV_FIND_MODULE(IItemwise, pKernel, keys::kItemwise);
  m_pItemSystem = MV_FIND_MODULE(IItemSystem, pKernel, keys::kItemSystem);
  m_pRemindSystem = MV_FIND_MODULE(IRemindSystem, pKernel, keys::kRemindSystem);
  m_pResourceMgr = MV_FIND_MODULE(IResourceMgr, pKernel, keys::kResourceMgr);
  m_pEffectMgr = MV_FIND_MODULE(IEffectMgr, pKernel, keys::kEffectMgr);
  m_pInfoSystem = MV_FIND_MODULE(IInfoSystem, pKernel, MV_KEY(kInfoSystem));
  m_cells.SetItemwise(m_pItemwise);
  m_effect.SetEffectMgr(m_pEffectMgr);
  // RegisterUI uses m_pGameUI without a test of its own, so it must not run without one.
  if (m_pGameUI != nullptr) RegisterUI();
  // The rule table is looked up once and kept for Grade; it stays null when there is no resource
  // manager. The pair table is fetched anew on each use instead.
  if (m_pResourceMgr != nullptr) m_pRuleTable = m_pResourceMgr->GetTable(exchange_tables::kRuleTable);
  return 0;
}

int CEquipAttrMerge::OnRelease(stEvent*) {
  // RegisterUI registers its callbacks and script functions under this module id, so one call
  // takes them all back.
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  m_effect.Stop();
  m_cells.ReleaseAll();
  return 0;
}

// Only asks the UI to open the dialog. m_bDlgOpen changes later, when the script calls lua_OpenUI,
// and until then drops are ignored.
int CEquipAttrMerge::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 == am::kNpcFunction && m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kUIOpenDialog, MV_TEXT("%d"), 1);
  }
  return 0;
}

int CEquipAttrMerge::OnItemMoved(stEvent* pEvent) {
  if (!m_bDlgOpen) return 0;
  const int nSource = static_cast<int>(pEvent->nParam1);
  const int nSourceIndex = static_cast<int>(pEvent->nParam2);
  const int nTarget = static_cast<int>(pEvent->nParam3);
  const int nTargetIndex = static_cast<int>(pEvent->nParam4);
  // A drop from the bag is reported as handled even when PlaceEquip refuses the item.
  if (nSource == equip::kElementBag && nTarget == kElementDialog) {
    PlaceEquip(nTargetIndex, nSourceIndex);
    return 1;
  }
  // The item was dragged out of the dialog. The index comes with the event, so it is checked
  // against the cells before one is released.
  if (nSource == kElementDialog && nSourceIndex >= 0 && nSourceIndex < kCellCount) {
    EmptyCell(nSourceIndex);
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIOpenDialog, MV_TEXT("'%s', '%s', '%s', '%s'"), "", "", "", "");
  }
  return 0;
}

// Refuses with a message, except for a drop on the preview cell, which returns -1 silently. Kind
// and time lock are tested before the table, so the player sees the first reason that applies.
int CEquipAttrMerge::FindTransferCell(int nWanted, IItemInstance* pItem) {
  if (nWanted != -1 && nWanted != kCellNew && nWanted != kCellOld) return -1;
  if (pItem->GetKind() != kItemTypeEquip) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNotEquip, 0);
    return -1;
  }
  if (m_pItemwise->GetTimeLockState(pItem) != kLockFree) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindTimeLocked, 0);
    return -1;
  }
  bool bOld = false, bNew = false;
  IRecordTable* pPairs = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(tp::kTable) : nullptr;
  // The columns are read at fixed offsets, so a table with rows shorter than tp::kSize counts as
  // having no pairs.
  if (pPairs != nullptr && pPairs->GetRowSize() >= static_cast<int>(tp::kSize)) {
    for (int i = 0; i < pPairs->GetCount(); ++i) {
      const CByteReader row(pPairs->GetAt(i), static_cast<std::size_t>(pPairs->GetRowSize()));
      // Both flags gather over the whole table: an id may be old in one row and new in another.
      bOld = bOld || row.I32(tp::kOld) == pItem->GetId();
      bNew = bNew || row.I32(tp::kNew) == pItem->GetId();
    }
  }
  // With nWanted -1, an id found only in the new column gets cell 0 and one found only in the old
  // column gets cell 1. A cell the player named is never swapped for the other; if the id is not
  // in that column, the item is refused.
  int nCell = -1;
  if (nWanted == kCellOld) {
    nCell = bOld ? kCellOld : -1;
  } else if (nWanted == kCellNew) {
    nCell = bNew ? kCellNew : -1;
  } else if (bOld && bNew) {
    // An id of both columns goes where there is room, the old side first.
    nCell = m_cells.Holds(kCellOld) && !m_cells.Holds(kCellNew) ? kCellNew : kCellOld;
  } else {
    nCell = bOld ? kCellOld : bNew ? kCellNew : -1;
  }
  if (nCell == -1) ShowStyledText("请放入正确的装备进行装备属性转移");
  return nCell;
}

void CEquipAttrMerge::PlaceEquip(int nWanted, int nBagIndex) {
  if (m_pItemwise == nullptr || m_pItemSystem == nullptr) return;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  if (pItem == nullptr) return;
  const int nCell = FindTransferCell(nWanted, pItem);
  // An equipment placed already (in either cell) stays where it is.
  if (nCell == -1 || IsWholeStackTaken(pItem)) return;
  // The old preview would no longer match the pair once a cell changes.
  m_cells.Release(kCellPreview);
  m_cells.PlaceBagRef(nCell, nBagIndex);
  // The pair can only be judged with both cells filled, so the item is placed first and taken out
  // again if it fails; the other cell keeps its equipment. Old grade 1 against new grade 2 is
  // refused, while 1 against 1 stays.
  if (BothPlaced()) {
    if (PairRow().Size() == 0) {
      m_cells.Release(nCell);
      ShowStyledText("请放入对应的装备进行属性转移");
    } else if (Grade(kCellOld) < Grade(kCellNew)) {
      m_cells.Release(nCell);
      ShowStyledText("新装备的品质要低于旧装备品质才可进行转移");
    }
  }
  // The order matters: with an incomplete pair UpdateMergeButton blanks the cost text, and with a
  // complete one UpdateScrollText then fills it in. After a refusal RequestPreview returns at
  // once.
  UpdateMergeButton();
  RequestPreview();
  UpdateScrollText();
}

void CEquipAttrMerge::EmptyCell(int nCell) {
  m_cells.Release(nCell);
  // The preview belongs to the pair: it goes with either of them.
  if (nCell != kCellPreview) m_cells.Release(kCellPreview);
  UpdateMergeButton();
}

// m_mergeFor is left alone, because the answer to a transfer in flight is still to come and clears
// it in OnMergeReply.
void CEquipAttrMerge::EmptyDialog() {
  m_cells.ReleaseAll();
  m_effect.DropPending();
}

// Both ids must stand in the same row; the first such row is returned. FindTransferCell looks at
// the columns separately, so two equipments can each be accepted for a cell and still form no pair
// here. Callers test Size() for 0.
CByteReader CEquipAttrMerge::PairRow() const {
  IRecordTable* pPairs = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(tp::kTable) : nullptr;
  IItemInstance* pOld = m_cells.Item(kCellOld);
  IItemInstance* pNew = m_cells.Item(kCellNew);
  if (pPairs == nullptr || pOld == nullptr || pNew == nullptr || pPairs->GetRowSize() < static_cast<int>(tp::kSize)) {
    return {};
  }
  for (int i = 0; i < pPairs->GetCount(); ++i) {
    const CByteReader row(pPairs->GetAt(i), static_cast<std::size_t>(pPairs->GetRowSize()));
    if (row.I32(tp::kOld) == pOld->GetId() && row.I32(tp::kNew) == pNew->GetId()) return row;
  }
  return {};
}

int CEquipAttrMerge::Grade(int nCell) const { return EquipGrade(m_cells.BagItem(nCell), m_pRuleTable); }

// Adds up the row's step costs from the new equipment's grade up to the old one's. With new grade
// 0, old grade 2 and steps of 3 and 5 scrolls the result is 8; with both at grade 1 the loop does
// not run and the transfer costs none.
int CEquipAttrMerge::ScrollCount() const {
  if (!BothPlaced()) return 0;
  const CByteReader row = PairRow();
  if (row.Size() == 0) return 0;
  int nTop = Grade(kCellOld);
  // An old equipment of grade 0 is charged up to the top grade the row gives.
  if (nTop == 0) nTop = row.U8(tp::kTopGrade);
  if (nTop > kTopGradeMax) nTop = kTopGradeMax;
  int nCount = 0;
  for (int g = Grade(kCellNew); g < nTop; ++g) nCount += row.U8(tp::kSteps + static_cast<std::size_t>(g));
  return nCount;
}

void CEquipAttrMerge::UpdateScrollText() {
  const int nCount = m_pItemwise != nullptr ? ScrollCount() : 0;
  CBoundedText text(kScrollTextRoom);
  if (nCount > 0) {
    const std::string strName(GbkWholePrefix(NullToEmpty(m_pItemwise->GetColoredItemName(tp::kScrollId))));
    text.AppendFormat("%s/C00×%d", strName.c_str(), nCount);
  }
  // The text lands between quotes in a script argument, so it is escaped first. With no cost an
  // empty text is sent, which replaces the former one.
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUINeedCharm, "'%s'", EscapeScriptText(text.Text()).c_str());
}

void CEquipAttrMerge::UpdateMergeButton() {
  if (m_pGameUI == nullptr) return;
  if (BothPlaced()) {
    m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), 1);
  } else {
    m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), 0);
    m_pGameUI->FireUIEvent(kUINeedCharm, "'%s'", "");
  }
}

CEquipAttrMerge::stPairFor CEquipAttrMerge::PlacedPair() const {
  stPairFor pair;
  if (!BothPlaced()) return pair;
  pair.bActive = true;
  pair.nOldIndex = m_cells.BagIndex(kCellOld);
  pair.nOldId = m_cells.Item(kCellOld)->GetId();
  pair.nNewIndex = m_cells.BagIndex(kCellNew);
  pair.nNewId = m_cells.Item(kCellNew)->GetId();
  return pair;
}

// Bag cell and id are both compared: the cell alone would match another equipment moved into it,
// the id alone a second piece of the same kind elsewhere. An inactive pair matches nothing, so a
// cleared m_mergeFor never blocks.
bool CEquipAttrMerge::IsPlacedPair(const stPairFor& pair) const {
  const stPairFor placed = PlacedPair();
  return pair.bActive && placed.bActive && pair.nOldIndex == placed.nOldIndex && pair.nOldId == placed.nOldId &&
         pair.nNewIndex == placed.nNewIndex && pair.nNewId == placed.nNewId;
}

void CEquipAttrMerge::RequestPreview() {
  if (!BothPlaced()) return;
  CEquipOpReq req(equip::EQUIP_OP_ATTR_MERGE_PREVIEW);
  req.Pos(am::kAtOld, m_cells.Position(kCellOld)).Pos(am::kAtNew, m_cells.Position(kCellNew));
  // The pair is noted only when the request went out; OnPreviewReply compares it with the cells.
  if (CEquipRoutes(this).Send(req) >= 0) m_previewFor = PlacedPair();
}

int CEquipAttrMerge::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_ATTR_MERGE) {
    OnMergeReply(reply);
    return 1;
  }
  if (reply.nOp != equip::EQUIP_OP_ATTR_MERGE_PREVIEW) return 0;
  // A preview is left for the others to see; its error is the player's.
  if (ShowReplyError(m_pRemindSystem, reply)) return 1;
  OnPreviewReply(reply);
  return 0;
}

void CEquipAttrMerge::OnMergeReply(const stEquipReply& reply) {
  // Must be worked out before the next line clears m_mergeFor, since an empty pair never matches.
  const bool bForPlaced = m_bDlgOpen && IsPlacedPair(m_mergeFor);
  // Cleared on failure too; otherwise Confirm and SendMerge would go on refusing this pair.
  m_mergeFor = {};
  // The error is shown even if the dialog was closed or the pair changed meanwhile. A success then
  // leaves the cells as they are.
  if (ShowReplyError(m_pRemindSystem, reply) || !bForPlaced) return;
  m_effect.Play(kEffectFile, kEffectRepeat, kEffectLayer);
  // The preview stays in its cell and shows the result until the next placing or emptying.
  m_cells.Release(kCellNew);
  m_cells.Release(kCellOld);
  UpdateMergeButton();
}

void CEquipAttrMerge::OnPreviewReply(const stEquipReply& reply) {
  // A preview of a pair the dialog no longer holds is not shown.
  if (!IsPlacedPair(m_previewFor) || m_pItemwise == nullptr ||
      !reply.body.Has(am::kReplyAtItemImage, item_data::kSize)) {
    return;
  }
  // The preview is an item of its own with the new equipment's id, filled from the reply's item
  // image. The length test above guarantees that SetData finds the whole image.
  IItemInstance* pPreview = m_pItemwise->CreateItem(kItemTypeEquip, m_cells.Item(kCellNew)->GetId());
  if (pPreview == nullptr) return;
  pPreview->SetData(reply.body.Data() + am::kReplyAtItemImage, static_cast<int>(item_data::kSize));
  m_cells.PlaceItem(kCellPreview, pPreview);
}

int CEquipAttrMerge::OnBoxAnswer(stEvent* pEvent) {
  if (pEvent->nParam1 != equip::kAnswerAttrMerge) return 0;
  Confirm();
  return 1;
}

// A pair whose transfer is still unanswered is not confirmed again. The choice comes back through
// OnChoicePicked and OnChoiceConfirmed, the reminder through OnRemindAnswer.
void CEquipAttrMerge::Confirm() {
  if (m_pRemindSystem == nullptr || !BothPlaced() || IsPlacedPair(m_mergeFor)) return;
  if (ScrollCount() > 0) {
    if (m_pInfoSystem == nullptr) return;
    m_pInfoSystem->ShowChoice("\\n\\n转移后，旧装备的属性将覆盖到新装备。\\n当新旧装备或转移材料是绑定的，转移后的装备将变成绑定。",
                              "优先使用/C20已绑定/C00的装备品质卷轴", "使用/C20未绑定/C00的装备品质卷轴", am::kPromptId);
    // Bound scrolls go first unless OnChoicePicked reports the other option.
    m_bBoundFirst = true;
  } else {
    m_pRemindSystem->ShowRemind(am::kRemindNoScroll, 0);
  }
}

int CEquipAttrMerge::OnRemindAnswer(stEvent* pEvent) {
  if (pEvent->nParam1 != am::kRemindNoScroll) return 0;
  if (pEvent->nParam2 == 1) SendMerge();
  return 1;
}

int CEquipAttrMerge::OnChoiceConfirmed(stEvent* pEvent) {
  if (pEvent->nParam1 != am::kPromptId) return 0;
  SendMerge();
  return 1;
}

// The request built here is a trial and is never sent: it only finds out whether the bag covers
// the cost with the chosen kind first, and the result is posted as 1 or 0. SendMerge picks again
// from the bag as it is then.
int CEquipAttrMerge::OnChoicePicked(stEvent* pEvent) {
  if (pEvent->nParam1 != am::kPromptId || m_pItemwise == nullptr) return 0;
  m_bBoundFirst = pEvent->nParam2 == 1;
  CEquipOpReq req(equip::EQUIP_OP_ATTR_MERGE);
  const bool bPicked = BothPlaced() && PickScrolls(req, ScrollCount());
  PostGlobalEvent(equip::EVC_NPC, equip::EV_CHOICE_ACK, bPicked ? 1 : 0, 0, 0, 0, false);
  return 1;
}

bool CEquipAttrMerge::PickScrolls(CEquipOpReq& req, int nScrolls) const {
  if (nScrolls <= 0) return true;
  if (m_pItemwise == nullptr) return false;
  stBagPick picks[am::kScrollRoom];
  // Goes in as the room of picks and comes back as the number of entries, which is checked again
  // before it bounds the loop.
  int nPicked = am::kScrollRoom;
  if (!m_pItemwise->PickBagItems(picks, &nPicked, nScrolls, tp::kScrollSubType, m_bBoundFirst)) return false;
  if (nPicked < 0 || nPicked > am::kScrollRoom) return false;
  req.U8(am::kAtScrollCount, nPicked);
  for (int i = 0; i < nPicked; ++i) {
    // The positions follow each other: the third scroll cell, i = 2, is written at kAtScrolls plus
    // twice kItemPosSize.
    req.Pos(am::kAtScrolls + equip::kItemPosSize * static_cast<std::size_t>(i),
            MakeBagPos(picks[i].nCell, picks[i].nAmount));
  }
  return true;
}

void CEquipAttrMerge::SendMerge() {
  // One transfer of a pair at a time, until its answer.
  if (!BothPlaced() || IsPlacedPair(m_mergeFor)) return;
  CEquipOpReq req(equip::EQUIP_OP_ATTR_MERGE);
  // The scroll count starts at 0 because PickScrolls writes none when the transfer is free.
  req.Pos(am::kAtOld, m_cells.Position(kCellOld)).Pos(am::kAtNew, m_cells.Position(kCellNew)).U8(am::kAtScrollCount, 0);
  if (!PickScrolls(req, ScrollCount())) {
    ShowStyledText("装备品质卷轴材料不足，无法转移");
    return;
  }
  // Marked only after a successful send. Only an answer clears the mark, so setting it for a
  // request that never left would block this pair.
  if (CEquipRoutes(this).Send(req) >= 0) m_mergeFor = PlacedPair();
}

void CEquipAttrMerge::ShowStyledText(const char* szText) {
  // The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
  if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, kTextStyle, "%s", szText);
}

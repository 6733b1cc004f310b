/*
 * Runs the wash and raise dialogs, which share one set of cells referring to bag items: the
 * equipment cell and the material cells. An item moved in from the bag must pass CheckPlacement
 * before PlaceInCell stores it, and placing or emptying a cell refreshes the button and the shown
 * rate. A box answer goes through Confirm to SendWash or SendRaise, with a further question in
 * between when a material is marked. Each send records the equipment it was for, and OnEquipReply
 * uses that record to tell whether the answer still concerns the placed equipment.
 */
#include "equipment/raise/EquipRaise.h"

#include <algorithm>
#include <cstring>

#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Records.h"

namespace {
using namespace equip_tables;
namespace rs = equip::raise;
namespace row = raise_row;
namespace eq = item_records::equipment;

constexpr int kItemTypeEquip = 2;
constexpr int kLockLocked = 1, kLockUnlocking = 2;
constexpr int kBagCells = 120;
constexpr int kTextStyle = 53000;

// UI events and their values.
constexpr int kUIOpenDialog = 485;
constexpr int kUIEnableButton = 486;
constexpr int kUIUpdateDialog = 487;
constexpr int kOpenWash = 1, kOpenRaise = 3;
// One button event serves both dialogs, so the value carries the dialog as well as the state: 0
// and 1 belong to wash, 2 and 3 to raise.
constexpr int kWashEnabled = 1, kWashDisabled = 0, kRaiseEnabled = 3, kRaiseDisabled = 2;
// The first value of the update event, telling whether the second one is the stone count or the
// rate.
constexpr int kShowStones = 0, kShowRate = 1;

// Reminders.
constexpr int kRemindNotEquip = 54136;
constexpr int kRemindTimeLocked = 20158;
constexpr int kRemindMaterialUnlocking = 20484;
constexpr int kRemindWashSilver = 20188, kRemindWashStones = 20187;
constexpr int kRemindRaiseNoMaterial = 20190, kRemindRaiseSilver = 20192, kRemindRaiseStones = 20191;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipRaise)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipRaise::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipRaise::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipRaise::OnNpcFunction)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_MOVED, &CEquipRaise::OnItemMoved)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipRaise::OnEquipReply)
  MV_EVENT(2700, equip::MSG_ITEM, &CEquipRaise::OnItemMessage)
  MV_EVENT(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, &CEquipRaise::OnBoxAnswer)
  MV_EVENT(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, &CEquipRaise::OnRemindAnswer)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipRaise, CreateEquipRaise)

int CEquipRaise::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = MV_FIND_MODULE(IGameUI, pKernel, keys::kGameUI);
  m_pItemwise = MV_FIND_MODULE(IItemwise, pKernel, keys::kItemwise);
  m_pRemindSystem = MV_FIND_MODULE(IRemindSystem, pKernel, keys::kRemindSystem);
  m_pItemSystem = MV_FIND_MODULE(IItemSystem, pKernel, keys::kItemSystem);
  m_pResourceMgr = MV_FIND_MODULE(IResourceMgr, pKernel, keys::kResourceMgr);
  m_cells.SetItemwise(m_pItemwise);
  if (m_pGameUI != nullptr) RegisterUI();
  if (m_pResourceMgr != nullptr) m_pRaiseTable = m_pResourceMgr->GetTable(row::kTable);
  return 0;
}

int CEquipRaise::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  m_cells.ReleaseAll();
  ClearResultItems();
  return 0;
}

// A missing table, or rows shorter than the layout read here, gives an empty reader. Callers test
// Size() for 0 before they read prices or rates.
CByteReader CEquipRaise::RaiseRow() const {
  if (m_pRaiseTable == nullptr || m_pRaiseTable->GetRowSize() < static_cast<int>(row::kSize)) return {};
  return CByteReader(m_pRaiseTable->Find(row::kKey, row::kKeyWidth), static_cast<std::size_t>(m_pRaiseTable->GetRowSize()));
}

int CEquipRaise::OnNpcFunction(stEvent* pEvent) {
  const int nFunction = static_cast<int>(pEvent->nParam2);
  if (nFunction != rs::kNpcWash && nFunction != rs::kNpcRaise) return 0;
  if (m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kUIOpenDialog, MV_TEXT("%d"), nFunction == rs::kNpcWash ? kOpenWash : kOpenRaise);
  }
  // Not tied to m_bDlgOpen, so the count is sent even if SetMode has not run yet.
  UpdateStoneCount();
  return 0;
}

// A move from the bag into a dialog is claimed with 1 even when the placement is refused. A move
// out of a dialog empties its cell and returns 0.
int CEquipRaise::OnItemMoved(stEvent* pEvent) {
  if (!m_bDlgOpen) return 0;
  const int nSource = static_cast<int>(pEvent->nParam1);
  const int nSourceIndex = static_cast<int>(pEvent->nParam2);
  const int nTarget = static_cast<int>(pEvent->nParam3);
  const int nTargetIndex = static_cast<int>(pEvent->nParam4);
  if (nSource == equip::kElementBag && IsDialogElement(nTarget)) {
    PlaceInCell(nTargetIndex, nSourceIndex);
    return 1;
  }
  // A drag from one dialog cell to another ends here too: the source cell is emptied and the
  // target is not filled.
  if (IsDialogElement(nSource) && nSourceIndex >= 0 && nSourceIndex < kCellCount) EmptyCell(nSourceIndex);
  return 0;
}

int CEquipRaise::OnItemMessage(stEvent*) {
  if (m_bDlgOpen) UpdateStoneCount();
  return 0;
}

// pMode has to point at m_bWashMode or m_bRaiseMode. The flag is written before anything else
// because UpdateRaiseButton and the new value of m_bDlgOpen are worked out from those two.
void CEquipRaise::SetMode(bool* pMode, bool bOpen) {
  *pMode = bOpen;
  if (bOpen) {
    m_bDlgOpen = true;
    UpdateRaiseButton();
    UpdateRate();
    return;
  }
  // The cells are the dialogs' own: closing one empties them; the other
  // dialog stays open.
  m_cells.ReleaseAll();
  ClearResultItems();
  // With the sent records forgotten, an answer that arrives after closing matches nothing: its
  // text is still shown, but no result is placed and no cell is released.
  m_washSent = {};
  m_raiseSent = {};
  m_bDlgOpen = m_bWashMode || m_bRaiseMode;
}

// A material matches by the name and quality in its record, not by item id. Raise mode also asks
// for the same grade, so a grade 0 and a grade 2 piece of one name go together for a wash but not
// for a raise.
bool CEquipRaise::IsMaterialFor(IItemInstance* pEquip, IItemInstance* pMaterial) const {
  if (pEquip == nullptr || pMaterial == nullptr || pEquip->GetKind() != kItemTypeEquip) return false;
  const CByteReader a = ItemRecord(pEquip), b = ItemRecord(pMaterial);
  if (a.Size() == 0 || b.Size() == 0 || a.Text(eq::kName, eq::kNameWidth) != b.Text(eq::kName, eq::kNameWidth) ||
      a.I8(eq::kQuality) != b.I8(eq::kQuality)) {
    return false;
  }
  return !m_bRaiseMode ||
         EquipBlock(pEquip).U8(upgrade_block::kGrade) == EquipBlock(pMaterial).U8(upgrade_block::kGrade);
}

// The tests run from general to particular: any cell needs equipment that is not time-locked and
// not taken elsewhere, and a material must then also suit the placed equipment. Dropping an item
// on the cell that already refers to it skips the whole-stack test, since that cell's own
// reference may be what takes the stack.
bool CEquipRaise::CheckPlacement(int nBagIndex, int nCell) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr) return false;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  if (pItem == nullptr) return false;
  if (pItem->GetKind() != kItemTypeEquip) {
    m_pRemindSystem->ShowRemind(kRemindNotEquip, 0);
    return false;
  }
  const int nLock = m_pItemwise->GetTimeLockState(pItem);
  if (nLock == kLockLocked) {
    m_pRemindSystem->ShowRemind(kRemindTimeLocked, 0);
    return false;
  }
  // One bag item takes one cell: the equipment is never its own material.
  if (m_cells.RefersElsewhere(nBagIndex, nCell) || (m_cells.BagIndex(nCell) != nBagIndex && IsWholeStackTaken(pItem))) {
    return false;
  }
  // The equipment cell is settled before the unlocking test, so a piece that is still unlocking
  // may be washed or raised but not used up as a material.
  if (nCell == kCellEquip) return true;
  // A material can only be judged against the equipment, so the equipment has to be placed first.
  if (!m_cells.Holds(kCellEquip)) return false;
  if (nLock == kLockUnlocking) {
    m_pRemindSystem->ShowRemind(kRemindMaterialUnlocking, 0);
    return false;
  }
  return IsMaterialFor(m_cells.BagItem(kCellEquip), pItem);
}

void CEquipRaise::PlaceInCell(int nCell, int nBagIndex) {
  if (nCell < 0 || nCell >= kCellCount || m_pItemwise == nullptr) return;
  if (m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex) == nullptr) return;
  if (!CheckPlacement(nBagIndex, nCell)) return;
  // Must come before PlaceBagRef, after which the cell would already show the new index. Dropping
  // the same piece again keeps its result on display.
  if (nCell == kCellEquip && m_cells.BagIndex(kCellEquip) != nBagIndex) ClearResultItems();
  m_cells.PlaceBagRef(nCell, nBagIndex);
  if (nCell == kCellEquip) {
    // Materials of another kind or grade than the new equipment leave.
    IItemInstance* pEquip = m_cells.BagItem(kCellEquip);
    for (int c = kCellFirstMaterial; c < kCellCount; ++c) {
      if (m_cells.Holds(c) && !IsMaterialFor(pEquip, m_cells.BagItem(c))) m_cells.Release(c);
    }
  }
  UpdateRaiseButton();
  UpdateRate();
}

void CEquipRaise::EmptyCell(int nCell) {
  if (nCell < 0 || nCell >= kCellCount) return;
  m_cells.Release(nCell);
  // The materials were chosen to match this equipment and the result refers to it, so neither may
  // outlast it.
  if (nCell == kCellEquip) {
    ReleaseMaterials();
    ClearResultItems();
  }
  UpdateRaiseButton();
  UpdateRate();
}

void CEquipRaise::ReleaseMaterials() {
  for (int c = kCellFirstMaterial; c < kCellCount; ++c) m_cells.Release(c);
}

int CEquipRaise::MaterialCount() const {
  int n = 0;
  for (int c = kCellFirstMaterial; c < kCellCount; ++c) n += m_cells.Holds(c) ? 1 : 0;
  return n;
}

void CEquipRaise::UpdateRaiseButton() {
  if (m_pGameUI == nullptr) return;
  if (m_bWashMode) {
    // A wash needs no material; materials only add to its rate.
    m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), m_cells.Holds(kCellEquip) ? kWashEnabled : kWashDisabled);
  } else if (m_bRaiseMode) {
    // SendRaise takes its material from the first material cell alone, so one in a later cell does
    // not enable the button.
    const bool bReady = m_cells.Holds(kCellEquip) && m_cells.Holds(kCellFirstMaterial);
    m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), bReady ? kRaiseEnabled : kRaiseDisabled);
  }
}

// The grade picks the base rate (0, 1 and 2 take the Lv1, Lv2 and Lv3 columns) and each placed
// material adds the same amount. A base of 85 with two materials at 10 each makes 105, shown as
// 100. An empty equipment cell shows 0.
void CEquipRaise::UpdateRate() {
  const CByteReader r = RaiseRow();
  if (r.Size() == 0 || m_pGameUI == nullptr) return;
  IItemInstance* pEquip = m_cells.BagItem(kCellEquip);
  long long nRate = 0;
  if (pEquip != nullptr && pEquip->GetKind() == kItemTypeEquip) {
    const std::size_t kRates[] = {row::kWashLv1Rate, row::kWashLv2Rate, row::kWashLv3Rate};
    const CByteReader block = EquipBlock(pEquip);
    // An empty block gives -1 rather than 0, so it does not pass for grade 0 and take the first
    // rate.
    const int nGrade = block.Size() != 0 ? block.U8(upgrade_block::kGrade) : -1;
    if (nGrade >= 0 && nGrade < 3) nRate = r.I32(kRates[nGrade]);
    nRate += static_cast<long long>(r.I32(row::kWashAddRate)) * MaterialCount();
  }
  nRate = std::clamp(nRate, 0LL, 100LL);
  m_pGameUI->FireUIEvent(kUIUpdateDialog, "%d, %d", kShowRate, static_cast<int>(nRate));
}

int CEquipRaise::StonesHeld() const {
  if (m_pItemwise == nullptr) return 0;
  int nTotal = 0;
  m_pItemwise->FindBagItems(row::kStoneId, 0, nullptr, nullptr, &nTotal);
  return nTotal;
}

void CEquipRaise::UpdateStoneCount() {
  if (m_pItemwise == nullptr || m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(kUIUpdateDialog, "%d, %d", kShowStones, StonesHeld());
}

// Adds the two amounts as long long so that the sum cannot overflow an int. m_pItemwise is not
// tested here; SendWash and SendRaise do so before they call.
long long CEquipRaise::Silver() const {
  return static_cast<long long>(m_pItemwise->GetMoney3()) + m_pItemwise->GetMoney4();
}

bool CEquipRaise::HasMarkedMaterial() const {
  for (int c = kCellFirstMaterial; c < kCellCount; ++c) {
    // A material that carries gems or a god skill (the marks of its data).
    const CByteReader data = ItemData(m_cells.BagItem(c));
    if (data.I8(upgrade_data::kCardNumber) > 0 || data.I32(upgrade_data::kSecondMark) > 0) return true;
  }
  return false;
}

int CEquipRaise::OnBoxAnswer(stEvent* pEvent) {
  const int nAnswer = static_cast<int>(pEvent->nParam1);
  if (nAnswer != equip::kAnswerWash && nAnswer != equip::kAnswerRaise) return 0;
  Confirm(nAnswer == equip::kAnswerWash);
  return 1;
}

// With a marked material this only shows the reminder and sends nothing. The reminder's id tells
// OnRemindAnswer which operation to go on with.
void CEquipRaise::Confirm(bool bWash) {
  if (!m_cells.Holds(kCellEquip)) return;
  if (HasMarkedMaterial()) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(bWash ? rs::kRemindWashMarked : rs::kRemindRaiseMarked, 0);
    return;
  }
  if (bWash) {
    SendWash();
  } else {
    SendRaise();
  }
}

int CEquipRaise::OnRemindAnswer(stEvent* pEvent) {
  const int nRemind = static_cast<int>(pEvent->nParam1);
  if (nRemind != rs::kRemindWashMarked && nRemind != rs::kRemindRaiseMarked) return 0;
  // An answer other than 1 is claimed but sends nothing. The cells may have changed while the
  // question was up, so the send methods look at the equipment, silver and stones themselves.
  if (pEvent->nParam2 == 1) {
    if (nRemind == rs::kRemindWashMarked) {
      SendWash();
    } else {
      SendRaise();
    }
  }
  return 1;
}

// Describes the equipment now in the cell by bag index and id together, so another item at the
// same index does not pass for it. An empty cell gives an inactive record.
CEquipRaise::stSentFor CEquipRaise::SentForPlaced() const {
  stSentFor sent;
  IItemInstance* pRef = m_cells.Item(kCellEquip);
  if (pRef == nullptr) return sent;
  sent.bActive = true;
  sent.nIndex = m_cells.BagIndex(kCellEquip);
  sent.nId = pRef->GetId();
  return sent;
}

bool CEquipRaise::IsSentForPlaced(const stSentFor& sent) const {
  const stSentFor placed = SentForPlaced();
  // Both records must be active, or an empty cell would match a record of nothing sent.
  return sent.bActive && placed.bActive && sent.nIndex == placed.nIndex && sent.nId == placed.nId;
}

void CEquipRaise::SendWash() {
  // One wash of the equipment at a time, until its answer.
  if (!m_cells.Holds(kCellEquip) || IsSentForPlaced(m_washSent) || m_pItemwise == nullptr) return;
  const CByteReader r = RaiseRow();
  if (r.Size() == 0) return;
  if (Silver() < r.I32(row::kWashMoney)) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindWashSilver, 0);
    return;
  }
  if (StonesHeld() < r.I32(row::kWashItemNum)) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindWashStones, 0);
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_WASH);
  req.Pos(rs::kAtEquip, m_cells.Position(kCellEquip));
  // Filled cells are packed without gaps: with the first and third material cells filled, their
  // positions go out as entries 0 and 1 and the count is 2.
  int k = 0;
  for (int c = kCellFirstMaterial; c < kCellCount; ++c) {
    if (!m_cells.Holds(c)) continue;
    req.Pos(rs::kWashAtMaterials + equip::kItemPosSize * static_cast<std::size_t>(k++), m_cells.Position(c));
  }
  req.U8(rs::kWashAtCount, k);
  // Recorded only when the send succeeded, so a failed one does not block the next try.
  if (CEquipRoutes(this).Send(req) >= 0) m_washSent = SentForPlaced();
}

void CEquipRaise::SendRaise() {
  if (!m_cells.Holds(kCellEquip) || IsSentForPlaced(m_raiseSent) || m_pItemwise == nullptr) return;
  const CByteReader r = RaiseRow();
  if (r.Size() == 0) return;
  // Only the first unmet condition is reported, in the order material, silver, stones.
  int nRemind = 0;
  if (!m_cells.Holds(kCellFirstMaterial)) {
    nRemind = kRemindRaiseNoMaterial;
  } else if (Silver() < r.I32(row::kRaiseMoney)) {
    nRemind = kRemindRaiseSilver;
  } else if (StonesHeld() < r.I32(row::kRaiseItemNum)) {
    nRemind = kRemindRaiseStones;
  }
  if (nRemind != 0) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(nRemind, 0);
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_RAISE);
  req.Pos(rs::kAtEquip, m_cells.Position(kCellEquip))
      .U8(rs::kRaiseAtMark, rs::kRaiseMark)
      .Pos(rs::kRaiseAtMaterial, m_cells.Position(kCellFirstMaterial));
  if (CEquipRoutes(this).Send(req) >= 0) m_raiseSent = SentForPlaced();
}

int CEquipRaise::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  // Replies to other operations return 0 and leave both sent records alone.
  if (!ReadEquipReply(pEvent, &reply) || !IsReplyFor(reply, {equip::EQUIP_OP_WASH, equip::EQUIP_OP_RAISE})) return 0;
  const bool bWash = reply.nOp == equip::EQUIP_OP_WASH;
  stSentFor& sent = bWash ? m_washSent : m_raiseSent;
  // Compared before the record is cleared on the next line, or it would never match. Clearing
  // comes ahead of the error check so that a refused request can be sent again.
  const bool bForPlaced = IsSentForPlaced(sent);
  sent = {};
  if (ShowReplyError(m_pRemindSystem, reply)) return 1;
  if (bWash) {
    // A wash can be answered without an error and still fail; this byte decides. A raise has no
    // such byte read, so a reply without an error counts as success.
    const bool bWashed = reply.body.I8(rs::kReplyAtWashResult) > 0;
    if (bWashed && bForPlaced) ShowResultItem(kElementWash);
    ShowStyledText(bWashed ? "/C34洗练成功！" : "洗练失败！");
    // The materials are used up either way; the equipment stays.
    if (!bForPlaced) return 1;
    ReleaseMaterials();
    UpdateRaiseButton();
    UpdateRate();
  } else {
    // If the equipment was changed while the request was under way, the cells now belong to
    // another piece and only the text is shown.
    if (bForPlaced) {
      ShowResultItem(kElementRaise);
      m_cells.Release(kCellFirstMaterial);
      UpdateRaiseButton();
    }
    ShowStyledText("/C34晋级成功！");
  }
  return 1;
}

void CEquipRaise::ShowResultItem(int nContainer) {
  const int nIndex = m_cells.BagIndex(kCellEquip);
  if (nIndex < 0 || nIndex >= kBagCells || m_pItemSystem == nullptr) return;
  IItemContainer* pBag = m_pItemSystem->GetContainer(equip::kContainerBag, 0);
  // The bag cell may have been emptied before the reply came, and then there is nothing to refer
  // to.
  if (pBag == nullptr || pBag->GetItem(nIndex) == nullptr) return;
  PlaceCellReference(m_pItemSystem->GetContainer(nContainer, 0), 0, m_pItemwise, equip::kContainerBag, nIndex);
}

void CEquipRaise::ClearResultItems() {
  // The result refers to the dialog's equipment and leaves with it: a
  // reference left behind would hold the bag item as taken.
  if (m_pItemSystem == nullptr) return;
  for (int nContainer : {kElementWash, kElementRaise}) {
    IItemContainer* pResult = m_pItemSystem->GetContainer(nContainer, 0);
    if (pResult != nullptr && pResult->GetItem(0) != nullptr) pResult->RemoveItem(0);
  }
}

void CEquipRaise::ShowStyledText(const char* szText) {
  // The text goes in as an argument, so a percent sign in it is not taken for a format.
  if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, kTextStyle, "%s", szText);
}

/*
 * Splits a bag equipment in one of two dialogs, one yielding refine stones and the other
 * materials. A drop runs through TakeBagItem, CanPlaceForSplit and PlaceForSplit, which puts a
 * reference in the kind's equipment cell and has RefreshSplitPreview build the yield cells. The
 * player's answer in the confirmation box leads to Confirm, which sends the request and marks it
 * in m_sentFor; the reply clears that mark and, after a success, the cells. A kind's number is
 * also its equipment group's number, so the two are used interchangeably as indexes. The cells own
 * their instances, and each must be released before it is overwritten.
 */
#include "equipment/split/EquipSplit.h"

#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"

namespace {
namespace row = equip_tables::split_row;
namespace sp = equip::split;

constexpr int kKindEquip = 2;
constexpr std::size_t kBlockRefineLevel = 9;  // signed byte of the equipment block

// Both arrays are indexed by the kind, so their order must follow the kind values.
constexpr const char* kWindows[2] = {"UI.gameui.SplitDlg_Refine", "UI.gameui.SplitDlg_Material"};
constexpr const char* kConfirmButtons[2] = {"UI.gameui.SplitDlg_Refine.ConfirmButton",
                                            "UI.gameui.SplitDlg_Material.ConfirmButton"};

constexpr int kUIPreview = 445;

constexpr int kRemindTimeLocked = 20158;
constexpr int kRemindMaterialNoYield = 54100, kRemindRefineNotEquip = 54101, kRemindRefineLevel = 54102;
constexpr int kRemindRefineForbidden = 54103, kRemindRefineNoRow = 54104, kRemindMaterialNoRow = 54105;
constexpr int kLockStateLocked = 1;

// The equipment cells' groups are the kinds; each kind's yield group
// follows two groups on.
constexpr int YieldGroup(int nKind) { return nKind + 2; }
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipSplit)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipSplit::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipSplit::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipSplit::OnNpcFunction)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_MOVED, &CEquipSplit::OnItemMoved)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipSplit::OnEquipReply)
  MV_EVENT(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, &CEquipSplit::OnBoxAnswer)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipSplit, CreateEquipSplit)

CEquipSplit::CEquipSplit() = default;

// The cells are the module's own instances.
CEquipSplit::~CEquipSplit() { ReleaseAll(); }

int CEquipSplit::OnInit(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pGameUI = FindModuleQuiet<IGameUI>(pMgr, keys::kGameUI);
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pMgr, keys::kRemindSystem);
  m_pItemwise = FindModuleQuiet<IItemwise>(pMgr, keys::kItemwise);
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pMgr, keys::kResourceMgr);
  if (m_pGameUI != nullptr) RegisterUI();
  // Starts with empty cells and no sent marks, whatever an earlier run left behind.
  ReleaseAll();
  return 0;
}

int CEquipSplit::OnRelease(stEvent*) {
  // The callbacks are removed before the cells are released, so the UI cannot call in while the
  // instances are going away.
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  ReleaseAll();
  m_bDlgOpen = false;
  return 0;
}

// Only shows the window for the chosen kind; the result is 0 in every case.
int CEquipSplit::OnNpcFunction(stEvent* pEvent) {
  switch (static_cast<int>(pEvent->nParam2)) {
    case sp::kNpcRefine: OpenSplitWindow(KIND_REFINE); break;
    case sp::kNpcMaterial: OpenSplitWindow(KIND_MATERIAL); break;
    default: break;
  }
  return 0;
}

// ---- cells

int CEquipSplit::GroupOf(int nElement) {
  switch (nElement) {
    case kElementRefineEquip: return GROUP_REFINE_EQUIP;
    case kElementMaterialEquip: return GROUP_MATERIAL_EQUIP;
    case kElementRefineYield: return GROUP_STONE;
    case kElementMaterialYield: return GROUP_MATERIALS;
    default: return -1;
  }
}

void CEquipSplit::ReleaseCell(int nGroup, int nIndex) {
  // Taken by reference, so that the null below lands in the cell itself and a second release does
  // nothing.
  IItemInstance*& pCell = Cell(nGroup, nIndex);
  if (pCell != nullptr) pCell->Release();
  pCell = nullptr;
}

void CEquipSplit::ReleaseGroup(int nGroup) {
  for (int i = 0; i < kCellsPerGroup; ++i) ReleaseCell(nGroup, i);
}

void CEquipSplit::ReleaseAll() {
  for (int nGroup = 0; nGroup < kGroups; ++nGroup) ReleaseGroup(nGroup);
  // The marks speak of equipment that was in the cells, so they must not outlive it.
  m_sentFor[KIND_REFINE].Clear();
  m_sentFor[KIND_MATERIAL].Clear();
}

// The kind indexes the array unchecked, so only the two kinds may be passed.
void CEquipSplit::OpenSplitWindow(int nKind) {
  IUIControl* pWindow = m_pGameUI != nullptr ? m_pGameUI->FindControl(kWindows[nKind]) : nullptr;
  if (pWindow == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_SHOWN;
  var.dValue = 1.0;
  pWindow->SetVar(var);
}

void CEquipSplit::SetSplitConfirm(int nKind, bool bOn) {
  // The remainder keeps the index within the two names: 0 and 1 stay as they are, and a yield
  // group such as 3 would lead to the button of kind 1.
  IUIControl* pButton = m_pGameUI != nullptr ? m_pGameUI->FindControl(kConfirmButtons[nKind % 2]) : nullptr;
  if (pButton == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_MARK;
  var.dValue = bOn ? 1.0 : 0.0;
  pButton->SetVar(var);
}

// ---- putting equipment in and taking it out

IItemInstance* CEquipSplit::BagItem(int nIndex) const {
  IItemSystem* pItems = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pBag = pItems != nullptr ? pItems->GetContainer(equip::kContainerBag, 0) : nullptr;
  // Event data can hold a negative index, which is turned into null here before the container sees
  // it.
  return pBag != nullptr && nIndex >= 0 ? pBag->GetItem(nIndex) : nullptr;
}

// A bag item taken by a click (only a lock without end refuses it) or a
// drop (any lock refuses it); false when nothing may be placed.
bool CEquipSplit::TakeBagItem(int nIndex, bool bAnyLock) {
  // Nothing is moved here despite the name; the method only decides. A found item also proves that
  // m_pItemwise is set, but m_pRemindSystem has to be tested by the caller, as OnItemMoved does.
  IItemInstance* pItem = BagItem(nIndex);
  if (pItem == nullptr) return false;
  const int nLock = m_pItemwise->GetTimeLockState(pItem);
  // A state other than 0 and kLockStateLocked, say 2, refuses a drop but lets a click through.
  if (bAnyLock ? nLock != 0 : nLock == kLockStateLocked) {
    m_pRemindSystem->ShowRemind(kRemindTimeLocked, 0);
    return false;
  }
  return true;
}

// The row is found by a single byte of the item's record. A missing table, record or row all give
// an empty reader, which callers take as having no split row.
CByteReader CEquipSplit::SplitRow(IItemInstance* pEquip) const {
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(row::kTable) : nullptr;
  const CByteReader record = ItemRecord(pEquip);
  if (pTable == nullptr || record.Size() == 0) return {};
  const void* pRow = pTable->Find(record.U8(row::kRecordKey), static_cast<int>(row::kKeyWidth));
  return pRow != nullptr ? CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())) : CByteReader();
}

// pRemind receives the reminder to show, or -1 when the refusal is to stay silent. The order of
// the tests decides which reason the player sees when several apply.
bool CEquipSplit::CanPlaceForSplit(int nKind, IItemInstance* pItem, int* pRemind) const {
  *pRemind = -1;
  if (m_pItemwise == nullptr || pItem == nullptr) return false;
  if (pItem->GetKind() != kKindEquip) {
    *pRemind = nKind == KIND_REFINE ? kRemindRefineNotEquip : kRemindMaterialNoYield;
    return false;
  }
  const CByteReader record = ItemRecord(pItem);
  if (record.Size() == 0) return false;
  const CByteReader splitRow = SplitRow(pItem);
  if (nKind == KIND_REFINE) {
    if (record.U8(row::kRecordRefinable) == 0) {
      *pRemind = kRemindRefineForbidden;
      return false;
    }
    const int nLevel = EquipBlock(pItem).I8(kBlockRefineLevel);
    // The level must be in range before it is used below to index the stone counts of the row.
    if (nLevel < row::kMinLevel || nLevel > row::kMaxLevel) {
      *pRemind = kRemindRefineLevel;
      return false;
    }
    if (splitRow.Size() == 0) {
      *pRemind = kRemindRefineNoRow;
      return false;
    }
    // The counts are two bytes each and start at level 0, so level 3 is read 6 bytes after the
    // first. A count of 0 gives the same reminder as a level out of range.
    if (splitRow.I16(row::kStoneCounts + 2 * static_cast<std::size_t>(nLevel)) == 0) {
      *pRemind = kRemindRefineLevel;
      return false;
    }
    return true;
  }
  if (splitRow.Size() == 0) {
    *pRemind = kRemindMaterialNoRow;
    return false;
  }
  for (int i = 0; i < row::kMaterialCount; ++i) {
    const std::size_t nAt = row::kMaterials + row::kMaterialSize * static_cast<std::size_t>(i);
    // One entry with both an item id and a count above 0 is enough for the equipment to be
    // accepted; the others may be unused.
    if (splitRow.I32(nAt) > 0 && splitRow.I16(nAt + row::kMaterialAtCount) > 0) return true;
  }
  *pRemind = kRemindMaterialNoYield;
  return false;
}

void CEquipSplit::PlaceForSplit(int nContainer, int nIndex, int nKind) {
  // Also stops the -1 that GroupOf gives for an element without a group, before the kind is used
  // as an index.
  if (nKind != KIND_REFINE && nKind != KIND_MATERIAL) return;
  IItemInstance* pItem = BagItem(nIndex);
  // Equipment whose whole stack another dialog took stays where it is.
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return;
  int nRemind = -1;
  // Tested before the cell is touched, so a refused item leaves the earlier equipment and its
  // preview in place.
  if (!CanPlaceForSplit(nKind, pItem, &nRemind)) {
    if (nRemind != -1 && m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(nRemind, 0);
    return;
  }
  ReleaseCell(nKind, 0);
  // The old mark belonged to the equipment just released. Clearing it lets the new one be
  // confirmed at once, and keeps a late reply for the old one from emptying the cell.
  m_sentFor[nKind].Clear();
  // The cell gets a reference to the bag position, not the equipment itself, so PlacedEquip has to
  // look the item up again each time.
  Cell(nKind, 0) = CreateCellReference(m_pItemwise, nContainer, nIndex);
  SetSplitConfirm(nKind, true);
  RefreshSplitPreview(nKind);
}

// A yield cell is simply emptied. For an equipment cell the preview is refreshed after the
// release, so that it finds nothing placed and drops the old yield.
void CEquipSplit::TakeOut(int nElement, int nIndex) {
  const int nGroup = GroupOf(nElement);
  if (nGroup < 0 || nIndex < 0 || nIndex >= kCellsPerGroup) return;
  ReleaseCell(nGroup, nIndex);
  if (nGroup == GROUP_REFINE_EQUIP || nGroup == GROUP_MATERIAL_EQUIP) {
    m_sentFor[nGroup].Clear();
    RefreshSplitPreview(nGroup);
    SetSplitConfirm(nGroup, false);
  }
}

// Follows the reference to what lies at that position now. If the bag cell has since been emptied
// or holds something other than equipment, the result is null, although the dialog cell is still
// filled.
IItemInstance* CEquipSplit::PlacedEquip(int nKind) const {
  IRefItem* pView = RefViewOf(m_cells[nKind][0]);
  if (pView == nullptr || m_pItemwise == nullptr) return nullptr;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(pView->GetRefContainer(), pView->GetRefIndex());
  return pItem != nullptr && pItem->GetKind() == kKindEquip ? pItem : nullptr;
}

void CEquipSplit::RefreshSplitPreview(int nKind) {
  if (m_pGameUI == nullptr) return;
  // What the previous equipment would have yielded goes first.
  ReleaseGroup(YieldGroup(nKind));
  IItemInstance* pEquip = PlacedEquip(nKind);
  const CByteReader splitRow = SplitRow(pEquip);
  if (nKind == KIND_MATERIAL) {
    if (splitRow.Size() == 0 || m_pItemwise == nullptr) return;
    for (int i = 0; i < row::kMaterialCount; ++i) {
      const std::size_t nAt = row::kMaterials + row::kMaterialSize * static_cast<std::size_t>(i);
      const int nId = splitRow.I32(nAt);
      // An unused entry leaves its own cell empty and the later ones do not move up: with entry 1
      // unused, entry 2 still appears in cell 2.
      if (nId <= 0) continue;
      IItemInstance* pMaterial = m_pItemwise->CreateItemById(nId);
      if (pMaterial != nullptr) pMaterial->SetField(ITEM_FIELD_STACK_COUNT, splitRow.I16(nAt + row::kMaterialAtCount));
      // The cell now owns the created instance, which the next ReleaseGroup gives back. A failed
      // creation is stored as null and reads as an empty cell.
      Cell(GROUP_MATERIALS, i) = pMaterial;
    }
    return;
  }
  const int nLevel = EquipBlock(pEquip).I8(kBlockRefineLevel);
  int nStones = 0;
  if (splitRow.Size() != 0 && nLevel >= row::kMinLevel && nLevel <= row::kMaxLevel && m_pItemwise != nullptr) {
    nStones = splitRow.I16(row::kStoneCounts + 2 * static_cast<std::size_t>(nLevel));
    IItemInstance* pStone = m_pItemwise->CreateItemById(splitRow.I32(row::kStoneId));
    // The cell shows at most one stone, and the real number goes out with the event: for a count
    // of 5 the stack is 1 and nStones is 5.
    if (pStone != nullptr) pStone->SetField(ITEM_FIELD_STACK_COUNT, nStones >= 1 ? 1 : 0);
    Cell(GROUP_STONE, 0) = pStone;
  }
  // Also fired with 0 when no equipment is placed, so the UI learns that the earlier number no
  // longer holds. The material kind returns above and fires nothing.
  m_pGameUI->FireUIEvent(kUIPreview, "%d, %d, %d", 0, 0, nStones);
}

int CEquipSplit::OnItemMoved(stEvent* pEvent) {
  const int nSource = static_cast<int>(pEvent->nParam1);
  const int nIndex = static_cast<int>(pEvent->nParam2);
  const int nTarget = static_cast<int>(pEvent->nParam3);
  if (nSource != equip::kElementBag && GroupOf(nSource) < 0) return 0;
  // Nothing can be put into a yield cell, whether from the bag or from another cell of the
  // dialogs; the move counts as handled and changes nothing.
  if (nTarget == kElementRefineYield || nTarget == kElementMaterialYield) return 1;
  if (nSource != equip::kElementBag) {
    // Dragging out of one of the dialogs' own cells empties that cell wherever the drag ends,
    // other than on a yield cell. The equipment cell holds just a reference, so the bag is not
    // touched.
    TakeOut(nSource, nIndex);
    return 1;
  }
  if (nTarget != kElementRefineEquip && nTarget != kElementMaterialEquip) return 0;
  if (!m_bDlgOpen || m_pItemwise == nullptr || m_pRemindSystem == nullptr) return 0;
  // The target is one of the two equipment cells here, so its group is the kind. The move returns
  // 1 even if the item is refused.
  if (TakeBagItem(nIndex, true)) PlaceForSplit(equip::kContainerBag, nIndex, GroupOf(nTarget));
  return 1;
}

// ---- the confirmation and the reply

int CEquipSplit::PlacedIndex(int nKind) const {
  IRefItem* pView = RefViewOf(m_cells[nKind][0]);
  return pView != nullptr ? pView->GetRefIndex() : -1;
}

// Sends the position held by the reference, so the equipment is looked up first to be sure that
// something still lies there.
void CEquipSplit::Confirm(int nKind) {
  // Only a placed equipment is split, once until its reply.
  if (PlacedEquip(nKind) == nullptr || IsSentForPlaced(nKind)) return;
  CEquipOpReq req(nKind == KIND_REFINE ? equip::EQUIP_OP_SPLIT_REFINE : equip::EQUIP_OP_SPLIT_MATERIAL);
  req.Pos(sp::kAtEquip, RefPosition(m_cells[nKind][0]));
  // The mark is set only after a successful send, so a failed one can be confirmed again. It holds
  // both the bag index and the instance.
  if (m_routes.Send(req) >= 0) m_sentFor[nKind].Set(PlacedIndex(nKind), PlacedEquip(nKind));
}

// Every answer in this module's range returns 1, also one that is neither of the two confirmations
// and starts nothing.
int CEquipSplit::OnBoxAnswer(stEvent* pEvent) {
  const int nAnswer = static_cast<int>(pEvent->nParam1);
  if (nAnswer < equip::kAnswerSplitFirst || nAnswer > equip::kAnswerSplitLast) return 0;
  if (nAnswer == equip::kAnswerSplitRefine) Confirm(KIND_REFINE);
  if (nAnswer == equip::kAnswerSplitMaterial) Confirm(KIND_MATERIAL);
  return 1;
}

int CEquipSplit::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_SPLIT_REFINE) {
    OnSplitReply(KIND_REFINE, reply);
  } else if (reply.nOp == equip::EQUIP_OP_SPLIT_MATERIAL) {
    OnSplitReply(KIND_MATERIAL, reply);
  } else {
    return 0;
  }
  return 1;
}

void CEquipSplit::OnSplitReply(int nKind, const stEquipReply& reply) {
  // Must be read before the mark is cleared on the next line. If the equipment of bag cell 4 was
  // sent and that of cell 7 was placed meanwhile, PlaceForSplit has already dropped the mark, so
  // the reply leaves the new equipment alone.
  const bool bForPlaced = IsSentForPlaced(nKind);
  m_sentFor[nKind].Clear();
  // An error keeps the cells, so the player can confirm again.
  if (ShowReplyError(m_pRemindSystem, reply)) return;
  // A split of an equipment that has left the dialog changes nothing.
  if (!bForPlaced) return;
  // Releases the equipment cell only; RefreshSplitPreview then finds it empty and clears the yield
  // cells. It has to come second, or the preview would be built again from the old reference.
  ReleaseGroup(nKind);
  SetSplitConfirm(nKind, false);
  RefreshSplitPreview(nKind);
}

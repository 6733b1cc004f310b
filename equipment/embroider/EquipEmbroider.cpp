/*
 * Drives the costume embroidery dialog: an NPC event picks a mode, a costume from the bag is
 * checked, locked and shown by reference, and server replies then refresh the cells and fire UI
 * events. m_nDlgMode decides which placing routine runs and how closing cleans up. m_nFashionIndex
 * and m_nSecondIndex name the locked bag cells, so a lock must be released before its index is
 * overwritten. A success reply is applied only if the costume it was sent for is still the chosen
 * one. CloseDialog is the common way back to the empty state, used on release and before an NPC
 * function opens a mode.
 */
#include "equipment/embroider/EquipEmbroider.h"

#include "equipment/embroider/EmbroiderTexts.h"

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemReaders.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/net/SafeLock.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace embroider_item;
namespace emb = equip::embroider;
namespace mat = equip_tables::fashion_material;

// The failed-check lines of the start: a module missing, the overlay
// image not made.
constexpr const char* kSource = "EquipEmbroider";
constexpr int kLineModules = 128, kLineImage = 324;

using embroider_texts::kHintCellsTaken;
using embroider_texts::kOverlayImage;

// Items shown in the cells.
constexpr int kProductItem = 20719010, kProductItemBound = 20719011;
constexpr int kEmbroidMaterialItem = 20720010;
constexpr int kClearMaterialItem = 20722010;

// Reminders.
constexpr int kRemindSplitNotFashion = 55175, kRemindSplitExpired = 55176, kRemindSplitLocked = 55186;
constexpr int kRemindOpenNotFashion = 55177, kRemindOpenExpired = 55178;
constexpr int kRemindEmbroidNotFashion = 55180, kRemindEmbroidExpired = 55181;
constexpr int kRemindSplitDone = 55162, kRemindOpenDone = 55163, kRemindEmbroidDone = 55164;
constexpr int kRemindResetDone = 55168;
constexpr int kRemindClearDone = 55165, kRemindCutDone = 55166, kRemindTransferDone = 55167;
constexpr int kRemindToolDone = 22817;

// Indexed by MaterialKind, so the order must follow that enum: MAT_EMBROID is 2 and picks the
// third entry.
constexpr int kSubTypeOfKind[] = {mat::kOpenHole, mat::kClear, mat::kEmbroid, mat::kCut, mat::kRubbing};

}  // namespace

MV_BEGIN_EVENT_MAP(CEquipEmbroider)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipEmbroider::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipEmbroider::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipEmbroider::OnNpcFunction)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipEmbroider::OnEquipReply)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipEmbroider::OnBagChanged)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CEquipEmbroider::OnToolTakenUp)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CEquipEmbroider::OnToolUsed)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CEquipEmbroider::OnToolUseEnded)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipEmbroider, CreateEquipEmbroider)

CEquipEmbroider::CEquipEmbroider() = default;

// A module unloaded without its release event still gives its picture back.
CEquipEmbroider::~CEquipEmbroider() {
  // OnRelease sets the pointer to null after releasing the image, so the picture is not given back
  // twice when both run.
  if (m_pAnimImage != nullptr) m_pAnimImage->Release();
}

int CEquipEmbroider::OnInit(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pGameUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_pItemwise = FindModuleQuiet<IItemwise>(pMgr, MV_KEY(kItemwise));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pMgr, MV_KEY(kRemindSystem));
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_pItemSystem = FindModuleQuiet<IItemSystem>(pMgr, MV_KEY(kItemSystem));
  m_pSafeLock = FindModuleQuiet<ISafeLock>(pMgr, MV_KEY(kSafeLock));
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  // Asked only to say why the dialog does not open while another tool
  // has the dialog cells.
  m_pHintSystem = FindModuleQuiet<IHintSystem>(pMgr, MV_KEY(kHintSystem));
  // The safe lock and the hint system are left out of this check, so their absence is not
  // reported. A failed check does not stop the start either, which is why later code tests the
  // pointers again.
  if (m_pGameUI == nullptr || m_pLoginMgr == nullptr || m_pItemwise == nullptr || m_pRemindSystem == nullptr ||
      m_pActorMgr == nullptr || m_pResourceMgr == nullptr || m_pItemSystem == nullptr || m_pDrawDevice == nullptr) {
    MV_REPORT_FAILED_AT(GetKernel(), kSource, kLineModules);
  }
  m_routes.Bind(m_pLoginMgr, m_pSafeLock);
  m_state49.SetActorMgr(m_pActorMgr);
  if (m_pGameUI != nullptr) RegisterUI();
  if (m_pDrawDevice != nullptr) {
    // An init event that comes a second time would otherwise lose the reference to the image made
    // before.
    if (m_pAnimImage != nullptr) m_pAnimImage->Release();
    m_pAnimImage = CreateIImageByPath(m_pDrawDevice, UnscrambleText(kOverlayImage), 0, 0, 0);
    if (m_pAnimImage == nullptr) MV_REPORT_FAILED_AT(GetKernel(), kSource, kLineImage);
  }
  return 0;
}

int CEquipEmbroider::OnRelease(stEvent*) {
  // Closing comes first because it still needs the item module to unlock the bag cells and empty
  // the dialog.
  CloseDialog();
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  if (m_pAnimImage != nullptr) m_pAnimImage->Release();
  m_pAnimImage = nullptr;
  m_nAnimFrames = 0;
  m_bAnimStarted = false;
  return 0;
}

int CEquipEmbroider::OnNpcFunction(stEvent* pEvent) {
  int nMode = MODE_CLOSED;
  switch (static_cast<int>(pEvent->nParam2)) {
    case emb::kNpcSplit: nMode = MODE_SPLIT; break;
    case emb::kNpcOpenHole: nMode = MODE_OPEN_HOLE; break;
    case emb::kNpcEmbroid: nMode = MODE_EMBROID; break;
    case emb::kNpcAttrChange: nMode = MODE_ATTR_CHANGE; break;
    // Other NPC functions leave an open dialog untouched, since the switch returns before
    // CloseDialog.
    default: return 0;
  }
  // A dialog opened anew starts empty: what another mode held goes.
  CloseDialog();
  // The attribute change shows its items on its own panel and not in the shared dialog cells, so
  // it may open while another tool has them. A refused mode still returns 1, and the dialog stays
  // closed.
  if (nMode != MODE_ATTR_CHANGE && RefuseWhileCellsTaken()) return 1;
  m_nDlgMode = nMode;
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIOpen, MV_TEXT("%d,%d"), nMode, 1);
  if (nMode == MODE_ATTR_CHANGE && m_pItemwise != nullptr) m_pItemwise->OpenPutPanel(2, kElementPanel);
  return 1;
}

bool CEquipEmbroider::RefuseWhileCellsTaken() {
  if (FindDialogCellsOwner(GetOwner(), EquipTool::Embroider) == nullptr) return false;
  if (m_pHintSystem != nullptr) m_pHintSystem->ShowHint(UnscrambleText(kHintCellsTaken));
  return true;
}

void CEquipEmbroider::SetMode(int nMode) {
  // Accepts -1 to 6. A value outside that range changes nothing, and -1 takes the full closing
  // path so that locks and cells are not left behind.
  if (nMode < MODE_CLOSED || nMode > MODE_ATTR_CHANGE) return;
  if (nMode == MODE_CLOSED) {
    CloseDialog();
    return;
  }
  // A confirmation asked in another mode is no longer the player's.
  if (nMode != m_nDlgMode) m_pendingFor.Clear();
  m_nDlgMode = nMode;
}

void CEquipEmbroider::CloseDialog() {
  // The mode is remembered before it is reset, because the end of this method needs it to choose
  // between clearing the panel and emptying the cells.
  const int nMode = m_nDlgMode;
  m_nDlgMode = MODE_CLOSED;
  ReleaseFashion();
  ReleaseSecond();
  m_locks.ReleaseAll();
  m_pendingFor.Clear();
  // With the records cleared, a reply that arrives after closing no longer matches a costume, even
  // if the same one is placed again.
  for (CSentFor& sent : m_sentFor) sent.Clear();
  m_nChosenHole = m_nChosenAttr = m_nChosenValue = -1;
  m_nAnimFrame4 = m_nAnimFrame5 = -1;
  m_state49.Leave();
  if (nMode == MODE_ATTR_CHANGE && m_pItemwise != nullptr) {
    m_pItemwise->SetPanelOwner(nullptr);
    m_pItemwise->ClearPutPanel();
  } else if (nMode != MODE_CLOSED) {
    // The references the cells hold count on the bag items: they go too.
    for (int nCell = 0; nCell < kCellCount; ++nCell) EmptyCell(nCell);
  }
}

// ---- the costume and the second item

IItemInstance* CEquipEmbroider::BagItem(int nIndex) const {
  if (m_pItemwise == nullptr || nIndex < 0) return nullptr;
  return m_pItemwise->GetContainerItem(equip::kContainerBag, nIndex);
}

IItemContainer* CEquipEmbroider::DialogCells() const {
  return m_pItemwise != nullptr ? m_pItemwise->GetContainer(kElementCells) : nullptr;
}

// Locks the costume's whole stack and records its cell. It does not release an earlier choice, so
// callers run ReleaseFashion first; otherwise the old index would be overwritten while its lock
// stayed.
void CEquipEmbroider::SelectFashion(int nBagIndex) {
  IItemInstance* pItem = BagItem(nBagIndex);
  if (pItem == nullptr || m_pItemwise == nullptr) return;
  m_locks.SetContainer(m_pItemwise->GetContainer(equip::kContainerBag));
  m_locks.Lock(nBagIndex, pItem->GetField(ITEM_FIELD_STACK_COUNT));
  m_nFashionIndex = nBagIndex;
}

void CEquipEmbroider::ReleaseFashion() {
  if (m_nFashionIndex != -1) m_locks.Unlock(m_nFashionIndex);
  m_nFashionIndex = -1;
}

// Unlike SelectFashion, this releases the previous choice itself, and does so before the checks:
// an empty bag cell therefore leaves no second item chosen.
void CEquipEmbroider::SelectSecond(int nBagIndex) {
  ReleaseSecond();
  IItemInstance* pItem = BagItem(nBagIndex);
  if (pItem == nullptr || m_pItemwise == nullptr) return;
  m_locks.SetContainer(m_pItemwise->GetContainer(equip::kContainerBag));
  m_locks.Lock(nBagIndex, pItem->GetField(ITEM_FIELD_STACK_COUNT));
  m_nSecondIndex = nBagIndex;
}

void CEquipEmbroider::ReleaseSecond() {
  // The costume's own lock stays when both name one cell.
  if (m_nSecondIndex != -1 && m_nSecondIndex != m_nFashionIndex) m_locks.Unlock(m_nSecondIndex);
  m_nSecondIndex = -1;
}

void CEquipEmbroider::EmptyCell(int nCell) {
  if (IItemContainer* pCells = DialogCells()) pCells->RemoveItem(nCell);
}

void CEquipEmbroider::PutRefInCell(int nCell, int nBagIndex) {
  IItemContainer* pCells = DialogCells();
  if (pCells == nullptr) return;
  pCells->RemoveItem(nCell);
  IItemInstance* pRef = CreateCellReference(m_pItemwise, equip::kContainerBag, nBagIndex);
  // PlaceItem takes the reference over only when it succeeds. On failure it still belongs to this
  // method and has to be released, or it would leak.
  if (pRef != nullptr && !pCells->PlaceItem(nCell, pRef, 1)) pRef->Release();
}

// Fills a cell with a newly created display item that is not tied to a bag item. The old content
// goes first, so if creation fails the cell ends up empty. An item the cell refuses is released
// here.
void CEquipEmbroider::ShowItemInCell(int nCell, int nItemId, int nCount) {
  IItemContainer* pCells = DialogCells();
  if (pCells == nullptr || m_pItemwise == nullptr) return;
  pCells->RemoveItem(nCell);
  IItemInstance* pItem = m_pItemwise->CreateItemById(nItemId);
  if (pItem != nullptr && !pCells->PlaceItem(nCell, pItem, nCount)) pItem->Release();
}

void CEquipEmbroider::RefreshFashionCell() {
  IItemContainer* pCells = DialogCells();
  IRefItem* pView = RefViewOf(pCells != nullptr ? pCells->GetItem(kCellFashion) : nullptr);
  // Pointing the reference at its cell again reloads the costume's data;
  // the reference gives its previous count back first.
  if (pView != nullptr && m_nFashionIndex != -1) pView->SetRef(equip::kContainerBag, m_nFashionIndex);
}

void CEquipEmbroider::ReadChosenHoles(stHole holes[3]) const { ReadHoles(ItemData(ChosenFashion()), holes); }

void CEquipEmbroider::RefreshHoles() {
  if (m_nFashionIndex == -1) return;
  stHole holes[3];
  ReadChosenHoles(holes);
  for (int nHole = 0; nHole < 3; ++nHole) {
    // Holes 0 to 2 are shown in cells 1 to 3. Each cell is emptied before the state is looked at,
    // so a hole that was just cleared or cut loses its old picture.
    EmptyCell(kCellFirstHole + nHole);
    if (holes[nHole].nState != equip_tables::fashion::kStateEmbroidered) continue;
    // An attribute with no matching item gives 0 and leaves the cell empty.
    if (const int nItem = EmbroidItemOfAttr(holes[nHole].nAttr)) ShowItemInCell(kCellFirstHole + nHole, nItem, 1);
  }
}

bool CEquipEmbroider::HasSameAttr(const stToolAttr& attr) const {
  // -1 stands for no attribute, and it must not match a hole.
  if (attr.nAttr == -1) return false;
  stHole holes[3];
  ReadChosenHoles(holes);
  for (const stHole& hole : holes) {
    if (hole.nState == equip_tables::fashion::kStateEmbroidered && hole.nAttr == attr.nAttr) return true;
  }
  return false;
}

// ---- materials

CEquipEmbroider::stMaterials CEquipEmbroider::CollectMaterials(MaterialKind kind) const {
  stMaterials found;
  IItemContainer* pBag = m_pItemwise != nullptr ? m_pItemwise->GetContainer(equip::kContainerBag) : nullptr;
  if (pBag == nullptr) return found;
  const int nSubType = kSubTypeOfKind[kind];
  const int nSize = pBag->GetSize();
  for (int nIndex = 0; nIndex < nSize; ++nIndex) {
    IItemInstance* pItem = pBag->GetItem(nIndex);
    // Only what can still be used is shown and sent.
    if (!IsMaterial(pItem, nSubType) || m_pItemwise->IsItemExpired(pItem, false)) continue;
    const int nCount = ItemData(pItem).I8(item_data::kCount);
    // A count that is not positive adds nothing to the total, although its cell can still be
    // recorded as the first one.
    const int nAmount = nCount > 0 ? nCount : 0;
    if (IsBound(pItem)) {
      if (found.nFirstBound == -1) found.nFirstBound = nIndex;
      found.nBoundTotal += nAmount;
    } else {
      if (found.nFirstUnbound == -1) found.nFirstUnbound = nIndex;
      found.nUnboundTotal += nAmount;
    }
  }
  return found;
}

void CEquipEmbroider::ShowMaterialCell(int nCell, MaterialKind kind, int nItemId) {
  const stMaterials found = CollectMaterials(kind);
  const int nTotal = found.Total();
  // The cell shows its material even when the bag has none: a total of 0 places one item, while
  // the member below keeps the true 0. Code that needs the real amount must read the member and
  // not the cell.
  ShowItemInCell(nCell, nItemId, nTotal > 0 ? nTotal : 1);
  if (kind == MAT_EMBROID) m_nEmbroidMatCount = nTotal;
  if (kind == MAT_CLEAR) m_nClearMatCount = nTotal;
}

int CEquipEmbroider::OnBagChanged(stEvent*) {
  // Material cells are filled only once a costume is placed, so bag changes before that, or in
  // other modes, need no refresh.
  if (m_nDlgMode == MODE_EMBROID && m_nFashionIndex != -1) {
    ShowMaterialCell(kCellEmbroidMaterial, MAT_EMBROID, kEmbroidMaterialItem);
    ShowMaterialCell(kCellClearMaterial, MAT_CLEAR, kClearMaterialItem);
  }
  return 0;
}

// ---- placing a costume

void CEquipEmbroider::ShowRemind(int nRemindId) const {
  if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(nRemindId, 0);
}

IItemInstance* CEquipEmbroider::PlaceableItem(int nBagIndex) const {
  // The placing methods use these modules without testing them again and rely on a null result
  // here to stop them.
  if (m_pItemwise == nullptr || m_pGameUI == nullptr || m_pRemindSystem == nullptr) return nullptr;
  IItemInstance* pItem = BagItem(nBagIndex);
  // A costume whose stack another dialog took already stays where it is.
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return nullptr;
  return pItem;
}

// Only the three NPC modes that work on dialog cells take a costume this way; in the tool modes,
// the attribute change and the closed state the call does nothing.
void CEquipEmbroider::PlaceInMode(int nBagIndex) {
  switch (m_nDlgMode) {
    case MODE_SPLIT: PlaceForSplit(nBagIndex); break;
    case MODE_OPEN_HOLE: PlaceForOpen(nBagIndex); break;
    case MODE_EMBROID: PlaceForEmbroid(nBagIndex); break;
    default: break;
  }
}

void CEquipEmbroider::PlaceForSplit(int nBagIndex) {
  IItemInstance* pItem = PlaceableItem(nBagIndex);
  if (pItem == nullptr) return;
  if (!IsFashion(pItem)) return ShowRemind(kRemindSplitNotFashion);
  const TimeState state = FashionTimeState(pItem);
  if (state == TIME_NONE) return;
  if (state == TIME_EXPIRED) return ShowRemind(kRemindSplitExpired);
  // Only splitting asks for the time lock; opening holes and embroidering accept a costume that
  // has one.
  if (m_pItemwise->GetTimeLockState(pItem) != 0) return ShowRemind(kRemindSplitLocked);
  // Nothing is released until all checks have passed, so a rejected item leaves the costume placed
  // before it chosen and locked. The pending confirmation goes too, as it was built for that
  // earlier costume.
  ReleaseFashion();
  m_pendingFor.Clear();
  EmptyCell(kCellFashion);
  EmptyCell(kCellProduct);
  PutRefInCell(kCellFashion, nBagIndex);
  SelectFashion(nBagIndex);
  // The product preview follows the costume's binding: a bound costume shows 20719011, an unbound
  // one 20719010.
  ShowItemInCell(kCellProduct, IsBound(pItem) ? kProductItemBound : kProductItem, 1);
  const std::string strTime = state == TIME_LEFT ? RemainingTimeText(SecondsLeft(pItem)) : std::string();
  // The time text stands between single quotes in the script arguments, so it is escaped to keep a
  // quote inside it from ending the string early. It is empty unless the state is TIME_LEFT.
  m_pGameUI->FireUIEvent(kUISplit, MV_TEXT("%d,%d,'%s'"), HoleCount(pItem), static_cast<int>(state),
                         EscapeScriptText(strTime).c_str());
}

void CEquipEmbroider::PlaceForOpen(int nBagIndex) {
  IItemInstance* pItem = PlaceableItem(nBagIndex);
  if (pItem == nullptr) return;
  if (!IsFashion(pItem)) return ShowRemind(kRemindOpenNotFashion);
  const TimeState state = FashionTimeState(pItem);
  if (state == TIME_NONE) return;
  if (state == TIME_EXPIRED) return ShowRemind(kRemindOpenExpired);
  ReleaseFashion();
  m_pendingFor.Clear();
  PutRefInCell(kCellFashion, nBagIndex);
  SelectFashion(nBagIndex);
  // Reads the holes through m_nFashionIndex, so it has to follow SelectFashion; before that the
  // index is -1 and nothing would be drawn.
  RefreshHoles();
  m_pGameUI->FireUIEvent(kUIOpenHole, MV_TEXT("%d"), 1);
}

void CEquipEmbroider::PlaceForEmbroid(int nBagIndex) {
  IItemInstance* pItem = PlaceableItem(nBagIndex);
  if (pItem == nullptr) return;
  if (!IsFashion(pItem)) return ShowRemind(kRemindEmbroidNotFashion);
  const TimeState state = FashionTimeState(pItem);
  if (state == TIME_NONE) return;
  if (state == TIME_EXPIRED) return ShowRemind(kRemindEmbroidExpired);
  ReleaseFashion();
  m_pendingFor.Clear();
  // An offer belonged to the costume it was made for.
  m_nChosenHole = m_nChosenAttr = m_nChosenValue = -1;
  PutRefInCell(kCellFashion, nBagIndex);
  SelectFashion(nBagIndex);
  RefreshHoles();
  // Both materials are counted on placing, because OnBagChanged skips them while no costume is
  // chosen.
  ShowMaterialCell(kCellEmbroidMaterial, MAT_EMBROID, kEmbroidMaterialItem);
  ShowMaterialCell(kCellClearMaterial, MAT_CLEAR, kClearMaterialItem);
  m_pGameUI->FireUIEvent(kUIEmbroid, MV_TEXT("%d"), 1);
}

// ---- replies

int CEquipEmbroider::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (!IsReplyFor(reply, {equip::EQUIP_OP_EMBROID_SPLIT, equip::EQUIP_OP_EMBROID_OPEN, equip::EQUIP_OP_EMBROID,
                          equip::EQUIP_OP_EMBROID_CLEAR, equip::EQUIP_OP_EMBROID_CUT, equip::EQUIP_OP_EMBROID_TRANSFER,
                          equip::EQUIP_OP_EMBROID_ATTR, equip::EQUIP_OP_EMBROID_RESET,
                          equip::EQUIP_OP_EMBROID_ATTR_CHANGE})) {
    return 0;
  }
  // The other modules see every reply too: this one never ends the dispatch.
  if (m_pRemindSystem == nullptr || m_pGameUI == nullptr || m_pItemSystem == nullptr) return 0;
  if (ShowReplyError(m_pRemindSystem, reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_EMBROID_ATTR_CHANGE) {
    // The attribute change keeps no sent record; its reply is accepted by mode alone and dropped
    // once the panel's mode has been left.
    if (m_nDlgMode == MODE_ATTR_CHANGE) OnAttrChanged(reply);
    return 0;
  }
  // A success for a costume that has left the dialog changes nothing.
  if (!HasSentSlot(reply.nOp)) return 0;
  // The slot is the operation's distance from the split: op 19 minus 17 gives slot 2. The match is
  // taken before the record is cleared, and the clearing happens either way, so one request is
  // answered once.
  const bool bForChosen = IsForChosen(m_sentFor[SentSlot(reply.nOp)]);
  m_sentFor[SentSlot(reply.nOp)].Clear();
  if (bForChosen) OnSuccess(reply);
  return 0;
}

void CEquipEmbroider::OnSuccess(const stEquipReply& reply) {
  switch (reply.nOp) {
    case equip::EQUIP_OP_EMBROID_SPLIT:
      ShowRemind(kRemindSplitDone);
      EmptyCell(kCellFashion);
      EmptyCell(kCellProduct);
      // The costume is gone from the dialog after a split, so its lock and index are dropped, and
      // the event below sends -1 for the hole count and the time state.
      ReleaseFashion();
      m_pGameUI->FireUIEvent(kUISplit, MV_TEXT("%d,%d,'%s'"), -1, -1, "");
      break;
    case equip::EQUIP_OP_EMBROID_OPEN:
      ShowRemind(kRemindOpenDone);
      // The reference is reloaded so that the costume cell shows the data as changed by the
      // operation; the hole cells are then rebuilt from the bag item.
      RefreshFashionCell();
      RefreshHoles();
      m_pGameUI->FireUIEvent(kUIOpenHole, MV_TEXT("%d"), 1);
      break;
    case equip::EQUIP_OP_EMBROID:
      ShowRemind(kRemindEmbroidDone);
      RefreshFashionCell();
      RefreshHoles();
      m_nAnimFrame4 = 0;
      m_nAnimFrame5 = -1;
      m_pGameUI->FireUIEvent(kUIEmbroid, MV_TEXT("%d"), 1);
      break;
    case equip::EQUIP_OP_EMBROID_ATTR:
      RefreshFashionCell();
      RefreshHoles();
      // The offered attribute and its value are kept until the player answers. A reset, a newly
      // placed costume or closing the dialog sets them back to -1.
      m_nChosenAttr = reply.body.I8(emb::kReplyAtOfferAttr);
      m_nChosenValue = reply.body.U16(emb::kReplyAtOfferValue);
      m_nAnimFrame4 = m_nAnimFrame5 = 0;
      m_pGameUI->FireUIEvent(kUIEmbroid, MV_TEXT("%d"), 1);
      break;
    case equip::EQUIP_OP_EMBROID_RESET:
      ShowRemind(kRemindResetDone);
      RefreshFashionCell();
      RefreshHoles();
      m_nChosenHole = m_nChosenAttr = m_nChosenValue = -1;
      m_pGameUI->FireUIEvent(kUIEmbroid, MV_TEXT("%d"), 1);
      break;
    case equip::EQUIP_OP_EMBROID_CLEAR:
      ShowRemind(kRemindClearDone);
      // The tool has done its work, so its lock is dropped while the costume stays chosen and
      // locked for the refresh that follows.
      ReleaseSecond();
      RefreshFashionCell();
      RefreshHoles();
      m_pGameUI->FireUIEvent(kUIClear, MV_TEXT(""));
      ShowRemind(kRemindToolDone);
      break;
    case equip::EQUIP_OP_EMBROID_CUT:
      ShowRemind(kRemindCutDone);
      ReleaseSecond();
      RefreshFashionCell();
      RefreshHoles();
      m_pGameUI->FireUIEvent(kUICut, MV_TEXT(""));
      break;
    case equip::EQUIP_OP_EMBROID_TRANSFER:
      ShowRemind(kRemindTransferDone);
      m_pGameUI->FireUIEvent(kUIOpen, MV_TEXT("%d,%d"), MODE_RUBBING, 0);
      break;
    default: break;
  }
}

// Shows the changed costume as a preview built from the item image in the reply, not from a bag
// item. The panel is cleared first, so if the preview cannot be created it simply stays empty.
void CEquipEmbroider::OnAttrChanged(const stEquipReply& reply) {
  if (m_pItemwise == nullptr) return;
  m_pItemwise->ClearPutPanel();
  ShowRemind(kRemindToolDone);
  const CByteReader image = reply.body.Sub(emb::kReplyAtItemImage, item_data::kSize);
  // The item is created from the id inside the image, and its data is then overwritten with the
  // full image so that the preview carries the new attributes.
  IItemInstance* pPreview = m_pItemwise->CreateItem(kKindEquip, image.I32(item_data::kItemId));
  if (pPreview == nullptr) return;
  unsigned char data[item_data::kSize] = {};
  image.Copy(0, data, sizeof data);
  pPreview->SetData(data, static_cast<int>(sizeof data));
  // A preview still shown goes first: handing over replaces without releasing.
  if (m_pItemwise->GetPanelOwner() != nullptr) m_pItemwise->SetPanelOwner(nullptr);
  m_pItemwise->SetPanelOwner(pPreview);
}

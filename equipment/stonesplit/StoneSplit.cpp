/*
 * Runs gem splitting as a small set of states driven by item, mouse and reply events.
 * OnCharmTakenUp arms the charm and notes its cell, and OnCharmDropped passes the target to
 * ShowGems, which fills the dialog cells by socket and remembers where the equipment lies. Script
 * functions then choose a socket and call SendStoneSplit, which needs the socket, its gem and the
 * equipment's position together. ResetStoneSplit brings everything back to idle, where -1 stands
 * for none, after a reply, on closing and on release.
 */
#include "equipment/stonesplit/StoneSplit.h"

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/stonesplit/StoneSplitTexts.h"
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
#include "protocol/items/Records.h"

namespace {
namespace gems = equip_tables::equip_gems;
namespace ss = equip::stonesplit;
using namespace stonesplit_texts;

constexpr const char* kSource = "StoneSplit";
// Fixed numbers handed to MV_REPORT_FAILED_AT along with kSource; they are not tied to where the
// calls stand in this file.
constexpr int kLineModules = 155, kLineNoGem = 316;

// Values compared with GetKind; the gem kind is also what ShowGems passes to CreateItem. The 7
// here is unrelated to the container number 7 of the dialog cells.
constexpr int kKindCharm = 1, kKindEquip = 2, kKindGem = 7;
constexpr int kContainerWorn = 3;
constexpr int kUIOpen = 183;
constexpr int kUIUpdate = 184;
constexpr int kRemindSplitDone = 20146;
// The cursor is set again once it moved this far from where the drag began.
constexpr int kDragSlack = 5;

// The {container, index} record the item-use events point at.
struct stUsePosition {
  std::int32_t nContainer;
  std::int32_t nIndex;
};
// The event parameter carries a pointer to two consecutive 32-bit integers. A null pointer returns
// false and leaves pOut unset, so callers must not read it then.
bool ReadPosition(EventParam nPointer, stUsePosition* pOut) {
  const auto* pPosition = reinterpret_cast<const std::int32_t*>(nPointer);
  if (pPosition == nullptr) return false;
  pOut->nContainer = pPosition[0];
  pOut->nIndex = pPosition[1];
  return true;
}
}  // namespace

MV_BEGIN_EVENT_MAP(CStoneSplit)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CStoneSplit::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CStoneSplit::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CStoneSplit::OnEquipReply)
  MV_EVENT(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, &CStoneSplit::OnMouseMoved)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CStoneSplit::OnCharmTakenUp)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CStoneSplit::OnCharmDropped)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CStoneSplit::OnDragEnded)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CStoneSplit, CreateStoneSplit)

CStoneSplit::CStoneSplit() = default;

// A module unloaded without its release event still gives its picture back.
CStoneSplit::~CStoneSplit() {
  // After a normal release the pointer is already null, so the picture is not given back twice.
  if (m_pSelectImage != nullptr) m_pSelectImage->Release();
}

int CStoneSplit::OnInit(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pGameUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_pItemwise = FindModuleQuiet<IItemwise>(pMgr, MV_KEY(kItemwise));
  m_pHintSystem = FindModuleQuiet<IHintSystem>(pMgr, MV_KEY(kHintSystem));
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pMgr, MV_KEY(kRemindSystem));
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_pSafeLock = FindModuleQuiet<ISafeLock>(pMgr, MV_KEY(kSafeLock));
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  // A missing module among these six is reported, yet start-up goes on and returns 0, so later
  // code has to test the pointers it uses. The hint system, safe lock and resource manager may be
  // absent without a report.
  if (m_pItemwise == nullptr || m_pGameUI == nullptr || m_pLoginMgr == nullptr || m_pActorMgr == nullptr ||
      m_pRemindSystem == nullptr || m_pDrawDevice == nullptr) {
    MV_REPORT_FAILED_AT(GetKernel(), kSource, kLineModules);
  }
  // Has to come after the lookups above, since it passes on the pointers they found.
  m_routes.Bind(m_pLoginMgr, m_pSafeLock);
  if (m_pGameUI != nullptr) RegisterUI();
  // A second init would overwrite the pointer, so the picture held from the first one is released
  // beforehand.
  if (m_pSelectImage != nullptr) m_pSelectImage->Release();
  m_pSelectImage =
      m_pDrawDevice != nullptr ? CreateIImageByPath(m_pDrawDevice, UnscrambleText(kSelectImage), 0, 0, 0) : nullptr;
  return 0;
}

int CStoneSplit::OnRelease(stEvent*) {
  ResetStoneSplit();
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  if (m_pSelectImage != nullptr) m_pSelectImage->Release();
  // Cleared so that neither the destructor nor a later OnInit releases the same picture again.
  m_pSelectImage = nullptr;
  return 0;
}

// ---- the dialog cells

IItemContainer* CStoneSplit::DialogCells() const {
  // Looked up afresh on each call instead of being kept; null when the item module, its item
  // system or the container is missing.
  IItemSystem* pItems = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pItems != nullptr ? pItems->GetContainer(kElementCells, 0) : nullptr;
}

IItemInstance* CStoneSplit::GemInCell(int nSocket) const {
  IItemContainer* pCells = DialogCells();
  // The range test lets callers pass m_nChosenSocket unchecked: -1, meaning no choice, simply
  // gives null, as does any number a script sends that is too high.
  return pCells != nullptr && nSocket >= 0 && nSocket < gems::kShownSockets ? pCells->GetItem(nSocket) : nullptr;
}

void CStoneSplit::ResetStoneSplit() {
  // The cells are this dialog's only while it is open.
  if (m_bDlgOpen) {
    if (IItemContainer* pCells = DialogCells()) pCells->Clear();
  }
  m_bDlgOpen = false;
  m_bCharmArmed = false;
  m_nEquipContainer = m_nEquipIndex = -1;
  m_nChosenSocket = -1;
  m_nCharmContainer = m_nCharmIndex = -1;
}

void CStoneSplit::ShowHint(const char* szScrambled) const {
  // Unscrambles the text itself, so it has to be given one of the scrambled constants, not plain
  // text.
  if (m_pHintSystem != nullptr) m_pHintSystem->ShowHint(UnscrambleText(szScrambled));
}

// ---- taking a charm up and dropping it

bool CStoneSplit::IsSplitCharm(IItemInstance* pItem) {
  // The sub-type is a field of the general item record, so the kind is tested before the record is
  // read that way.
  return pItem != nullptr && pItem->GetKind() == kKindCharm &&
         ItemRecord(pItem).I16(item_records::general::kSubType) == equip_tables::stone_split::kCharmSubType;
}

int CStoneSplit::OnCharmTakenUp(stEvent* pEvent) {
  // A second pick-up event while armed works as a toggle: it disarms and ignores the item. The
  // noted cell stays, and SendStoneSplit will still try it first.
  if (m_bCharmArmed) {
    m_bCharmArmed = false;
    return 0;
  }
  stUsePosition position;
  if (m_pItemwise == nullptr || m_pGameUI == nullptr || !ReadPosition(pEvent->nParam2, &position)) return 0;
  IItemSystem* pItems = m_pItemwise->GetItemSystem();
  IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(position.nContainer, 0) : nullptr;
  IItemInstance* pItem = pContainer != nullptr ? pContainer->GetItem(position.nIndex) : nullptr;
  // A charm whose every unit a dialog holds already cannot be taken up.
  if (pItem == nullptr || IsWholeStackTaken(pItem) || position.nContainer != equip::kContainerBag || !IsSplitCharm(pItem)) {
    return 0;
  }
  m_nCharmContainer = equip::kContainerBag;
  m_nCharmIndex = position.nIndex;
  m_bCharmArmed = true;
  // Marks where the drag starts; OnMouseMoved measures its distance from this point.
  m_dragOrigin.TakeAtPickUp();
  m_pGameUI->SetCursor(UnscrambleText(kCursorCharm));
  return 1;
}

int CStoneSplit::OnMouseMoved(stEvent* pEvent) {
  // Runs before the armed test, so m_dragOrigin is told of mouse moves even while no charm is
  // taken up.
  m_dragOrigin.Seen(pEvent->nParam2);
  if (!m_bCharmArmed || m_pGameUI == nullptr || !m_dragOrigin.MovedBeyond(kDragSlack)) return 0;
  m_pGameUI->SetCursor(UnscrambleText(kCursorCharm));
  return 1;
}

int CStoneSplit::OnDragEnded(stEvent*) {
  // The charm's cell is kept for SendStoneSplit. Since OnCharmDropped requires the armed flag, a
  // drop must be handled before its end event.
  m_bCharmArmed = false;
  return 0;
}

int CStoneSplit::OnCharmDropped(stEvent* pEvent) {
  // The parameters hold the charm, the target item and a pointer to the target's position. The
  // charm's own cell is not taken from here but from what OnCharmTakenUp noted.
  auto* pCharm = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  auto* pTarget = reinterpret_cast<IItemInstance*>(pEvent->nParam3);
  stUsePosition target;
  if (pCharm == nullptr || pTarget == nullptr || !ReadPosition(pEvent->nParam4, &target) || !m_bCharmArmed) return 0;
  if (ItemRecord(pCharm).I16(item_records::general::kSubType) != equip_tables::stone_split::kCharmSubType) return 0;
  // Done before the target is judged, so the charm cursor also goes away when the target is
  // refused below.
  if (m_pGameUI != nullptr) m_pGameUI->ResetCursor();
  if (target.nContainer != equip::kContainerBag && target.nContainer != kContainerWorn) return 0;
  if (pTarget->GetKind() != kKindEquip) {
    ShowHint(kHintNotEquip);
    return 0;
  }
  // Gem inlay works on the gems too; and the dialog cells have one owner.
  const EquipTool busy[] = {EquipTool::Beset};
  // The 1 is the length of busy and has to grow with that list. A refusal shows the hint and
  // leaves the gems already on display unchanged.
  if (RefuseWhenBusy(GetOwner(), EquipTool::StoneSplit, busy, 1, m_pHintSystem, UnscrambleText(kHintToolBusy))) {
    return 0;
  }
  ShowGems(pTarget, target.nContainer, target.nIndex);
  return 0;
}

void CStoneSplit::ShowGems(IItemInstance* pEquip, int nContainer, int nIndex) {
  IItemContainer* pCells = DialogCells();
  // What another equipment showed goes first.
  if (pCells != nullptr) pCells->Clear();
  // Forgotten until the new gems are in place. If the function leaves early, the index stays -1
  // and SendStoneSplit answers with the no-gem hint.
  m_nEquipContainer = m_nEquipIndex = -1;
  m_nChosenSocket = -1;
  const CByteReader block = EquipBlock(pEquip);
  const int nCount = block.U8(gems::kCount);
  if (pCells == nullptr || m_pItemwise == nullptr || nCount == 0) {
    // The dialog opens even with nothing to show, reporting zero entries and zero gems.
    OpenStoneSplitDlg(0, 0);
    return;
  }
  // The entries have room for seven.
  const int nEntries = nCount < gems::kRoom ? nCount : gems::kRoom;
  // Counts entries with a gem id, whatever their socket. An equipment with three entries, one of
  // them with id 0, opens the dialog with 3 and 2.
  int nFilled = 0;
  for (int i = 0; i < nEntries; ++i) {
    if (block.I32(gems::kEntries + gems::kEntrySize * static_cast<std::size_t>(i) + gems::kAtGemId) != 0) ++nFilled;
  }
  // Has to precede UpdateStoneSplit at the end, which sends nothing until the dialog is marked
  // open.
  OpenStoneSplitDlg(nEntries, nFilled);
  for (int i = 0; i < nEntries; ++i) {
    const std::size_t nAt = gems::kEntries + gems::kEntrySize * static_cast<std::size_t>(i);
    const int nSocket = block.U8(nAt + gems::kAtSocket);
    const int nGem = block.I32(nAt + gems::kAtGemId);
    // The socket number, not the entry's order, picks the cell: entry 0 with socket 1 goes to cell
    // 1. Entries without a gem or with a socket beyond the shown ones are skipped.
    if (nSocket >= gems::kShownSockets || nGem == 0) continue;
    IItemInstance* pGem = m_pItemwise->CreateItem(kKindGem, nGem);
    // The created gem is released here when the container does not take it, since nothing else
    // would hold it.
    if (pGem != nullptr && !pCells->PlaceItem(nSocket, pGem, 1)) pGem->Release();
  }
  m_nEquipContainer = nContainer;
  m_nEquipIndex = nIndex;
  UpdateStoneSplit();
}

void CStoneSplit::OpenStoneSplitDlg(int nEntries, int nFilled) {
  if (m_pGameUI != nullptr) {
    // For three entries with two gems the event carries the text "1,3,2". Without a game UI the
    // dialog is not marked open.
    m_pGameUI->FireUIEvent(kUIOpen, UnscrambleText(kFormatOpen), 1, nEntries, nFilled);
    m_bDlgOpen = true;
  }
  // The drag ends with the dialog's opening; the charm's noted cell survives for the request.
  m_bCharmArmed = false;
}

void CStoneSplit::UpdateStoneSplit() {
  if (m_pGameUI == nullptr || !m_bDlgOpen) return;
  // Right after ShowGems no socket is chosen, so the lookup gives null and the dialog is sent 0;
  // it gets 1 once a chosen gem with a view is there.
  IItemInstance* pGem = GemInCell(m_nChosenSocket);
  m_pGameUI->FireUIEvent(kUIUpdate, UnscrambleText(kFormatUpdate), pGem != nullptr && pGem->GetView() != nullptr ? 1 : 0);
}

// ---- the request and its reply

int CStoneSplit::FindSplitCharm() const {
  // Gives the lowest bag index holding a split charm, or -1 when the bag is missing or has none.
  IItemContainer* pBag = m_pItemwise != nullptr ? m_pItemwise->GetContainer(equip::kContainerBag) : nullptr;
  const int nSize = pBag != nullptr ? pBag->GetSize() : 0;
  for (int i = 0; i < nSize; ++i) {
    if (IsSplitCharm(pBag->GetItem(i))) return i;
  }
  return -1;
}

void CStoneSplit::SendStoneSplit() {
  // Reports but does not stop; the lookup with -1 below finds no gem and ends the call with a
  // hint.
  if (m_nChosenSocket == -1) MV_REPORT_FAILED_AT(GetKernel(), kSource, kLineNoGem);
  // Without a chosen gem of a shown equipment there is nothing to split.
  if (m_pItemwise == nullptr || GemInCell(m_nChosenSocket) == nullptr || m_nEquipIndex == -1) {
    ShowHint(kHintNoGem);
    return;
  }
  // The charm taken up, or else the first one of the bag.
  IItemContainer* pCharmCell = m_nCharmContainer != -1 ? m_pItemwise->GetContainer(m_nCharmContainer) : nullptr;
  // The noted cell may have changed since the charm was taken up, so its content is tested again
  // before falling back to the bag search.
  if (pCharmCell == nullptr || !IsSplitCharm(pCharmCell->GetItem(m_nCharmIndex))) {
    m_nCharmIndex = FindSplitCharm();
    // Container and index are set together so that they stay a valid pair or both say none.
    m_nCharmContainer = m_nCharmIndex != -1 ? equip::kContainerBag : -1;
  }
  if (m_nCharmIndex == -1) {
    ShowHint(kHintNoCharm);
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_STONE_SPLIT);
  // Equipment and charm are written alike, four bytes each: the mapped container, kPosSub, the
  // cell index and a 1. The socket number then names the gem to split out.
  req.U8(ss::kAtEquip, m_pItemwise->MapItemKind(m_nEquipContainer))
      .U8(ss::kAtEquip + 1, equip::kPosSub)
      .U8(ss::kAtEquip + 2, m_nEquipIndex)
      .U8(ss::kAtEquip + 3, 1)
      .U8(ss::kAtCharm, m_pItemwise->MapItemKind(m_nCharmContainer))
      .U8(ss::kAtCharm + 1, equip::kPosSub)
      .U8(ss::kAtCharm + 2, m_nCharmIndex)
      .U8(ss::kAtCharm + 3, 1)
      .U8(ss::kAtSocket, m_nChosenSocket)
      .U8(ss::kAtEnd, 0);
  // Dialog and choice stay as they are after sending; OnEquipReply resets them.
  m_routes.Send(req, ss::kGuardA, ss::kGuardB);
}

int CStoneSplit::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply) || reply.nOp != equip::EQUIP_OP_STONE_SPLIT) return 0;
  // ShowReplyError returning true means the error was shown, which rules out the success reminder.
  // Either outcome ends in the reset below, so a further split starts with a new drop.
  if (!ShowReplyError(m_pRemindSystem, reply) && m_pRemindSystem != nullptr) {
    m_pRemindSystem->ShowRemind(kRemindSplitDone, 0);
  }
  ResetStoneSplit();
  return 1;
}

// ---- the chosen gem

int CStoneSplit::ChosenGemLevel() const {
  IItemInstance* pGem = GemInCell(m_nChosenSocket);
  // -1 tells lua_SplitGetCost that there is no level to look up, either because no gem is chosen
  // or because the cell holds another kind.
  if (pGem == nullptr || pGem->GetKind() != kKindGem) return -1;
  return ItemRecord(pGem).I16(equip_tables::stone_split::kGemRecordLevel);
}

bool CStoneSplit::IsChosenGemLost() const {
  return ItemRecord(GemInCell(m_nChosenSocket)).U8(equip_tables::stone_split::kGemRecordLost) != 0;
}

bool CStoneSplit::HasItemAt(const void* pRecord) const {
  // Reads the record's first two 32-bit integers as container and index, so it suits just those
  // callbacks whose record begins that way.
  const auto* pCell = static_cast<const std::int32_t*>(pRecord);
  return pCell != nullptr && m_pItemwise != nullptr && m_pItemwise->GetContainerItem(pCell[0], pCell[1]) != nullptr;
}

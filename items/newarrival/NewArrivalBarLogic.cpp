/*
 * Takes gains and learnt skills from events and turns them into views shown in the bar's cells,
 * held in the item logic's own container. OnItemGained and OnSkillsLearned lead to PutOnBar, which
 * copies the view and gives it to Place or to the waiting queue; Drop and OnBoxAnswer free cells
 * and pull from that queue. OnInit has to run first, as it looks up the modules and registers the
 * UI callbacks, which come back through the singleton. Modules may be missing, so the methods test
 * the pointers they need or rely on a caller that did.
 */
#include "items/newarrival/NewArrivalBarLogic.h"

#include <algorithm>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/SharedRecords.h"
#include "host/data/ItemSystem.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/SatelliteHostModules.h"
#include "host/world/SkillModule.h"
#include "items/itemwise/Itemwise.h"
#include "items/records/ItemRecords.h"
#include "items/texts/TextCopy.h"
#include "items/views/ViewClasses.h"
#include "protocol/Keys.h"
#include "protocol/items/NewArrivals.h"

namespace na = new_arrival;

MV_BEGIN_EVENT_MAP(CNewArrivalBarLogic)
  MV_EVENT(2, 1, &CNewArrivalBarLogic::OnInit)
  MV_EVENT(2, 4, &CNewArrivalBarLogic::OnRelease)
  MV_EVENT(3300, 22, &CNewArrivalBarLogic::OnItemGained)
  MV_EVENT(2700, 28, &CNewArrivalBarLogic::OnSkillsLearned)
  MV_EVENT(2600, 1301, &CNewArrivalBarLogic::OnBoxAnswer)
  MV_EVENT(3300, 20, &CNewArrivalBarLogic::OnDropAsked)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CNewArrivalBarLogic, CreateNewArrivalBarLogic)

namespace {
// Names a container and also goes out as the source kind when SendToShortcutBar asks for an item
// shortcut.
constexpr int kBag = 1;
constexpr int kShortcutBar = 2;
constexpr int kNameSize = 64;
constexpr int kTagSize = 5;
constexpr int kTextSize = 256;
// The limit given to the readers over skill records, both when a skill is learnt and when it is
// dragged out.
constexpr std::size_t kSkillRecordSize = 951;
// The reminders of an arrival: channel 4, the two reminder numbers.
constexpr int kRemindChannel = 4;
constexpr int kRemindGained = 54106;
constexpr int kRemindGainedAmount = 20401;
// The item logic's shortcut request sends the source kind as given with
// this extra value.
constexpr int kShortcutKindAsGiven = 100;
constexpr int kShortcutKindSkill = 10;

// ---- the UI callbacks

int DrawCellCallback(void* pRecord, EventParam, EventParam, EventParam) {
  // The UI takes plain functions without an object, so each callback finds the bar through its
  // singleton. Without a bar or a record the answer is 0, the same as for a cell that is not the
  // bar's.
  CNewArrivalBarLogic* pSelf = CNewArrivalBarLogic::GetSingleton();
  return pSelf != nullptr && pRecord != nullptr ? pSelf->DrawCell(*static_cast<const stItemCell*>(pRecord)) : 0;
}
int HoverCallback(void* pRecord, EventParam, EventParam, EventParam) {
  CNewArrivalBarLogic* pSelf = CNewArrivalBarLogic::GetSingleton();
  return pSelf != nullptr && pRecord != nullptr ? pSelf->Hover(*static_cast<stHoverRecord*>(pRecord)) : 0;
}
int DropCallback(void* pRecord, EventParam, EventParam, EventParam) {
  CNewArrivalBarLogic* pSelf = CNewArrivalBarLogic::GetSingleton();
  return pSelf != nullptr && pRecord != nullptr ? pSelf->Drop(*static_cast<const stDropRecord*>(pRecord)) : 0;
}
int SelectCallback(void* pRecord, EventParam, EventParam, EventParam) {
  CNewArrivalBarLogic* pSelf = CNewArrivalBarLogic::GetSingleton();
  return pSelf != nullptr && pRecord != nullptr ? pSelf->SelectCell(*static_cast<const stCellRef*>(pRecord)) : 0;
}
int DragEndCallback(void*, EventParam, EventParam, EventParam) { return 0; }

// Compares item ids, not unique ids, so two stacks of one item count as the same thing. A missing
// container holds nothing.
bool Holds(IItemContainer* pContainer, int nId) {
  if (pContainer == nullptr) return false;
  for (int i = 0; i < pContainer->GetSize(); ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (pItem != nullptr && pItem->GetId() == nId) return true;
  }
  return false;
}

// The skill family whose learnt entry a skill shortcut stands for (the
// ids of skill shortcuts are already family keys).
int FamilyOf(int nId) { return nId > 10000000 ? item_ids::SkillGroup(nId) : nId; }
}  // namespace

// OnRelease sets the highlight to null and leaves the queue empty, so running the destructor after
// it releases nothing twice.
CNewArrivalBarLogic::~CNewArrivalBarLogic() {
  EmptyQueue();
  if (m_pHighlight != nullptr) m_pHighlight->Release();
}

// ---- lifecycle

int CNewArrivalBarLogic::OnInit(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pLogic = FindModuleQuiet<IItemwise>(pMgr, MV_KEY(kItemwiseSecond));
  m_pSkills = FindModuleQuiet<ISkillModule>(pMgr, MV_KEY(kSkillModule));
  m_pAnimations = FindModuleQuiet<IAnimationMgr>(pMgr, MV_KEY(kAnimationMgr));
  m_pScreen = FindModuleQuiet<IScreenPosition>(pMgr, MV_KEY(kScreenPosition));
  m_pTimer = FindModuleQuiet<ITimer>(pMgr, MV_KEY(kTimer));
  m_pRemind = FindModuleQuiet<IRemindSystem>(pMgr, MV_KEY(kRemindSystem));
  m_pItemData = FindModuleQuiet<IItemDataSource>(pMgr, MV_KEY(kItemData));
  // The container belongs to the item logic; the bar borrows it and does not release it.
  m_pCells = m_pLogic != nullptr ? m_pLogic->GetContainer(na::kContainer) : nullptr;
  // The null test keeps a second start from creating another animation over the one still held.
  if (m_pAnimations != nullptr && m_pHighlight == nullptr) {
    m_pHighlight = m_pAnimations->CreateAnimation(MV_TEXT("res\\uires\\newarrival\\highlight.ani"), 0, 0, 100, 0, 0xFFFFFFFFu);
  }
  if (m_pUI != nullptr) {
    // The callbacks are registered under this module's id, which lets OnRelease drop them with one
    // UnregisterAll. Only the draw callback is registered with kContainer, and DrawCell checks no
    // container; Hover, Drop and SelectCell compare the container themselves.
    const int nId = GetId();
    m_pUI->RegisterCallback(UICB_DRAW_CELL, &DrawCellCallback, nId, na::kContainer, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_HOVER, &HoverCallback, nId, 0, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_DROP, &DropCallback, nId, 0, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_PICK_UP, &SelectCallback, nId, 0, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_DRAG_END, &DragEndCallback, nId, 0, 0, 0, 0);
  }
  return 0;
}

int CNewArrivalBarLogic::OnRelease(stEvent*) {
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  if (m_pHighlight != nullptr) m_pHighlight->Release();
  m_pHighlight = nullptr;
  // The waiting views are the bar's: they go with it.
  EmptyQueue();
  return 0;
}

int CNewArrivalBarLogic::Update(unsigned nElapsedMs) {
  if (m_pCells != nullptr) m_pCells->Update(nElapsedMs);
  return 1;
}

// ---- arrivals

int CNewArrivalBarLogic::OnItemGained(stEvent* pEvent) {
  // The event names the gained item by the two halves of its unique id, high half first, and the
  // item must be found in the bag. A working view is built from it, announced, perhaps offered,
  // and released at the end.
  if (m_pLogic == nullptr) return 0;
  const int nHigh = static_cast<int>(pEvent->nParam2);
  const int nLow = static_cast<int>(pEvent->nParam3);
  const int nAmount = static_cast<int>(pEvent->nParam4);
  std::vector<int> indices;
  if (!m_pLogic->FindItemsByGuid(nLow, nHigh, kBag, 1, &indices, nullptr, nullptr) || indices.empty()) return 0;
  IItemInstance* pItem = m_pLogic->GetContainerItem(kBag, indices.front());
  if (pItem == nullptr) return 0;
  const std::int64_t nUid = pItem->GetUid();
  const int nId = pItem->GetId();
  // The reminder system is required even for the bar: Announce uses m_pRemind without testing it,
  // so this line has to stay ahead of that call.
  if (m_pRemind == nullptr || nId < 1 || pItem->GetField(ITEM_FIELD_STACK_COUNT) < 1) return 0;
  const int nType = m_pLogic->GetItemType(nId);
  const void* pRecord = m_pLogic->GetItemRecord(nId);
  IItemInstance* pView = pRecord != nullptr ? m_pLogic->CreateItemById(nId) : nullptr;
  if (pView == nullptr) return 0;
  // Instance data replaces what the new view was created with; when there is none for this unique
  // id, the view keeps its created state.
  if (const unsigned char* pData = m_pItemData != nullptr ? m_pItemData->GetItemData(nUid) : nullptr) {
    pView->SetData(pData, kItemDataBytes);
  }
  pView->SetUid(nUid);
  // Announcing comes before the offer test, so an item that is already on the bar or has no quick
  // use still gets its reminders.
  Announce(pView, nUid, nAmount);
  if (IsOffered(pView, pRecord)) PutOnBar(pView);
  const CByteReader record(pRecord, static_cast<std::size_t>(m_pLogic->GetRecordSize(nType)));
  if (nType == ITEM_TYPE_CONSUMABLE && record.I16(na::kGeneralSubType) == na::kGuideSubType && m_pUI != nullptr) {
    if (IUIControl* pControl = m_pUI->FindControl(MV_TEXT("NewArrivalBar.GuideMark"))) {
      stUIVar var;
      var.nProp = UIVAR_SHOWN;
      var.dValue = 1.0;
      pControl->SetVar(var);
    }
  }
  // PutOnBar made its own copy, so this view is released whether or not it was offered.
  pView->Release();
  return 0;
}

void CNewArrivalBarLogic::Announce(IItemInstance* pView, std::int64_t nUid, int nAmount) {
  const int nId = pView->GetId();
  const char* szItemName = m_pLogic->GetItemName(nId);
  // An item without a name gets neither reminder.
  if (szItemName == nullptr || szItemName[0] == 0) return;
  char szName[kNameSize] = {};
  char szTag[kTagSize] = {};
  // The tag starts as that of quality 0, so there is a default in place before the view is asked
  // for its own name and tag.
  CopyGbkText(szTag, sizeof szTag, m_pLogic->GetQualityTag(0));
  item_view::ViewNameAndQuality(pView->GetView(), pView->GetKind(), szName, kNameSize, szTag, kTagSize);
  // The reminders take the 64-bit unique id as two ints. For 0x0000000200000005 the low half is 5
  // and the high half is 2; the unsigned casts keep a sign bit from spreading into the halves.
  const int nLow = static_cast<int>(static_cast<std::uint32_t>(nUid));
  const int nHigh = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(nUid) >> 32));
  char szText[kTextSize];
  if (nAmount < 2) {
    SafeSprintf(szText, kTextSize, MV_TEXT("获得了%s%s/C00"), szTag, szName);
  } else {
    SafeSprintf(szText, kTextSize, MV_TEXT("获得了%s%s/C00×%d"), szTag, szName, nAmount);
  }
  // The text is passed as an argument to a "%s" format, so a percent sign in an item name is shown
  // and not read as a format.
  m_pRemind->ShowText(kRemindChannel, kRemindGained, MV_TEXT("%s"), szText, nId, nLow, nHigh);
  // An amount of 3 rebuilds the text for the second reminder, without the leading words and with a
  // space before ×3. For 0 or 1 the second reminder repeats the first text unchanged.
  if (nAmount > 1) SafeSprintf(szText, kTextSize, MV_TEXT("%s%s/C00 ×%d"), szTag, szName, nAmount);
  m_pRemind->ShowText(kRemindChannel, kRemindGainedAmount, MV_TEXT("%s"), szText, nId, nLow, nHigh);
}

// An item is offered when its record allows quick use and its id is not yet on the bar, in the
// queue or on the shortcut bar. The kind picks the record layout, so each case must read with the
// offsets of its own layout.
bool CNewArrivalBarLogic::IsOffered(IItemInstance* pItem, const void* pRecord) {
  const int nId = pItem->GetId();
  const int nKind = pItem->GetKind();
  const CByteReader record(pRecord, static_cast<std::size_t>(m_pLogic->GetRecordSize(nKind)));
  bool bQuickUse = false;
  switch (nKind) {
    case ITEM_TYPE_CONSUMABLE:
    case ITEM_TYPE_QUEST:
    case ITEM_TYPE_PACKAGE:
    case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT:
    case ITEM_TYPE_CLASS_70:
      // These kinds share the general layout, where the flag alone is not enough: the record must
      // also name a skill to use.
      bQuickUse = record.U8(na::kGeneralQuickUse) != 0 && record.I32(na::kGeneralUseSkill) > 0;
      break;
    case ITEM_TYPE_EQUIPMENT: bQuickUse = record.U8(na::kEquipQuickUse) != 0; break;
    case ITEM_TYPE_PET: bQuickUse = record.U8(na::kPetQuickUse) != 0; break;
    case ITEM_TYPE_CARD: bQuickUse = record.U8(na::kCardQuickUse) != 0; break;
    default: break;
  }
  if (!bQuickUse || Holds(m_pCells, nId)) return false;
  // The queue is searched as well as the cells; otherwise a second gain of a waiting item would
  // later fill two cells with the same id.
  if (std::any_of(m_queue.begin(), m_queue.end(), [nId](IItemInstance* p) { return p->GetId() == nId; })) return false;
  return !Holds(m_pLogic->GetContainer(kShortcutBar), nId);
}

int CNewArrivalBarLogic::OnSkillsLearned(stEvent* pEvent) {
  if (m_pSkills == nullptr) return 0;
  // nParam2 carries the address of the message body. The count is checked against kMaxEntries
  // before the loop, which keeps the entry offsets within the message.
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), na::kSkillsLearnedSize);
  const int nCount = body.I8(na::kCount);
  if (body.I16(na::kResult) != 0 || body.U8(na::kOp) != na::kNewSkillsOp || nCount < 1 || nCount > na::kMaxEntries) {
    return 0;
  }
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = na::kEntries + na::kEntrySize * static_cast<std::size_t>(i);
    const int nId = body.I32(nAt);
    if (body.U8(nAt + na::kEntryFlag) != 1) continue;
    // A whole family id is level 1.
    const int nLevel = item_ids::SkillLevel(nId) == 0 ? 1 : item_ids::SkillLevel(nId);
    // The skill is looked up by family, not by the learnt id, so 30012301 asks for 300123.
    ISkillObject* pSkill = m_pSkills->GetSkill(item_ids::SkillGroup(nId), 1, 0);
    const void* pRecord = pSkill != nullptr ? pSkill->GetRecord() : nullptr;
    // Only a first level is offered: 30012300 and 30012301 both count as level 1, while 30012302
    // is a raise of a known skill and is skipped.
    if (pRecord == nullptr || nLevel != 1) continue;
    const CByteReader record(pRecord, kSkillRecordSize);
    if (record.U8(na::kSkillOffered) != 1 || record.U8(na::kSkillShortcut) == 0) continue;
    // The view stays with the skill object, so it is not released here.
    if (IItemInstance* pView = pSkill->GetItem()) PutOnBar(pView);
  }
  return 0;
}

// ---- the cells

bool CNewArrivalBarLogic::HasFiveCells() const { return m_pCells != nullptr && m_pCells->GetSize() == na::kCells; }

void CNewArrivalBarLogic::PutOnBar(IItemInstance* pSource) {
  if (pSource == nullptr || m_pLogic == nullptr || m_pCells == nullptr || m_pTimer == nullptr) return;
  // A container of another size gives no free cell, so arrivals are queued; this also keeps Place
  // from indexing m_cells beyond its entries.
  const int nFree = HasFiveCells() ? m_pCells->FindFreeCell(0, -1) : -1;
  // The limit is tested before the copy is made, so a refused arrival leaves nothing to release.
  // With 39 waiting one more is taken, with 40 it is dropped.
  if (nFree < 0 && m_queue.size() >= kMaxQueued) return;
  IItemInstance* pView = m_pLogic->CreateItem(pSource->GetKind(), pSource->GetId());
  if (pView == nullptr) return;
  pView->SetData(pSource->GetData(), kItemDataBytes);
  pView->SetUid(pSource->GetUid());
  if (nFree < 0) {
    m_queue.push_back(pView);
  } else {
    Place(nFree, pView);
  }
  FireRefresh();
}

void CNewArrivalBarLogic::Place(int nCell, IItemInstance* pView) {
  // The view passes to the container only when SetItem succeeds; on a refusal it has no other
  // owner and is released here. m_pTimer and m_pLogic are used untested, because views come only
  // from PutOnBar or the queue it fills, and PutOnBar checks both.
  if (!m_pCells->SetItem(nCell, pView, 1)) {
    pView->Release();
    return;
  }
  // An item that casts a skill stands for the first of its kind in the bag.
  if (pView->GetKind() == ITEM_TYPE_ITEM_SKILL) {
    int nIndex = -1;
    if (m_pLogic->FindBagItem(pView->GetId(), &nIndex, nullptr)) m_pCells->SetLink(nCell, m_pLogic->GetContainerItem(kBag, nIndex));
  }
  // Resetting the state starts a new highlight; a cell clicked for its previous item would
  // otherwise stay dark for the new one.
  m_cells[nCell].bClicked = false;
  m_cells[nCell].nShownAtMs = m_pTimer->GetNowMs();
}

void CNewArrivalBarLogic::FireRefresh() {
  if (m_pUI != nullptr) m_pUI->FireUIEvent(na::kRefreshEvent, MV_TEXT("%d"), na::kContainer);
}

void CNewArrivalBarLogic::EmptyQueue() {
  for (IItemInstance* pView : m_queue) pView->Release();
  m_queue.clear();
}

// Empties the cells only. The queue stays, and the old click states do no harm because Place
// resets them.
void CNewArrivalBarLogic::ClearCells() {
  if (m_pCells != nullptr) m_pCells->Clear();
}

// Moves up to nMax waiting views into free cells, oldest first. A view whose cell refuses it has
// been released by Place and still counts, so the loop always ends.
void CNewArrivalBarLogic::RefillFromQueue(int nMax) {
  for (int n = 0; n < nMax && !m_queue.empty() && HasFiveCells();) {
    const int nFree = m_pCells->FindFreeCell(0, -1);
    if (nFree < 0) break;
    IItemInstance* pView = m_queue.front();
    m_queue.pop_front();
    Place(nFree, pView);
    ++n;
  }
}

int CNewArrivalBarLogic::OnBoxAnswer(stEvent* pEvent) {
  const int nAnswer = static_cast<int>(pEvent->nParam1);
  if (nAnswer == na::kAnswerDismiss) {
    // The queue goes too, so nothing comes back into the cells after a dismissal.
    EmptyQueue();
    ClearCells();
  } else if (nAnswer == na::kAnswerRefill) {
    ClearCells();
    if (m_queue.empty()) {
      FireRefresh();
    } else {
      // Each view put on the bar refreshes it, as an arrival does.
      for (int n = 0; n < na::kCells && !m_queue.empty(); ++n) {
        // With 7 views waiting, five turns fill the five cells and 2 stay queued. The bound on n
        // also ends the loop when no cell can be filled.
        RefillFromQueue(1);
        FireRefresh();
      }
    }
  }
  return 0;
}

int CNewArrivalBarLogic::DrawCell(const stItemCell& hostCell) {
  // The host's rectangle, held to the drawing limits before the views and
  // the offsets use it.
  const stItemCell cell = HeldCell(hostCell);
  if (m_pCells == nullptr || m_pSkills == nullptr || m_pTimer == nullptr || m_pScreen == nullptr) return 0;
  if (cell.nIndex < 0 || cell.nIndex >= na::kCells) return 0;
  IItemInstance* pItem = m_pCells->GetItem(cell.nIndex);
  if (pItem == nullptr) return 0;
  IItem* pView = pItem->GetView();
  // Stays 0 for anything but a learnt skill, and a 0 skips the cool-down drawing below.
  int nSkillId = 0;
  if (pItem->GetKind() == ITEM_TYPE_SKILL) {
    // A skill is drawn as the skill the player has learnt of its family.
    if (ISkillObject* pSkill = m_pSkills->GetSkill(FamilyOf(pItem->GetId()), 1, 0)) {
      IItemInstance* pLearnt = pSkill->GetItem();
      if (pLearnt != nullptr && pLearnt->GetView() != nullptr) pView = pLearnt->GetView();
      nSkillId = pSkill->GetCurrentSkillId();
    }
  }
  if (pView != nullptr) pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  const stCellState& state = m_cells[cell.nIndex];
  // A click or the end of kHighlightMs stops the highlight; nothing has to be reset until Place
  // uses the cell again.
  if (m_pHighlight != nullptr && !state.bClicked && m_pTimer->GetNowMs() - state.nShownAtMs < na::kHighlightMs) {
    int nScreenX = 0, nScreenY = 0;
    m_pScreen->GetScreenPosition(&nScreenX, &nScreenY);
    const stPoint screen = ClampedPoint(nScreenX, nScreenY);
    // The cell is placed relative to the screen position, so that is added here, and the frame
    // starts 2 pixels up and left of the cell.
    m_pHighlight->SetPosition(cell.x + screen.x - 2, cell.y + screen.y - 2);
    m_pHighlight->Draw();
  }
  ICoolDownMgr2* pCoolDowns = m_pLogic != nullptr ? m_pLogic->GetCoolDownMgr() : nullptr;
  if (nSkillId != 0 && pCoolDowns != nullptr) {
    const std::int64_t nOwner = m_pSkills->GetSkillOwnerId(nSkillId);
    pCoolDowns->DrawCoolDown(&cell, nSkillId, static_cast<int>(nOwner), static_cast<int>(nOwner >> 32), 0);
  }
  // The overlays drawn after it still come.
  return 0;
}

int CNewArrivalBarLogic::Hover(stHoverRecord& record) {
  if (record.nContainer != na::kContainer) return 0;
  record.bHasItem = record.bCanPickUp = record.bShowTip = record.bReserved = 1;
  return 1;
}

int CNewArrivalBarLogic::SelectCell(const stCellRef& record) {
  if (record.nContainer != na::kContainer || record.nIndex < 0 || record.nIndex >= na::kCells || m_pCells == nullptr) {
    return 0;
  }
  // A click on an empty cell changes nothing.
  if (m_pCells->GetItem(record.nIndex) != nullptr) m_cells[record.nIndex].bClicked = true;
  return 0;
}

int CNewArrivalBarLogic::Drop(const stDropRecord& record) {
  if (record.nSrcContainer != na::kContainer) return 0;
  // A drop back onto the bar is taken as handled, and the item stays where it was.
  if (record.nDstContainer == na::kContainer) return 1;
  IItemInstance* pItem = m_pCells != nullptr ? m_pCells->GetItem(record.nSrcIndex) : nullptr;
  if (pItem == nullptr) return 0;
  if (record.nDstContainer == kShortcutBar) {
    IShortCutMgr* pLayouts = m_pLogic != nullptr ? m_pLogic->GetShortcutMgr() : nullptr;
    // The bar belongs to a layout while one is switched in.
    if (pLayouts != nullptr && pLayouts->IsSwitched()) return 1;
    // The request is built from pItem, so it must go out before RemoveItem empties the cell. A
    // drop on any container other than the shortcut bar and this one removes the item without a
    // request.
    SendToShortcutBar(pItem, record.nDstIndex);
  }
  m_pCells->RemoveItem(record.nSrcIndex);
  // One freed cell takes one waiting view, so the bar stays full while the queue lasts.
  if (!m_queue.empty()) {
    RefillFromQueue(1);
    FireRefresh();
  } else if (m_pCells->GetUsedCount() == 0) {
    // The last one has gone: the bar closes.
    FireRefresh();
    ClearCells();
  }
  return 1;
}

// The item logic's drop handling asks first: a drag out of this bar is
// the bar's, so the item logic goes no further and one drag sends one
// request.
int CNewArrivalBarLogic::OnDropAsked(stEvent* pEvent) {
  if (static_cast<int>(pEvent->nParam1) != na::kContainer) return 0;
  stDropRecord record;
  record.nSrcContainer = static_cast<int>(pEvent->nParam1);
  record.nSrcIndex = static_cast<int>(pEvent->nParam2);
  record.nDstContainer = static_cast<int>(pEvent->nParam3);
  record.nDstIndex = static_cast<int>(pEvent->nParam4);
  return Drop(record);
}

void CNewArrivalBarLogic::SendToShortcutBar(IItemInstance* pItem, int nTargetCell) {
  // Sends at most one request: for a skill or for an item that casts a skill. Other kinds return
  // without sending.
  CItemwise* pLogic = CItemwise::GetSingleton();
  if (pLogic == nullptr) return;
  if (pItem->GetKind() == ITEM_TYPE_SKILL) {
    ISkillObject* pSkill = m_pSkills != nullptr ? m_pSkills->GetSkill(FamilyOf(pItem->GetId()), 1, 0) : nullptr;
    const void* pRecord = pSkill != nullptr ? pSkill->GetRecord() : nullptr;
    if (pRecord == nullptr || CByteReader(pRecord, kSkillRecordSize).U8(na::kSkillShortcut) == 0) return;
    // The player's current skill of the family is sent, which may be of a higher level than the
    // one shown when the cell was filled.
    pLogic->SendSetShortcut(nTargetCell, kShortcutKindSkill, pSkill->GetCurrentSkillId(), kShortcutKindAsGiven);
    return;
  }
  if (pItem->GetKind() != ITEM_TYPE_ITEM_SKILL) return;
  int nIndex = -1;
  // The request depends on the bag as it is now: if the last such item has been used up since it
  // was shown, nothing is sent.
  IItemInstance* pFirst = pLogic->FindBagItem(pItem->GetId(), &nIndex, nullptr) ? pLogic->GetContainerItem(kBag, nIndex) : nullptr;
  const void* pRecord = pFirst != nullptr ? pFirst->GetRecord() : nullptr;
  // With no bag item the reader is built over null, which is harmless because pRecord is tested
  // before any read.
  const CByteReader record(pRecord, static_cast<std::size_t>(pLogic->GetRecordSize(pFirst != nullptr ? pFirst->GetKind() : 0)));
  if (pRecord == nullptr || record.U8(na::kGeneralQuickUse) == 0) return;
  pLogic->SendSetShortcut(nTargetCell, kBag, pItem->GetId(), 0);
}

// The callbacks the item logic answers for every element besides clicks
// and drawing: the hover query (10), the tooltip (31), picking an item up
// (18), ending a drag (19), dropping (16), dropping with an amount (34) and
// the answers of the module's message boxes (33). Drags become the move,
// equip, take-off, shortcut and discard requests.
#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
namespace rec = item_records;

constexpr int kBag = 1;
constexpr int kShortcutBar = 2;
constexpr int kWorn = 3;
constexpr int kPets = 8;
constexpr int kPetStore = 9;
constexpr int kPetNow = 10;
constexpr int kSkillList = 66;
constexpr int kLayoutCells = 69;
// This is the mapped id: MapContainerRef turns container 1907, which ItemwiseContainers.cpp calls
// kMountCells, into 43.
constexpr int kMountCells = 43;
constexpr int kPlaceholderCell = 86;
constexpr int kSkillDragCell = 1033;
constexpr int kElementSkills = 44;
constexpr int kElementExtra = 1971;
constexpr int kExtraItems = 124;
// The ground is a drop target without a container, so OnCellDrop skips the target lookup and the
// cell range check for it.
constexpr int kGround = 1001;
constexpr int kKeyShift = 16;
constexpr int kKeyCtrl = 17;
constexpr int kUiEventValue = 47;
constexpr int kUiEventAmount = 56;
constexpr int kRemindWrongCell = 20007;
constexpr int kRemindNoTarget = 24695;
constexpr int kPetLevels = 150;
constexpr std::size_t kPetTipValue = 603;  // int32 of the pet record the current pet's tip shows
// Events of the drag (class 3300) and of the cursor (4200, 15).
constexpr int kCursorClass = 4200;
// Posted with 2 when an item is picked up and with 3 when the drag ends.
constexpr int kCursorId = 15;
constexpr int kEquipCompared = 8;
constexpr int kDropAsked = 20;
constexpr int kDropDone = 11;
constexpr int kViewGone = 9;
// Compared with the answer's nType, not with its nBoxId.
constexpr int kExpiredBoxGroup = 19;

CItemwise* Self() { return CItemwise::GetSingleton(); }

// These three helpers read the item without a null check, so the caller must have one. What can
// still be moved is the count less the reserved and the referenced amounts.
int Count(IItemInstance* pItem) { return pItem->GetField(ITEM_FIELD_STACK_COUNT); }
int Reserved(IItemInstance* pItem) { return pItem->GetField(ITEM_FIELD_RESERVED); }
int References(IItemInstance* pItem) { return pItem->GetField(ITEM_FIELD_REFERENCES); }

// The int of the item's record posted with the cursor events: +788 of an
// equipment record, +700 of any other.
int CursorValue(CItemwise& self, IItemInstance* pItem) {
  // The source cell may be empty by the time a drag ends, and OnCellDragEnd passes its lookup on
  // unchecked.
  if (pItem == nullptr) return 0;
  const bool bEquipment = pItem->GetKind() == ITEM_TYPE_EQUIPMENT;
  const CByteReader r = self.Records().ReaderOf(pItem->GetId());  // as long as the record's own row
  return r.I32(bEquipment ? rec::equipment::kPickUpValue : rec::general::kTeleportValue);
}

// The stack a record allows: +576 of the general record, +561 of a card's.
int MaxStack(CItemwise& self, IItemInstance* pItem) {
  const bool bCard = pItem->GetKind() == ITEM_TYPE_CARD;
  const CByteReader r = self.Records().ReaderOf(pItem->GetId());
  // The limit is a single byte, so no record can allow a stack above 255.
  return r.U8(bCard ? rec::card::kMaxStack : rec::general::kMaxStack);
}

bool KeyDown(int nKey) {
  IInputMgr* pInput = ItemModules().pInput;
  // Without the input module no key counts as held, so a drop then moves the normal amount and
  // asks no split question.
  return pInput != nullptr && pInput->IsKeyDown(nKey);
}

IEquipItem* EquipView(IItemInstance* pItem) {
  // The kind test is what makes the cast valid. The result can be null for equipment too, when the
  // item has no view, so callers test it.
  return pItem != nullptr && pItem->GetKind() == ITEM_TYPE_EQUIPMENT ? static_cast<IEquipItem*>(pItem->GetView()) : nullptr;
}
}  // namespace

bool CItemwise::HasFreeAmount(IItemInstance* pItem) {
  // A stack of 10 with 4 reserved and 6 referenced is used up, since 10 is not greater than 10;
  // with 5 referenced one piece is free.
  return pItem != nullptr && Count(pItem) > Reserved(pItem) + References(pItem);
}

// Reads the shared cell that OnCellPickUp fills for equipment and OnCellDragEnd clears. The
// outputs are written even when no cell is pending, as -1, so the result has to be checked.
bool CItemwise::GetPendingCell(int* pContainer, int* pIndex) {
  const stItemShared& shared = ItemShared();
  if (pContainer != nullptr) *pContainer = shared.nPendingContainer;
  if (pIndex != nullptr) *pIndex = shared.nPendingIndex;
  return shared.nPendingContainer != -1 && shared.nPendingIndex != -1;
}

// ---- hover (kind 10)

int itemwise_callbacks::OnCellHover(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  stHoverRecord* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pSelf == nullptr || pHover == nullptr || pHover->nContainer < 0 || pHover->nIndex < 0) return 0;
  const stItemModules& m = ItemModules();
  const int c = pHover->nContainer;
  IItemInstance* pItem = pSelf->GetContainerItem(c, pHover->nIndex);
  // The bar is answered before the item tests because a cell can carry a host entry without an
  // item. Such a cell can be picked up but shows no tip of its own.
  if (c == kShortcutBar) {
    IShortCutMgr* pLayouts = pSelf->GetShortcutMgr();
    const bool bEntry = m.pShortcutSide != nullptr && m.pShortcutSide->GetEntry(pHover->nIndex) >= 0;
    pHover->bHasItem = 1;
    pHover->bCanPickUp = pItem != nullptr || bEntry;
    pHover->bElementTip = 1;
    // The pick-up flags are already set here, so a switched layout loses the item tip but its
    // cells can still be dragged.
    if ((pLayouts != nullptr && pLayouts->IsSwitched()) || pItem == nullptr) return 0;
    pHover->bShowTip = 1;
    return 1;
  }
  // The answers for these containers do not depend on what the cell holds, so they are given
  // before the item is looked at.
  switch (c) {
    case 12: case 13: case 51: case 52: case 55: case 84: case 116: case 1204:
      pHover->bHasItem = 1;
      pHover->bCanPickUp = 0;
      return 0;
    case kSkillList:
      pHover->bHasItem = pHover->bCanPickUp = pHover->bShowTip = 1;
      return 1;
    case kSkillDragCell:
      pHover->bShowTip = pHover->bElementTip = 1;
      pHover->bCanPickUp = 0;
      return 1;
    case 23: case 86: case 1680: case 1681: case 1682:
      pHover->bHasItem = pHover->bCanPickUp = 0;
      return 0;
    default: break;
  }
  if (pItem != nullptr) {
    // References are not taken off here, while HasFreeAmount below does count them: 10 pieces with
    // 3 reserved and 2 referenced report 7 movable.
    pHover->nMovableCount = Count(pItem) - Reserved(pItem);
    pHover->nItemKind = pItem->GetKind();
    pHover->bHasItem = pHover->bCanPickUp = 1;
    IOpenQuery* pTrade = FindModuleQuiet<IOpenQuery>(pSelf->Kernel(), MV_KEY(kTradeDialog));
    // A stack with nothing free shows no tip, and neither does any item while the trade dialog is
    // open. A missing dialog counts as closed.
    pHover->bShowTip = pSelf->HasFreeAmount(pItem) && (pTrade == nullptr || !pTrade->IsOpen());
    switch (c) {
      case 8: case 45: case 46: case 47: case 80: case 82: case 83: case 84: pHover->bShowTip = 0; break;
      default: break;
    }
    // For 30, 31 and 32 the record is filled in like the others; only the result differs.
    return c == 30 || c == 31 || c == 32 ? 0 : 1;
  }
  if (c == kBag) {
    IItemContainer* pBag = pSelf->GetContainer(kBag);
    // Cells from the bag's current size up to kBagCells exist on screen but are not open yet, so
    // there is nothing to pick up. EmptyCellTip uses the same range for its texts.
    if (pBag != nullptr && pHover->nIndex >= pBag->GetSize() && pHover->nIndex < item_section::kBagCells) {
      pHover->bHasItem = pHover->bCanPickUp = 0;
    }
    return 0;
  }
  if (c == kPets) {
    IItemContainer* pPets = pSelf->GetContainer(kPets);
    // Only cells 3 and 4 can be closed pet cells: with a size of 3 both are, with a size of 4 only
    // cell 4. EmptyCellTip offers to open them under the same condition.
    if ((pHover->nIndex == 3 || pHover->nIndex == 4) && pPets != nullptr && pHover->nIndex >= pPets->GetSize()) {
      pHover->bHasItem = 1;
    }
    pHover->bCanPickUp = 1;
    return 1;
  }
  if (c == kPetStore || c == 81) {
    pHover->bHasItem = pHover->bElementTip = 1;
    pHover->bCanPickUp = 0;
    return 1;
  }
  if (c == kPetNow) {
    pHover->bHasItem = 1;
    pHover->bCanPickUp = 0;
    return 1;
  }
  return 0;
}

// ---- tooltip (kind 31)

// The tip of an empty cell; false when it has none.
static bool EmptyCellTip(CItemwise& self, const stTooltipRecord& tip, char* pOut, int nSize) {
  const int c = tip.nContainer, i = tip.nIndex;
  if (c == kBag) {
    IItemContainer* pBag = self.GetContainer(kBag);
    // An open but empty bag cell has no tip; only the closed cells between the current size and
    // kBagCells have one.
    if (pBag == nullptr || i < pBag->GetSize() || i >= item_section::kBagCells) return false;
    // The first closed cell offers to open itself, a later one to open the cells before it. With a
    // bag size of 24, cell 24 gets the first text and cell 26 the second.
    SafeSprintf(pOut, nSize, "%s", i == pBag->GetSize() ? MV_TEXT("点击开启此背包格") : "点击此处开启此格之前的所有背包格");
    return true;
  }
  if (c == kPets) {
    IItemContainer* pPets = self.GetContainer(kPets);
    if (pPets == nullptr) return false;
    if ((i == 3 || i == 4) && i >= pPets->GetSize()) {
      SafeSprintf(pOut, nSize, "%s", MV_TEXT("开启更多宠物栏"));
      return true;
    }
    // A cell with a value set is not called empty, although no item was found in it.
    if (pPets->GetCellValue(i) != 0) return false;
    SafeSprintf(pOut, nSize, "%s", MV_TEXT("空的宠物栏"));
    return true;
  }
  if (c == kPetStore) {
    // The text is emptied but true is returned, so OnCellTip answers 1 with an empty string
    // instead of 0.
    pOut[0] = 0;
    return true;
  }
  if (c == kPetNow) {
    IActorMgr* pActors = ItemModules().pActorMgr;
    IActor* pPet = pActors != nullptr ? pActors->GetMainPet() : nullptr;
    const int nLevel = pPet != nullptr ? pPet->GetAttribute(103) : 0;
    // Attribute 103 must lie between 1 and 150 or the tip is dropped; without a pet the value is 0
    // and fails as well.
    if (pPet == nullptr || nLevel < 1 || nLevel > kPetLevels) return false;
    const CByteReader record = self.Records().ReaderOf(pPet->GetTemplateId());
    // The record's value stands before the slash and the pet's own attribute after it.
    SafeSprintf(pOut, nSize, MV_TEXT("%d/%d"), record.I32(kPetTipValue), nLevel);
    return true;
  }
  if (c == 84 || c == 1204) {
    // Both containers show one plain number; they differ only in the module that supplies it.
    ITipValue* pSource = FindModuleQuiet<ITipValue>(self.Kernel(), c == 84 ? MV_KEY(kTipValue84) : MV_KEY(kTipValue1204));
    if (pSource == nullptr) return false;
    SafeSprintf(pOut, nSize, "%d", pSource->GetTipValue());
    return true;
  }
  if (c == 116) {
    SafeSprintf(pOut, nSize, "%s", MV_TEXT("放入物品"));
    return true;
  }
  return false;
}

int itemwise_callbacks::OnCellTip(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pSelf == nullptr || pTip == nullptr || pTip->nContainer == 67 || pTip->nContainer == 115) return 0;
  // The last byte is closed before any text is written, so the buffer has an end on the paths that
  // write nothing too.
  pTip->szText[kTooltipTextSize - 1] = 0;
  IItemInstance* pItem = pSelf->GetContainerItem(pTip->nContainer, pTip->nIndex);
  // The placeholder cell takes the shared item when no container item is found, so it gets a
  // normal item tip.
  if (pItem == nullptr && pTip->nContainer == kPlaceholderCell) pItem = ItemShared().pPlaceholderItem;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr) {
    stItemTipRecord record;
    const char* szTip = pView->BuildTip(&record, pTip->nContainer == kShortcutBar, 0);
    // A view with nothing to say ends the request here; the cell is occupied, so the texts for
    // empty cells must not be tried.
    if (szTip == nullptr || szTip[0] == 0) return 0;
    SafeSprintf(pTip->szText, kTooltipTextSize, "%s", szTip);
    return 1;
  }
  // An item without a view still occupies its cell, so it gets no tip rather than one meant for an
  // empty cell.
  if (pItem != nullptr) return 0;
  return EmptyCellTip(*pSelf, *pTip, pTip->szText, kTooltipTextSize) ? 1 : 0;
}

// ---- pick-up (kind 18) and drag end (kind 19)

int itemwise_callbacks::OnCellPickUp(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  const stCellRef* pCell = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr) return 0;
  const stItemModules& m = ItemModules();
  if (pSelf->GetRClickId() != 0) {
    const stCellRef* pHeld = pSelf->GetRClickCell();
    IItemInstance* pHeldItem = pSelf->GetContainerItem(pHeld->nContainer, pHeld->nIndex);
    // The item held by the right click is compared by id, since its cell may have changed
    // meanwhile. If it is still there, this pick-up is given up and the cursor reset; otherwise
    // the held state is stale, is dropped, and the pick-up goes on.
    if (pHeldItem != nullptr && pHeldItem->GetId() == pSelf->GetRClickId()) {
      if (m.pUI != nullptr) m.pUI->ResetCursor();
      return 0;
    }
    pSelf->PostRClickDrop();
  }
  IItemInstance* pItem = pSelf->GetContainerItem(pCell->nContainer, pCell->nIndex);
  if (pItem == nullptr) return 0;
  // Posted before the equipment test, so every picked-up item is announced, while the drag memory
  // below is for equipment alone.
  pSelf->PostEvent(kCursorClass, kCursorId, CursorValue(*pSelf, pItem), 2, 0, 0, false);
  if (m.pUI != nullptr) m.pUI->SetCursor(MV_TEXT("drag"));
  IEquipItem* pView = EquipView(pItem);
  const int nWornCell = pView != nullptr ? pView->GetPart() : -1;
  // Anything that fits no worn cell stops here and leaves the drag memory and the shared pending
  // cell untouched.
  if (nWornCell == -1) return 0;
  stContainerState& state = pSelf->ContainerState();
  stItemShared& shared = ItemShared();
  state.nDragWornCell = nWornCell;
  shared.nPendingContainer = pCell->nContainer;
  shared.nPendingIndex = pCell->nIndex;
  // Equipment dragged off the body has nothing to be compared with; any other is compared with
  // what is worn in the cell it fits.
  IItemInstance* pCompared = pCell->nContainer != kWorn ? pSelf->GetContainerItem(kWorn, nWornCell) : nullptr;
  if (IModule* pNotice = FindModuleQuiet<IModule>(pSelf->Kernel(), MV_KEY(kDragNotice))) pNotice->SendEvent(2600, 1804, 0, 0, 0, 0);
  pSelf->SendEvent(item_events::kItemClass, kEquipCompared, reinterpret_cast<EventParam>(pItem), pCell->nContainer != kWorn,
                   reinterpret_cast<EventParam>(pCompared), 0);
  if (m.pUI != nullptr) m.pUI->FireUIEvent(kUiEventValue, "%d", 0);
  return 0;
}

int itemwise_callbacks::OnCellDragEnd(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  const stCellRef* pCell = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr) return 0;
  stContainerState& state = pSelf->ContainerState();
  stItemShared& shared = ItemShared();
  const int nWornCell = state.nDragWornCell;
  // Cleared at once so that the next drag starts without a worn cell; the copy is still needed for
  // the compared item below.
  state.nDragWornCell = -1;
  pSelf->PostEvent(kCursorClass, kCursorId, CursorValue(*pSelf, pSelf->GetContainerItem(pCell->nContainer, pCell->nIndex)), 3,
                   0, 0, false);
  if (pCell->nContainer == kSkillDragCell && pCell->nIndex == 0) {
    // A drop from this cell onto the bar sets the flag and remembers the id it displaced. The drag
    // end that finds the flag set uses it up and keeps that id for another drop; a drag end
    // without such a drop forgets it.
    if (state.bShortcutDrag) {
      state.bShortcutDrag = false;
    } else {
      state.nShortcutItemId = 0;
    }
  }
  IItemInstance* pSource = shared.nPendingContainer != -1 ? pSelf->GetContainerItem(shared.nPendingContainer, shared.nPendingIndex) : nullptr;
  if (EquipView(pSource) != nullptr) {
    IItemInstance* pCompared =
        shared.nPendingContainer != kWorn && nWornCell != -1 ? pSelf->GetContainerItem(kWorn, nWornCell) : nullptr;
    // The flag is the reverse of the one sent at pick-up: a bag item sends 1 there and 0 here, a
    // worn one 0 and then 1.
    pSelf->SendEvent(item_events::kItemClass, kEquipCompared, reinterpret_cast<EventParam>(pSource),
                     shared.nPendingContainer == kWorn, reinterpret_cast<EventParam>(pCompared), 0);
  }
  // Cleared after the comparison event, because the source item is looked up through this cell.
  // Both values are reset together, so testing the container alone is enough above.
  shared.nPendingContainer = shared.nPendingIndex = -1;
  pSelf->PostEvent(item_events::kItemClass, 13, 0, 0, 0, 0, false);
  return 0;
}

// ---- drop (kind 16)

// The amount asked for when a stack is split (UI event 56).
static void AskAmount(const stDropRecord& drop, IItemInstance* pSource) {
  IGameUI* pUI = ItemModules().pUI;
  if (pUI == nullptr) return;
  // Leads the text as the amount that can be moved, before the full count. Of the four nExtra
  // values the first two are sent, and OnCellDropAmount rebuilds a context of two values and two
  // zeros.
  const int nFree = Count(pSource) - Reserved(pSource) - References(pSource);
  pUI->FireUIEvent(kUiEventAmount, MV_TEXT("%d,%d,%d,%d,%d,%d,%d,%d"), nFree, Count(pSource), drop.nSrcContainer,
                   drop.nSrcIndex, drop.nDstContainer, drop.nDstIndex, drop.nExtra[0], drop.nExtra[1]);
}

// A drop that starts at the shortcut bar without an item: the bar's own
// host entries, and the skills and items dropped onto it from elsewhere.
static int DropShortcutEntry(CItemwise& self, const stDropRecord& drop) {
  const stItemModules& m = ItemModules();
  IShortcutSide* pSide = m.pShortcutSide;
  if (drop.nSrcContainer == kShortcutBar) {
    if (drop.nDstContainer == kShortcutBar) {
      const int nFrom = pSide != nullptr ? pSide->GetEntry(drop.nSrcIndex) : -1;
      const int nTo = pSide != nullptr ? pSide->GetEntry(drop.nDstIndex) : -1;
      // Without the side module both entries are -1, so this return also guards the calls on pSide
      // that follow.
      if (nFrom < 0 && nTo < 0) return 0;
      // Both entries were read before the first write, so this is a true swap. Entry 7 dragged
      // from cell 2 to a cell 5 without an entry leaves 7 in 5 and -1 in 2, and one request goes
      // out, for cell 5.
      pSide->SetEntry(drop.nDstIndex, nFrom);
      pSide->SetEntry(drop.nSrcIndex, nTo);
      if (nFrom >= 0) self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_HOST_ENTRY, nFrom, 100);
      if (nTo >= 0) self.SendSetShortcut(drop.nSrcIndex, item_op::SHORTCUT_HOST_ENTRY, nTo, 100);
      return 1;
    }
    // Dropping an entry off the bar erases it on the side module, except onto the element
    // containers; the clear request is sent in both cases.
    if (drop.nDstContainer != kElementSkills && drop.nDstContainer != kElementExtra && pSide != nullptr) {
      pSide->SetEntry(drop.nSrcIndex, -1);
    }
    self.SendClearShortcut(drop.nSrcIndex);
    return 1;
  }
  if (drop.nDstContainer != kShortcutBar) return 0;
  stContainerState& state = self.ContainerState();
  if (drop.nSrcContainer == kElementSkills || drop.nSrcContainer == kElementExtra) {
    int nId = 0;
    // This source ignores the dragged index and takes the first cell of container 124. The element
    // skills instead go from cell to entry and from entry to id, and a missing step leaves the id
    // at 0, which is refused.
    if (drop.nSrcContainer == kElementExtra) {
      IItemContainer* pExtra = self.GetContainer(kExtraItems);
      IItemInstance* pFirst = pExtra != nullptr ? pExtra->GetItem(0) : nullptr;
      nId = pFirst != nullptr ? pFirst->GetId() : 0;
    } else if (IElementEntries* pEntries = FindModuleQuiet<IElementEntries>(self.Kernel(), MV_KEY(kElementEntries))) {
      const int nEntry = pEntries->GetEntry(drop.nSrcContainer, drop.nSrcIndex);
      nId = nEntry >= 0 ? pEntries->GetEntryId(nEntry) : 0;
    }
    if (nId <= 0) return 0;
    if (nId == 311002 || nId == 321002 || nId == 331002) self.PostEvent(2900, 8, 16, 0, 0, 0, false);
    if (nId == 371002) self.PostEvent(2900, 8, 2, 0, 0, 0, false);
    self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_SKILL, nId, 100);
    IItemInstance* pTarget = self.GetContainerItem(kShortcutBar, drop.nDstIndex);
    // Remembers the id found in the target cell, or the dropped id when the cell is empty, for a
    // later drag from the skill drag cell.
    state.nShortcutItemId = pTarget != nullptr ? pTarget->GetId() : nId;
    return 1;
  }
  if (drop.nSrcContainer == kSkillDragCell && drop.nSrcIndex == 0) {
    IItemInstance* pTarget = self.GetContainerItem(kShortcutBar, drop.nDstIndex);
    // Read before the clear request, because this id becomes the remembered one at the end of the
    // branch.
    const int nTargetId = pTarget != nullptr ? pTarget->GetId() : 0;
    const int nId = state.nShortcutItemId;
    // With nothing remembered, or the same id already in the cell, no request is needed; the
    // remembered id and the flag are still updated.
    if (nId != 0 && nId != nTargetId) {
      self.SendClearShortcut(drop.nDstIndex);
      int nIndex = -1;
      // A known skill is set as a skill. Otherwise the id must be in the bag and of the item-skill
      // type to be set as a bag item; an id that is neither leaves the cell cleared.
      if (m.pSkill != nullptr && m.pSkill->GetSkill(nId, 1, 0) != nullptr) {
        self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_SKILL, nId, 100);
      } else if (self.FindBagItem(nId, &nIndex, nullptr) && self.GetItemType(nId) == ITEM_TYPE_ITEM_SKILL) {
        self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_BAG_ITEM, nId, 100);
      }
    }
    // With A remembered and B in the cell, A goes onto the bar and B is remembered, so B can be
    // dropped next. The flag lets B survive the coming OnCellDragEnd.
    state.nShortcutItemId = nTargetId;
    state.bShortcutDrag = true;
    return 1;
  }
  if (drop.nSrcContainer == kLayoutCells && pSide != nullptr) {
    self.SendClearShortcut(drop.nDstIndex);
    pSide->SetEntry(drop.nDstIndex, pSide->GetEntry(drop.nSrcIndex));
    return 1;
  }
  return 0;
}

// An item dropped onto the shortcut bar from another container.
static int DropOnShortcutBar(CItemwise& self, const stDropRecord& drop, IItemInstance* pSource) {
  const stItemModules& m = ItemModules();
  IShortCutMgr* pLayouts = self.GetShortcutMgr();
  // A switched layout takes no drops, yet the result is 1 as on every path of this function.
  if (pLayouts != nullptr && pLayouts->IsSwitched()) return 1;
  if (drop.nSrcContainer == kSkillList) {
    self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_SKILL, pSource->GetId(), 100);
    return 1;
  }
  if (drop.nSrcContainer == kLayoutCells && m.pShortcutSide != nullptr) {
    m.pShortcutSide->SetEntry(drop.nDstIndex, m.pShortcutSide->GetEntry(drop.nSrcIndex));
    self.SendClearShortcut(drop.nSrcIndex);
    return 1;
  }
  if (drop.nSrcContainer == kMountCells) {
    // The container id itself serves as the shortcut kind here, with 3 as the last value where the
    // other kinds send 100.
    self.SendSetShortcut(drop.nDstIndex, kMountCells, pSource->GetId(), 3);
    return 1;
  }
  const CByteReader general = self.Records().ReaderOf(pSource->GetId());
  // For sources not handled above, the item's own record decides whether it may stand on the bar.
  if (general.U8(rec::general::kShortcutFlag) != 0) {
    // A bag item stands on the bar as kind 1, as the shortcut sections name it.
    self.SendSetShortcut(drop.nDstIndex, item_op::SHORTCUT_BAG_ITEM, pSource->GetId(), 100);
    return 1;
  }
  if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("该物品不能放入快捷栏"));
  return 1;
}

int itemwise_callbacks::OnCellDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  const stDropRecord* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pSelf == nullptr || pDrop == nullptr) return 0;
  CItemwise& self = *pSelf;
  const stItemModules& m = ItemModules();
  const stDropRecord& drop = *pDrop;
  // Whoever handles this event can take the drop over by answering 1. It is asked before any
  // check, so handlers also see drops that would be refused later.
  if (self.SendEvent(item_events::kItemClass, kDropAsked, drop.nSrcContainer, drop.nSrcIndex, drop.nDstContainer,
                     drop.nDstIndex) == 1) {
    return 1;
  }
  IItemInstance* pSource = self.GetContainerItem(drop.nSrcContainer, drop.nSrcIndex);
  // An empty source is not an error: host entries and skills on the bar have no item instance and
  // are handled apart.
  if (pSource == nullptr) return DropShortcutEntry(self, drop);
  IItemInstance* pTarget = drop.nDstContainer != kGround ? self.GetContainerItem(drop.nDstContainer, drop.nDstIndex) : nullptr;
  const bool bBar = drop.nSrcContainer == kShortcutBar || drop.nDstContainer == kShortcutBar;
  const bool bTargetFree = pTarget == nullptr || Reserved(pTarget) + References(pTarget) < 1;
  // Off the bar, the source needs a free piece and the target must be neither reserved nor
  // referenced. Drops with the bar at either end skip this, so a fully reserved stack can still
  // get a shortcut.
  if (!bBar && !(self.HasFreeAmount(pSource) && bTargetFree)) return 0;
  if (drop.nDstContainer == kShortcutBar && pSource->GetKind() == ITEM_TYPE_ITEM_SKILL) {
    self.ContainerState().nShortcutItemId = pSource->GetId();
  }
  if (Reserved(pSource) >= Count(pSource) && !bBar) return 0;
  if (drop.nDstContainer != kGround) {
    IItemContainer* pDst = self.GetContainer(drop.nDstContainer);
    // The branches below pass the target index on without testing it, so it has to be in range by
    // now.
    if (pDst == nullptr || drop.nDstIndex < 0 || drop.nDstIndex >= pDst->GetSize()) return 0;
  }
  // Posted before the branches decide, so it also goes out for drops that are then turned down,
  // such as equipment on the wrong worn cell.
  self.PostEvent(item_events::kItemClass, kDropDone, drop.nSrcContainer, drop.nSrcIndex, drop.nDstContainer,
                 drop.nDstIndex, false);
  const bool bSrcStorage = CItemwise::IsStorageContainer(drop.nSrcContainer);
  const bool bDstStorage = CItemwise::IsStorageContainer(drop.nDstContainer);
  // At least 1 for every drop without the bar, because of the free-amount test above; only bar
  // drops can reach this with 0 or less.
  const int nFree = Count(pSource) - Reserved(pSource) - References(pSource);
  const bool bCtrl = KeyDown(kKeyCtrl);

  if (bSrcStorage && drop.nDstContainer == kWorn && pSource->GetKind() == ITEM_TYPE_EQUIPMENT) {
    IEquipItem* pView = EquipView(pSource);
    // The worn cell must be exactly the part the item fits; a wrong one ends with a reminder
    // instead of being corrected.
    if (pView == nullptr || pView->GetPart() != drop.nDstIndex) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(kRemindWrongCell, 0);
      return 1;
    }
    if (!pView->CheckEquip(true, true)) return 1;
    // MoveItem takes the target container before the source container, but the source cell before
    // the target cell. Mixing these up compiles, as all of them are ints.
    return self.MoveItem(kWorn, drop.nSrcContainer, drop.nSrcIndex, drop.nDstIndex, drop.nExtra, 1);
  }
  if (bSrcStorage && bDstStorage) {
    // Merging needs the same id and room left. A full stack of the same item falls through to the
    // ordinary move below.
    if (pTarget != nullptr && pTarget->GetId() == pSource->GetId() && Count(pTarget) < MaxStack(self, pTarget)) {
      const int nRoom = MaxStack(self, pTarget) - Count(pTarget);
      // Sends the smaller of the free amount and the room: 30 free pieces onto 80 of 99 send 19,
      // and 5 free pieces send 5. Ctrl sends 1. SendMoveItem wants the target cell before the
      // source cell.
      self.SendMoveItem(drop.nSrcContainer, drop.nDstContainer, drop.nDstIndex, drop.nSrcIndex,
                        bCtrl ? 1 : (nFree < nRoom ? nFree : nRoom));
      return 1;
    }
    // Tested after the merge, so Shift opens the split question only when the stack is not merged
    // into another.
    if (KeyDown(kKeyShift) && Count(pSource) > 1) {
      AskAmount(drop, pSource);
      return 1;
    }
    return self.MoveItem(drop.nDstContainer, drop.nSrcContainer, drop.nSrcIndex, drop.nDstIndex, drop.nExtra,
                         bCtrl ? 1 : nFree);
  }
  if (drop.nSrcContainer == kShortcutBar) {
    if (drop.nDstContainer == kShortcutBar) {
      if (m.pShortcutSide != nullptr) {
        const int nFrom = m.pShortcutSide->GetEntry(drop.nSrcIndex);
        // The host entries are swapped along with the items, so both layers of the two cells stay
        // together; the source entry is saved first because it is overwritten here.
        m.pShortcutSide->SetEntry(drop.nSrcIndex, m.pShortcutSide->GetEntry(drop.nDstIndex));
        m.pShortcutSide->SetEntry(drop.nDstIndex, nFrom);
      }
      self.SendSwapShortcut(drop.nSrcIndex, drop.nDstIndex);
    } else {
      self.SendClearShortcut(drop.nSrcIndex);
    }
    return 1;
  }
  if (drop.nDstContainer == kShortcutBar) return DropOnShortcutBar(self, drop, pSource);
  if (drop.nDstContainer == kGround && bSrcStorage) {
    // What may leave the bag is what the moves take: dropped, or destroyed
    // after the question (destroy-only and bound items).
    const stDiscardRule rule = self.DiscardRuleOf(pSource);
    if (!rule.bMayDrop && !rule.bDestroyOnly && !rule.bBound) {
      if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("该物品无法丢弃"));
      return 1;
    }
    // An amount of -1 means none was chosen, so a stack asks first. A single item needs no
    // question and becomes 1 in the clamp below.
    if (Count(pSource) > 1 && drop.nAmount == -1) {
      AskAmount(drop, pSource);
      return 1;
    }
    // Brings the amount into 1 to nFree: with 6 free, 0 gives 1, 4 stays 4 and 9 gives 6.
    const int nAmount = drop.nAmount < 1 ? 1 : drop.nAmount > nFree ? nFree : drop.nAmount;
    return self.MoveItem(kGround, drop.nSrcContainer, drop.nSrcIndex, 0, drop.nExtra, nAmount);
  }
  if (drop.nSrcContainer == kWorn && EquipView(pSource) != nullptr && drop.nDstContainer != kWorn) {
    // Taking equipment off needs an empty target cell; there is no swap with the item lying there.
    if (pTarget != nullptr) {
      if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("目标格已有物品"));
      return 1;
    }
    self.SendTakeOff(drop.nDstContainer, drop.nDstIndex, drop.nSrcIndex);
    return 1;
  }
  return 0;
}

// ---- drop with an amount (kind 34)

int itemwise_callbacks::OnCellDropAmount(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  const stAmountRecord* pAmount = static_cast<const stAmountRecord*>(pRecord);
  if (pSelf == nullptr || pAmount == nullptr) return 0;
  // The record carries two context values while MoveItem expects four, so the rest are zero.
  const int anContext[4] = {pAmount->nParam1, pAmount->nParam2, 0, 0};
  return pSelf->MoveItem(pAmount->nDstContainer, pAmount->nSrcContainer, pAmount->nSrcIndex, pAmount->nDstIndex, anContext,
                         pAmount->nAmount);
}

// ---- message-box answers (kind 33)

int itemwise_callbacks::OnBoxAnswerCell(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = Self();
  const stBoxAnswerRecord* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  if (pSelf == nullptr || pAnswer == nullptr) return 0;
  const stItemModules& m = ItemModules();
  // Any answer other than 1 counts as a refusal.
  const bool bOk = pAnswer->nAnswer == 1;
  const int c = pAnswer->nData1, i = pAnswer->nData2, nThird = pAnswer->nData3;
  // Checked before the box ids because this group is told by its type alone. The answer is
  // consumed on a refusal too, without discarding anything.
  if (pAnswer->nType == kExpiredBoxGroup) {
    if (bOk) pSelf->DiscardExpiredCell();
    return 1;
  }
  if (pAnswer->nType != 1) return 0;
  switch (pAnswer->nBoxId) {
    case 30:
      // The third value only tells whether a target was there: it is not passed to UseItem, and 0
      // brings up the reminder instead.
      if (bOk && nThird != 0) pSelf->UseItem(c, i, 0, 0);
      if (bOk && nThird == 0 && m.pRemind != nullptr) m.pRemind->ShowRemind(kRemindNoTarget, 0);
      return 1;
    case 29:
      if (bOk) pSelf->UseItem(c, i, nThird, 0);
      return 1;
    case 31:
      // The reservation is lifted whatever the answer was, or a refusal would leave the cell
      // locked. It comes before UseItem so that the stack is no longer reserved when it is used.
      if (IItemContainer* pBag = pSelf->GetContainer(kBag)) pBag->SetReserved(i, 0);
      if (bOk) pSelf->UseItem(c, i, nThird, 0);
      return 1;
    case 44:
      // For this box the second value is the argument of the container request, not a cell to use.
      if (bOk && m.pHpMp != nullptr) m.pHpMp->SendContainerRequest(i);
      return 1;
    default:
      return 0;
  }
}

// The expired item of the box is discarded whole; the timed views are told
// of its view first.
void CItemwise::DiscardExpiredCell() {
  const stRememberedCell& cell = UseState().rememberedCell;
  // Copied out of the remembered cell, so a handler of the event below that changes it cannot
  // redirect the discard.
  const int nContainer = cell.nContainer, nIndex = cell.nIndex;
  IItemInstance* pItem = nContainer != -1 ? GetContainerItem(nContainer, nIndex) : nullptr;
  if (pItem == nullptr) return;
  SendEvent(item_events::kItemClass, kViewGone, reinterpret_cast<EventParam>(pItem->GetView()), 0, 0, 0);
  const int nCount = Count(pItem);
  int nMapped = nContainer, nFlag = -1;
  // Mapped only after the item was found, since GetContainerItem needs the original id. A cell of
  // container 9 is sent as 36 with flag -1, a mount cell as 43 with flag 2.
  MapContainerRef(&nMapped, 0, &nFlag);
  SendDiscardItem(nMapped, nFlag, nIndex, nCount, -1, -1);
}

// The bag click and the item use flow: the cell-click and cell-use
// callbacks, the use dispatcher that asks the open dialogs, checks expiry,
// trade, behaviour states, cool-down and usability in that order and then
// uses the item by its kind and record, the shortcut use and the item link.
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "contracts/Gearwright.h"
#include "contracts/Realmworks.h"
#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseUse.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "protocol/Keys.h"
#include "protocol/items/Records.h"

namespace {

namespace gen = item_records::general;

constexpr int kBag = 1;
constexpr int kShortcutBar = 2;
constexpr int kWorn = 3;
constexpr int kPets = 8;
constexpr int kMountCells = 43;
constexpr int kShortcutBar2 = 68;
constexpr int kBead = 109;
constexpr int kExtension = 123;
// Clicks on extension cells arrive with this container number, while the number of open cells is
// read from container kExtension.
constexpr int kExtensionShown = 1970;
constexpr int kBagCellsMax = 120;
constexpr int kExtensionCellsMax = 18;
// With this many pets in the pet container, a summoning item is refused before its question is
// asked.
constexpr int kPetsMax = 5;

// Behaviour states the flow asks.
constexpr int kStateFrozen = 7;
constexpr int kStateNoItems = 47;
constexpr int kStateSilenced = 34;
constexpr int kStateGround = 14;
constexpr int kStatePrepare = 18;
constexpr int kStateCombo = 33;
constexpr int kStateTeleport = 22;
constexpr int kSubTypeQuietSkill = 243;
constexpr int kActorPlayer = 2;
constexpr int kActorNpc = 5;

// Values of the cast-kind byte in a skill record. UseShortcutSkill casts nothing for other values.
constexpr int kCastKindPlain = 1;
constexpr int kCastKindToggle = 2;

// Dereferences the singleton without a test, so it needs a living module. OnCellClick and
// OnCellUse test for null before they reach code that calls it.
CItemwise& Self() { return *CItemwise::GetSingleton(); }

IItemContainer* ContainerOf(int nContainer) { return Self().GetContainer(nContainer); }

using itemwise_use::ChosenTarget;
using itemwise_use::InState;
using itemwise_use::PlayerStates;

// The text goes in as an argument of "%s", so a percent sign inside it is not read as a format.
void ShowTextRemind(int nChannel, int nReminder, const char* szText) {
  if (IRemindSystem* pRemind = ItemModules().pRemind) pRemind->ShowText(nChannel, nReminder, "%s", szText);
}

// ---- the dialogs that take a click

template <class I>
I* PlainModule(const char* szKey) {
  return FindModuleQuiet<I>(Self().Kernel(), szKey);
}

bool DirectoryDialogOpen(const char* szKey) {
  IUseDialog* p = ModuleAs<IUseDialog>(itemwise_use::DirectoryModule(szKey));
  return p != nullptr && p->IsDialogOpen();
}

// Asked at every use, in this order; a missing module counts as "no".
bool SomeDialogTakesTheClick() {
  const char* const kFirstSeven[] = {MV_KEY(kUseDialog1), MV_KEY(kUseDialog2), MV_KEY(kUseDialog3),
                                     MV_KEY(kUseDialog4), MV_KEY(kUseDialog5), MV_KEY(kUseDialog6),
                                     MV_KEY(kUseDialog7)};
  for (const char* szKey : kFirstSeven) {
    if (DirectoryDialogOpen(szKey)) return true;
  }
  if (IUseDialog* p = PlainModule<IUseDialog>(keys::kSkillSoulMgr); p != nullptr && p->IsDialogOpen()) return true;
  if (IEquipSplit* p = PlainModule<IEquipSplit>(keys::kEquipSplit); p != nullptr && p->IsDlgOpen()) return true;
  if (ITrumpSystem* p = ItemModules().pTrump; p != nullptr && p->IsDialogOpen()) return true;
  if (IEquipGodBlessCast* p = PlainModule<IEquipGodBlessCast>(keys::kEquipGodBlessCast); p != nullptr && p->IsDlgOpen()) {
    return true;
  }
  if (IEquipAttrMerge* p = PlainModule<IEquipAttrMerge>(keys::kEquipAttrMerge); p != nullptr && p->IsDlgOpen()) return true;
  if (IEquipRaise* p = PlainModule<IEquipRaise>(keys::kEquipRaise); p != nullptr && p->IsDlgOpen()) return true;
  if (DirectoryDialogOpen(MV_KEY(kUseDialog8)) || DirectoryDialogOpen(MV_KEY(kUseDialog9))) return true;
  if (IPetEquipLogic* p = PlainModule<IPetEquipLogic>(keys::kPetEquipLogic); p != nullptr && p->IsDialogOpen()) return true;
  if (IMV5VIP* p = PlainModule<IMV5VIP>(keys::kMV5VIP); p != nullptr && p->IsFishSubmitOpen()) return true;
  if (IRideSystem* p = PlainModule<IRideSystem>(keys::kRideSystem); p != nullptr && p->IsDialogOpen()) return true;
  if (INPCSystem* p = PlainModule<INPCSystem>(keys::kNPCSystem); p != nullptr && p->IsDialogOpen()) return true;
  return false;
}

// ---- forwarding a use by the item

bool IsCell(const stCellRef& cell, IItemContainer* pContainer) {
  // The index runs from 0 to size - 1: in a container of 30 cells, 29 passes and 30 does not. A
  // missing container has no cells.
  return pContainer != nullptr && cell.nIndex >= 0 && cell.nIndex < pContainer->GetSize();
}

// pTarget must not be null, which the callers test first. The item is named by its cell and the
// target by its net id.
void UseOnTarget(const stCellRef& cell, IActor* pTarget) {
  Self().SendUseItemOnActor(cell.nContainer, cell.nIndex, pTarget->GetNetId());
}

// Reserves the whole stack of a bag cell.
void ReserveStack(int nIndex, IItemInstance* pItem) {
  // A cell reserved this way is refused by UseCellItem, which stops at a reserved amount above 0.
  // The stack therefore cannot be used a second time until the reservation is given back.
  if (IItemContainer* pBag = ContainerOf(kBag)) pBag->SetReserved(nIndex, pItem->GetField(ITEM_FIELD_STACK_COUNT));
}

void FireFlag(int nEvent, int nValue) {
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(nEvent, "%d", nValue);
}

// The last step of the dispatcher: the item used by its kind and record.
int ForwardUse(const stCellRef& cell, IItem* pView, IItemInstance* pItem) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  const int nKind = pItem->GetKind(), nId = pItem->GetId();
  int nClass = 0, nSubType = 0;
  self.GetItemClass(nId, &nClass, &nSubType);
  // The reader may be empty, so branches that read from it need a size test where a missing record
  // matters.
  const CByteReader record = self.Records().Reader(nKind, pItem->GetRecord());
  const int nContainer = cell.nContainer, nIndex = cell.nIndex;

  // Tested before the kind, so this sub-type takes the pair path for items of every kind.
  if (nSubType == 186) {
    self.SetPairNotify(nContainer, nIndex);
    return 0;
  }
  // Sub-type 203 is left out so that it can reach its own case in the class 58 switch below. With
  // another class it runs on to the confirmation test and the plain send.
  if (nKind == ITEM_TYPE_ITEM_SKILL && nSubType != 203) {
    itemwise_use::UseSkillItem(pItem, nIndex, nContainer);
    return 0;
  }
  // The kind test is what makes the cast of the view to IEquipItem valid.
  if (nKind == ITEM_TYPE_EQUIPMENT) {
    // The move handling sends the equip request (operation 3).
    self.MoveItem(kWorn, nContainer, nIndex, static_cast<IEquipItem*>(pView)->GetPart(), nullptr, 1);
    // An empty record has no pick-up value to read, so only this event is left out; the move has
    // been requested already and event 2900 still follows.
    if (record.Size() != 0) self.PostEvent(4200, 15, record.I32(item_records::equipment::kPickUpValue), 10, 0, 0, false);
    self.PostEvent(2900, 8, 11, 0, 0, 0, false);
    return 0;
  }
  // Sub-types without a case fall out of the switch and go on. Class 58 with 235 or 237 depends on
  // this, as their tests stand further down.
  if (nClass == 58) {
    switch (nSubType) {
      case 74:
        // Event 356 carries 1 when the character is free to act and 2 when not. Only the first
        // case remembers the cell, so after a refusal nLinkIndex keeps its earlier value.
        if (self.IsFreeToAct()) {
          FireFlag(356, 1);
          self.UseState().nLinkIndex = nIndex;
        } else {
          FireFlag(356, 2);
        }
        return 0;
      case 201: FireFlag(357, 1); return 0;
      case 258: FireFlag(358, 1); return 0;
      case 203:
        self.SendItemEvent(4300, 9, nIndex, 0, 0, 0);
        FireFlag(523, 1);
        return 0;
      case 262:
        // Nothing is sent here. A container item already present gives a reminder; otherwise a
        // question is shown, and the box carries the container and index of the cell it is about.
        if (m.pHpMp != nullptr && m.pHpMp->HasContainerItem()) {
          if (m.pRemind != nullptr) m.pRemind->ShowRemind(55381, 0);
        } else if (m.pUI != nullptr) {
          m.pUI->MessageBox(MV_TEXT("确定要放入该珠子吗？"), "Message", 1, 44, 44, nContainer, nIndex, 0, "Check Message");
        }
        return 1;
      default: break;
    }
  }
  // This use only remembers the cell and shows reminder 51002 with the item's name; no use request
  // leaves from here.
  if (nKind == ITEM_TYPE_CONSUMABLE && nSubType == 15) {
    self.UseState().lastUsedCell = cell;
    if (m.pRemind != nullptr) m.pRemind->ShowRemindFmt(0, 51002, nContainer, nIndex, MV_TEXT("%s"), self.GetItemName(nId));
    return 0;
  }
  if (nKind == ITEM_TYPE_CONSUMABLE && nSubType == 139) {
    // Without a chosen target, or with one that is not a player, nothing is sent and no message
    // appears.
    IActor* pTarget = ChosenTarget();
    if (pTarget != nullptr && pTarget->GetKind() == kActorPlayer) UseOnTarget(cell, pTarget);
    return 0;
  }
  if (nClass == 58 && nSubType == 235) {
    // Unlike sub-type 139 above, a missing or unsuitable target does not stop the use: the item is
    // then sent without a target.
    IActor* pTarget = ChosenTarget();
    if (pTarget != nullptr && pTarget->GetKind() == kActorNpc) {
      UseOnTarget(cell, pTarget);
    } else {
      self.SendUseItem(nContainer, nIndex, 0, 0);
    }
    return 0;
  }
  if (nClass == 58 && nSubType == 237) {
    self.UseBagExpansionItem(pItem->GetRecord(), nContainer, nIndex);
    return 1;
  }
  if (nKind == ITEM_TYPE_CONSUMABLE && (nSubType == 187 || nSubType == 269 || nSubType == 274)) {
    self.SendUseItem(nContainer, nIndex, 0, 5);
    return 0;
  }
  if (nClass == 56 && (nSubType == 208 || nSubType == 209)) {
    itemwise_use::UseLevelRangeItem(nContainer, record, nIndex);
    return 0;
  }
  if (nClass == 67 && nSubType == 220) {
    IItemContainer* pPets = ContainerOf(kPets);
    // A missing pet container counts as no pets. With 4 pets the question below speaks of pet 5;
    // with 5 the use ends in reminder 55187.
    const int nPets = pPets != nullptr ? pPets->GetUsedCount() : 0;
    if (nPets >= kPetsMax) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(55187, 0);
      return 1;
    }
    // Reserved before the question appears, so the same stack cannot be used again while the
    // answer is open.
    ReserveStack(nIndex, pItem);
    char szName[31] = {};
    SafeSprintf(szName, sizeof szName, MV_TEXT("%s"), self.GetItemName(nId));
    char szQuestion[255] = {};
    SafeSprintf(szQuestion, sizeof szQuestion, MV_TEXT("确定使用%s召唤第%d只宠物吗？"), szName, nPets + 1);
    if (m.pUI != nullptr) m.pUI->MessageBox(szQuestion, "Message", 1, 31, 31, nContainer, nIndex, 0, "Check Message");
    return 1;
  }
  int nReminder = 0;
  if (itemwise_use::GetConfirmRemind(nId, &nReminder)) {
    stUseState& state = self.UseState();
    IItemContainer* pBag = ContainerOf(kBag);
    // One confirmation is kept at a time. If cell 4 waits and cell 9 is used, 4 goes back to 0,
    // then 9 is reserved whole and remembered. The release must come first: when both are the same
    // cell, releasing last would undo the new reservation.
    if (pBag != nullptr && state.nConfirmCell >= 0) pBag->SetReserved(state.nConfirmCell, 0);
    ReserveStack(nIndex, pItem);
    state.nConfirmCell = nIndex;
    state.nConfirmRemind = nReminder;
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(nReminder, 0);
    return 0;
  }
  // Whatever no branch above has taken is sent as a plain use, without target or parameter.
  self.SendUseItem(nContainer, nIndex, 0, 0);
  return 0;
}

// Clears the entries of a skill in a toggle map.
void EraseSkill(std::map<std::pair<int, int>, int>& map, int nSkill) {
  // Keys are ordered by skill, then by the second number, so the smallest int leads to the first
  // entry of the skill. With keys (7,1), (7,3) and (8,0), erasing skill 7 removes two entries and
  // stops at 8. Each erase returns the next iterator, as the erased one is no longer valid.
  auto it = map.lower_bound({nSkill, std::numeric_limits<int>::min()});
  while (it != map.end() && it->first.first == nSkill) it = map.erase(it);
}

bool HasSkill(const std::map<std::pair<int, int>, int>& map, int nSkill) {
  // The first key not below (skill, smallest int) belongs to the skill if it has an entry at all,
  // so one lookup is enough.
  auto it = map.lower_bound({nSkill, std::numeric_limits<int>::min()});
  return it != map.end() && it->first.first == nSkill;
}

// The character's skill set, taken again from the skill module.
ISkillSet* RefreshSkillSet() {
  stUseState& state = Self().UseState();
  IActor* pPlayer = Self().MainActor();
  // Without the skill module or the player, the pointer kept from before stays and is returned. It
  // may be null, so a caller that uses the result has to test it.
  if (ItemModules().pSkill != nullptr && pPlayer != nullptr) {
    state.pSkillSet = ItemModules().pSkill->GetSkillSet(pPlayer->GetNetId());
  }
  return state.pSkillSet;
}

void UseShortcutSkill(IItemInstance* pItem) {
  CItemwise& self = Self();
  stUseState& state = self.UseState();
  ISkillModule* pSkills = ItemModules().pSkill;
  // A precondition: a skill set must have been cached already. The refresh below only renews it.
  if (state.pSkillSet == nullptr || pSkills == nullptr) return;
  ISkillSet* pSet = RefreshSkillSet();
  ISkillObject* pSkill = pSkills->GetSkill(pItem->GetId(), 1, 0);
  const void* pRecord = pSkill != nullptr ? pSkill->GetRecord() : nullptr;
  if (pSet == nullptr || pRecord == nullptr) return;
  // pSkill is not null here, because a null skill leaves pRecord null and has returned above. The
  // id is taken for the skill's current level.
  const int nSkill = pSkill->GetSkillIdAt(pSkill->GetLevel());
  const int nCastKind = CByteReader(pRecord, item_records::skill::kSize).U8(item_records::skill::kShortcutCastKind);
  if (nCastKind == kCastKindPlain) {
    // Set before the cast, so code that runs during UseItemSkill already sees the skill. A cast
    // that returns 0 takes it back.
    state.nLastSkill = nSkill;
    if (self.UseItemSkill(nSkill, 0, 0, 0, 0, 0, 0) == 0) state.nLastSkill = 0;
  } else if (nCastKind == kCastKindToggle) {
    stItemShared& shared = ItemShared();
    // The cleared entries go first, then an effect still on record is restarted, and the skill is
    // marked active before the cast. The result of the cast is not looked at, so the mark stays
    // either way.
    EraseSkill(shared.toggleCleared, nSkill);
    if (HasSkill(shared.toggleEffects, nSkill)) itemwise_use::RestartToggleEffect(nSkill);
    pSet->MarkActive(nSkill, 1);
    self.UseItemSkill(nSkill, 0, 0, 0, 0, 0, 0);
  }
}

}  // namespace

namespace itemwise_use {

// In the order the checks must refuse: the first refusal is the one shown.
int UseCellItem(const stCellRef& cell) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  // Asked before anything else, so an open dialog ends the use without a message and without a
  // change to the item.
  if (SomeDialogTakesTheClick()) return 0;
  stUseState& state = self.UseState();
  // The small dialog takes the cell before the expiry, trade and state checks below, so none of
  // them has run for an item handed over here.
  if (state.bDialogDoing) {
    PutIntoSmallDialog(cell.nIndex);
    return 0;
  }
  if (self.MarkExpiredCell(cell.nContainer, cell.nIndex, false)) {
    ShowTextRemind(0, 53000, "物品已过期，无法使用");
    return 0;
  }
  IBehaviorState* pStates = PlayerStates();
  // A missing state object refuses the use as an open trade does, both silently. Everything below
  // relies on pStates not being null.
  if (!self.IsNotTrading() || pStates == nullptr) return 0;
  if (pStates->IsInState(kStateFrozen)) {
    if (m.pRemind != nullptr) m.pRemind->ShowText(0, 20737, MV_TEXT("%s"), MV_TEXT("当前状态下无法使用物品"));
    return 0;
  }
  IItem* pView = m.pItemSystem != nullptr ? m.pItemSystem->GetContainerView(cell.nContainer, 0, cell.nIndex) : nullptr;
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  // The item and its record must both exist from here on: the checks read the item's fields and
  // ForwardUse opens the record.
  if (pItem == nullptr || pItem->GetRecord() == nullptr) return 0;
  const int nKind = pItem->GetKind();
  // Nothing is used in state 47: the exemption asks for kinds 2 and 7 at
  // once, which no item is.
  if (pStates->IsInState(kStateNoItems)) {
    // The kind only chooses the channel and number of the reminder. Other kinds are refused
    // without a text.
    if (nKind == 8 || nKind == 9 || nKind == 10 || nKind == 11 || nKind == 13 || nKind == 16 || nKind == 18) {
      ShowTextRemind(3, 20319, MV_TEXT("当前状态下无法使用"));
    } else if (nKind == ITEM_TYPE_CONSUMABLE) {
      ShowTextRemind(6, 20389, MV_TEXT("当前状态下无法使用"));
    }
    return 0;
  }
  if (!self.CheckUseState(pView) || pItem->GetField(ITEM_FIELD_RESERVED) > 0) return 0;
  // A result of 1 ends the use here. An item held as a tool is applied by a later click, through
  // OnCellClick.
  if (TryHoldItem(cell, pItem) == 1) return 0;
  if (!IsDirectlyUsable(pView)) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(20701, 0);
    return 0;
  }
  if (self.RaceMode(1)) return 0;
  // This stands before the teleport, cool-down and usability checks, so the change to state 18 and
  // its notice remain even when one of those refuses the item.
  if (pStates->IsInState(kStateGround)) {
    pStates->EnterStateWith(kStatePrepare, 0, 0, 0, 0);
    self.SendStateNotice();
  }
  if (self.GetItemSubType(pItem->GetId()) == 9) {
    // The combo state is left before the teleport question is put, so it can no longer be the
    // state that forbids it.
    if (pStates->IsInState(kStateCombo)) pStates->LeaveState(kStateCombo);
    if (!pStates->AllowsAction(kStateTeleport, 0, 0, 0, 0)) {
      // States 9 and 30 refuse without a message; for other reasons the blocking state is looked
      // up and shown.
      if (pStates->IsInState(9) || pStates->IsInState(30)) return 0;
      ShowBlockingState(pStates->GetBlockingState(kStateTeleport), MV_TEXT("无法传送"));
      return 0;
    }
  }
  IActor* pPlayer = self.MainActor();
  // The 64-bit id is handed to the cool-down query as two ints, low half first. An id of
  // 4294967298 becomes 2 and 1. Without a player the id is 0.
  const std::int64_t nGid = pPlayer != nullptr ? pPlayer->GetGid() : 0;
  ICoolDownMgr2* pCoolDowns = self.GetCoolDownMgr();
  if (pCoolDowns != nullptr && pCoolDowns->QueryItemCoolDown(pItem->GetId(), static_cast<int>(nGid),
                                                              static_cast<int>(nGid >> 32), nullptr, nullptr)) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(20764, 0);
    return 0;
  }
  if (!self.CheckItemUsable(pView, true)) return 0;
  if (m.pUseNotice != nullptr) m.pUseNotice->Notify(20378);
  // Listeners get the address of this copy, so a change they make does not alter the cell passed
  // to ForwardUse. Both pointers travel as event parameters, and the copy lives only until this
  // function returns.
  stCellRef claimed = cell;
  const int nClaim = self.SendGlobalEvent(3300, 5, reinterpret_cast<EventParam>(pItem),
                                          reinterpret_cast<EventParam>(&claimed), pItem->GetId(), 0);
  // Armed after the event and before its answer is looked at, so the watch also covers an item
  // that a listener has claimed.
  ArmAfterUseWatch(pItem);
  // An answer of 1 means a listener has taken the use over; forwarding as well would handle the
  // item twice.
  if (nClaim == 1) return 0;
  return ForwardUse(cell, pView, pItem);
}

// A shortcut cell: a skill is cast; an item is used from the cell of its
// source container that holds it now, and from no other.
void UseShortcutCell(const stCellRef& cell) {
  CItemwise& self = Self();
  IItemInstance* pItem = self.GetContainerItem(cell.nContainer, cell.nIndex);
  IBehaviorState* pStates = PlayerStates();
  if (pItem == nullptr || InState(pStates, kStateNoItems)) return;
  if (pItem->GetKind() == ITEM_TYPE_SKILL) {
    UseShortcutSkill(pItem);
    return;
  }
  // The shortcut item stores the container it came from; 0 stands for the bag.
  int nSource = pItem->GetField(ITEM_FIELD_SOURCE);
  if (nSource == 0) nSource = kBag;
  int nFound = -1, nCount = 0;
  // The item is searched by id at each use, because it may have moved since it was put on the bar.
  // If it is gone, the use ends silently.
  if (!self.FindContainerItem(pItem->GetId(), nSource, &nFound, &nCount) || nFound < 0) return;
  if (nSource == kBag) {
    if (self.UseState().pSkillSet != nullptr) RefreshSkillSet();
    // From here a bag item passes the same checks as a direct use from the bag.
    UseCellItem(stCellRef{kBag, nFound, 0, 0});
  } else if (nSource == kMountCells) {
    // Items of container 43 do not go through UseCellItem: the use is only announced by event
    // 3300, with the source item, its cell and the id.
    IItemInstance* pSourceItem = self.GetContainerItem(nSource, nFound);
    stCellRef found{nSource, nFound, 0, 0};
    self.SendItemEvent(3300, 5, reinterpret_cast<EventParam>(pSourceItem), reinterpret_cast<EventParam>(&found),
                       pItem->GetId(), 0);
  }
}

void LinkCellItem(const stCellRef& cell) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  IItemInstance* pItem = self.GetContainerItem(cell.nContainer, cell.nIndex);
  int nContainer = cell.nContainer, nIndex = cell.nIndex;
  if (cell.nContainer == kShortcutBar) {
    // An empty cell gives -1, which matches none of the kinds below. The return therefore covers a
    // null item too, and reading its source field afterwards is valid.
    const int nKind = pItem != nullptr ? pItem->GetKind() : -1;
    if (nKind != ITEM_TYPE_ITEM_SKILL && nKind != ITEM_TYPE_MOUNT && nKind != ITEM_TYPE_CONSUMABLE) return;
    nContainer = pItem->GetField(ITEM_FIELD_SOURCE);
    if (nContainer == 0) nContainer = kBag;
    int nCount = 0;
    // An item no longer in its source still produces a link, with -1 for both container and cell.
    if (!self.FindContainerItem(pItem->GetId(), nContainer, &nIndex, &nCount)) nContainer = -1, nIndex = -1;
  } else if (cell.nContainer == kBead) {
    nContainer = kBag;
    // The bead cell has no bag position of its own, so the link names the bag cell that pHpMp
    // reports, or -1 without that module.
    nIndex = m.pHpMp != nullptr ? m.pHpMp->GetContainerBagIndex() : -1;
  } else {
    static const int kLinked[] = {8, 14, 1, 7, 3, 2, 6, 5, 17, 20, 15};
    const int nKind = pItem != nullptr ? pItem->GetKind() : -1;
    bool bLinked = false;
    for (int n : kLinked) bLinked = bLinked || n == nKind;
    if (!bLinked) return;
  }
  char szLink[1024] = {};
  // Bag cell 12 gives "/[WPI=1&12]".
  SafeSprintf(szLink, sizeof szLink, "/[WPI=%d&%d]", nContainer, nIndex);
  if (m.pUI != nullptr) m.pUI->FireUIEvent(106, MV_TEXT("%s"), szLink);
}

}  // namespace itemwise_use

// ---- the callbacks

int itemwise_callbacks::OnCellClick(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  // Copied at once, so the steps below do not depend on the caller's record staying unchanged.
  const stCellRef cell = *static_cast<const stCellRef*>(pRecord);
  const stItemModules& m = ItemModules();
  stUseState& state = pSelf->UseState();
  // The lock modes come before the held tool, the link key and the shortcut use, so a click in
  // such a mode only locks or unlocks.
  if (state.nLockMode == LOCK_MODE_LOCK || state.nLockMode == LOCK_MODE_UNLOCK) {
    if (m.pUI != nullptr) m.pUI->ResetCursor();
    itemwise_use::LockCellClick(state.nLockMode == LOCK_MODE_LOCK, cell);
    return 1;
  }
  if (pSelf->GetRClickId() != 0) {
    const stCellRef held = *pSelf->GetRClickCell();
    const stCellRef heldCell{held.nContainer, held.nIndex, 0, 0};
    // The range is tested before the cell is read, since the container may be gone or smaller than
    // when the tool was picked up.
    IItemInstance* pTool = IsCell(heldCell, ContainerOf(held.nContainer))
                               ? pSelf->GetContainerItem(held.nContainer, held.nIndex)
                               : nullptr;
    // The tool must still lie in the remembered cell. If that cell is empty or holds another id,
    // the tool is dropped and the clicked cell is left alone.
    if (pTool != nullptr && pTool->GetId() == pSelf->GetRClickId()) {
      itemwise_use::ApplyHeldItem(cell);
      if (m.pUI != nullptr) m.pUI->ResetCursor();
    } else {
      pSelf->PostRClickDrop();
    }
    return 0;
  }
  if (m.pInput != nullptr && m.pInput->IsKeyDown(VKEY_CONTROL)) {
    itemwise_use::LinkCellItem(cell);
    if (m.pUI != nullptr) m.pUI->ResetCursor();
    return 1;
  }
  static const int kKeepCursor[] = {1, 3, 7, 24, 25, 26, 27, 39, 40, 41, 42, 43, 44, 66, 68, 105, 1800, 1801, 1802,
                                    1870, 1970, 1971};
  bool bKeep = false;
  for (int n : kKeepCursor) bKeep = bKeep || n == cell.nContainer;
  // The shortcut bar, container 2, is not in the list, so its click resets the cursor before the
  // cell is used.
  if (!bKeep && m.pUI != nullptr) m.pUI->ResetCursor();
  if (cell.nContainer == kShortcutBar) itemwise_use::UseShortcutCell(cell);
  IItemContainer* pBag = ContainerOf(kBag);
  IItemContainer* pExtension = ContainerOf(kExtension);
  // Cells past the open size but within the maximum count as closed. With a bag size of 48,
  // indexes 48 to 119 bring up the expansion prompt, and 120 does not.
  const bool bClosedBagCell = cell.nContainer == kBag && pBag != nullptr && cell.nIndex >= pBag->GetSize() &&
                              cell.nIndex < kBagCellsMax;
  const bool bClosedExtCell = cell.nContainer == kExtensionShown && pExtension != nullptr &&
                              cell.nIndex >= pExtension->GetSize() && cell.nIndex < kExtensionCellsMax;
  if (bClosedBagCell || bClosedExtCell) {
    pSelf->ExpansionPrompt(&cell);
    return 1;
  }
  return 0;
}

int itemwise_callbacks::OnCellUse(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  const stCellRef cell = *static_cast<const stCellRef*>(pRecord);
  if (cell.nContainer != kBag && cell.nContainer != kShortcutBar && cell.nContainer != kWorn &&
      cell.nContainer != kShortcutBar2) {
    return 0;
  }
  const stItemModules& m = ItemModules();
  stUseState& state = pSelf->UseState();
  // Recorded before the item is looked up, so a use of an empty cell is remembered too. For a
  // shortcut, ForwardUse may later replace it with the bag cell found, as sub-type 15 does.
  state.lastUsedCell = cell;
  IItemInstance* pItem = pSelf->GetContainerItem(cell.nContainer, cell.nIndex);
  if (pItem == nullptr) return 0;
  const int nKind = pItem->GetKind();
  // The silenced state lets through just kinds 1, 17 and 8 with sub-type 243; both conditions must
  // hold.
  if (InState(PlayerStates(), kStateSilenced) &&
      !((nKind == 1 || nKind == 17 || nKind == 8) && pSelf->GetItemSubType(pItem->GetId()) == kSubTypeQuietSkill)) {
    ShowTextRemind(3, 20319, MV_TEXT("当前状态下不能使用"));
    return 0;
  }
  if (nKind == ITEM_TYPE_EQUIPMENT) {
    IEquipGuard* pGuard = FindModuleQuiet<IEquipGuard>(pSelf->Kernel(), MV_KEY(kEquipGuard));
    // Only a guard that is present can refuse; without the module, equipment goes on.
    if (pGuard != nullptr && pGuard->RefusesEquip()) return 0;
  }
  switch (cell.nContainer) {
    case kShortcutBar:
    case kShortcutBar2:
      itemwise_use::UseShortcutCell(cell);
      break;
    case kBag:
      // While a lock mode is on, a bag use does nothing here; OnCellClick handles the cell.
      if (state.nLockMode == LOCK_MODE_NONE) itemwise_use::UseCellItem(cell);
      break;
    case kWorn: {
      IItemSystem* pItems = pSelf->GetItemSystem();
      if (pItems == nullptr || pItems->GetContainerView(kWorn, 0, cell.nIndex) == nullptr) break;
      IItemContainer* pBag = ContainerOf(kBag);
      // Using a worn item takes it off, which needs a free bag cell. Without a bag or a free cell,
      // reminder 20801 is shown and nothing is sent.
      const int nFree = pBag != nullptr ? pBag->FindFreeCell(0, -1) : -1;
      if (nFree < 0) {
        if (m.pRemind != nullptr) m.pRemind->ShowRemind(20801, 0);
        break;
      }
      const CByteReader record = pSelf->Records().Reader(nKind, pItem->GetRecord());
      pSelf->PostEvent(4200, 15, record.I32(item_records::equipment::kPickUpValue), 10, 0, 0, false);
      pSelf->SendTakeOff(kBag, nFree, cell.nIndex);
      break;
    }
    default:
      break;
  }
  return 0;
}

// ---- IItemwise

void CItemwise::UseItem(int nContainer, int nIndex, int nTarget, int nParam) {
  SendUseItem(nContainer, nIndex, nTarget, nParam);
}

// This path checks only that the item exists and has not expired; the dialogs, states and
// cool-down that UseCellItem asks are not consulted. A consumable of sub-type 73 is sent with
// parameter 6, others with 0.
void CItemwise::UseContainerItem(int nContainer, int nIndex, int nTarget) {
  IItemInstance* pItem = GetContainerItem(nContainer, nIndex);
  if (pItem == nullptr || IsItemExpired(pItem, false)) return;
  constexpr int kSubTypeConfirmed = 73;
  const int nParam = pItem->GetKind() == ITEM_TYPE_CONSUMABLE && GetItemSubType(pItem->GetId()) == kSubTypeConfirmed ? 6 : 0;
  UseItem(nContainer, nIndex, nTarget, nParam);
}

void CItemwise::SetRaceMode(bool bOn) { m_abRaceMode[0] = bOn; }

// The use flow starts afresh with every start; the state rules come from
// resource table 84.
void CItemwise::SetUpUseFlow() {
  *m_pUseState = stUseState{};
  // Must follow the reset above: the rules are kept in the same state object, so resetting
  // afterwards would empty them.
  itemwise_use::LoadUseStateTable();
}

// The toggle maps of the item skills, emptied again after the capacities.
void CItemwise::ClearUseFlowMaps() {
  // These maps belong to the shared item data and not to stUseState, so SetUpUseFlow does not
  // empty them.
  ItemShared().toggleCleared.clear();
  ItemShared().toggleEffects.clear();
}

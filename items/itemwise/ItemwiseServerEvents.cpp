// Item events from the server and the host: the role data sync, money,
// confirmations, shortcut keys, expiry and attribute changes.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/ByteWriter.h"

#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "protocol/Keys.h"
#include "protocol/States.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace {
namespace role = item_role;

// Each handler takes an stEvent whose parameters are plain numbers or addresses of message bodies,
// and reads those bodies through a CByteReader of fixed size. The sync and update handlers copy
// server values into the module's state and the items, then tell the UI and other listeners. The
// answer handlers finish something begun earlier: the cell or offer in question was stored in the
// container, cell or use state when the question arose, and the answer acts on it. Senders get 0
// or 1 back, which differs by event and branch.
constexpr int kUiEventRoleLogin = 606;
constexpr int kLevelAttribute = 103;
constexpr int kEntryAttribute = 118;
constexpr int kEntryAttributeValue = -100000;
constexpr int kRoleSynced = 7;
// Confirmations answered here.
constexpr int kRemindBuyCells = 20827;
constexpr int kBoughtCells = 6;
constexpr int kRemindBagOffer = 51030;
constexpr int kRemindExtOffer = 51113;
constexpr int kMaxExtOpened = 14;
constexpr int kRemindLock = 54155;
constexpr int kRemindBindOnEquip = 20150;
constexpr int kRemindSubType15 = 51002;
constexpr int kRemindPendingUse = 51029;
constexpr int kRemindExpansionItem = 51031;
constexpr int kRemindDestroy = 55446;
constexpr int kRemindDestroyFine = 55447;
constexpr int kRemindReply123 = 55157;
constexpr int kMoneyChannel = 4;
constexpr int kUiEventValue = 47;
constexpr int kUiEventTimeLock = 390;
constexpr int kMountExpiredClass = 3700;
constexpr int kMountExpiredId = 4;
constexpr int kWornContainer = 3;
constexpr int kAttrChanged = 27;
// A server value's change, taken in 64 bits and held to the int it goes
// on as (a new value of INT_MIN less a positive old one).
int ValueDifference(std::int64_t nNew, std::int64_t nOld) {
  // With a new value of 2147483647 and an old one of -5, the true difference 2147483652 is held at
  // 2147483647 instead of wrapping negative.
  return static_cast<int>(std::clamp<std::int64_t>(nNew - nOld, INT32_MIN, INT32_MAX));
}
// These are virtual key codes: F1 to F10 are 112 to 121, and the digit keys have the same codes as
// the characters '0' to '9'.
constexpr int kKeyF1 = 112;
constexpr std::size_t kEquipTimeLimit = 182;
// The HP/MP bead (class 58, sub-type 262) and the data ints of its four
// reserves (changes 101 to 104).
constexpr int kBeadClass = 58;
constexpr int kBeadSubType = 262;
// Indexed by change kind less 101, so the order must follow the kinds.
constexpr std::size_t kBeadReserves[4] = {43, 53, 63, 73};
constexpr int kSubTypeConfirmed = 15;
constexpr int kConfirmedUse = 6;
constexpr int kExpansionUse = 5;
}  // namespace

// The loaders run on the role record in this order: the containers (bag,
// worn equipment, pets, trump and battle mounts), the text module's
// record, the list of items being unlocked; the shortcut bar last, once
// the bag it counts from is loaded.
void CItemwise::LoadRoleItems(const CByteReader& roleData) {
  // The item offsets count from the start of the role record, so the loaders get a view beginning
  // there. The text record below is addressed from the start of the whole block instead.
  const CByteReader items = roleData.Sub(role::kRoleRecord, role::kSize - role::kRoleRecord);
  // The bag loader sees just the bytes up to the worn equipment, while the loaders after it get
  // the whole view.
  LoadBag(items.Sub(role::items::kBag, role::items::kWorn - role::items::kBag));
  LoadWorn(items);
  LoadPets(items);
  LoadTrump(items);
  LoadBattleMounts(items);
  if (ITextModule* pText = ItemModules().pText) pText->PassRecord(roleData.Data() + role::kTextRecord, 1);
  LoadUnlockingList(items);
}

int CItemwise::OnItemSync(stEvent* pEvent) {
  const stItemModules& m = ItemModules();
  IModuleMgr* pOwner = GetOwner();
  const char* szState = pOwner != nullptr ? pOwner->GetStateName() : nullptr;
  // The sync is ignored unless the owner is in the game state; strcmp answers 0 for equal names.
  if (szState == nullptr || std::strcmp(szState, UnscrambleText(client_states::kGame)) != 0) return 0;
  IRoleData* pRoleData = FindModuleQuiet<IRoleData>(GetKernel(), MV_KEY(kRoleData));
  const unsigned char* pBlock = pRoleData != nullptr ? pRoleData->GetRoleData(pEvent->nParam1) : nullptr;
  if (pBlock == nullptr) return 0;
  const CByteReader data(pBlock, role::kSize);
  IActor* pPlayer = MainActor();
  if (pPlayer != nullptr) pPlayer->TakeRoleRecord(pBlock + role::kRoleRecord);
  // The amounts are set without showing gains, unlike in OnMoneyUpdate, since this is a full load
  // and not a change.
  SetMoney3(data.I32(role::kMoney3));
  SetMoney2(data.I32(role::kMoney2));
  SetMoney1(data.I32(role::kMoney1));
  SetMoney4(data.I32(role::kMoney4));
  SetTradePair(data.I32(role::kPairTime), data.I32(role::kPairValue));
  LoadRoleItems(data);
  // Cell 0 is a valid index, so a separate flag tells whether a bead is set, and -1 stands for
  // none. This follows LoadRoleItems so that the containers are filled by then.
  if (m.pHpMp != nullptr) m.pHpMp->SetContainerItem(data.U8(role::kBeadFlag) != 0 ? data.U8(role::kBeadIndex) : -1, false);
  if (m.pUI != nullptr && pPlayer != nullptr) m.pUI->FireUIEvent(kUiEventRoleLogin, "%d", pPlayer->GetAttribute(kLevelAttribute));
  // The same view of the role record as in LoadRoleItems, taken here because the shortcuts need
  // the containers loaded first.
  LoadShortcuts(data.Sub(role::kRoleRecord, role::kSize - role::kRoleRecord));
  if (IRoleExtra* pExtra = FindModuleQuiet<IRoleExtra>(GetKernel(), MV_KEY(kRoleExtra))) {
    stRoleExtraRecord record{};
    // The extra record is copied out into a zeroed local, so the receiver is handed a structure
    // and not a pointer into the role block.
    data.Copy(role::kFinalRecord, record.bytes, sizeof record.bytes);
    pExtra->TakeRecord(record);
  }
  if (data.U8(role::kFirstEntry) != 0 && MainActor() != nullptr) SetProfessionSkill();
  if (pPlayer != nullptr) pPlayer->SetAttribute(kEntryAttribute, kEntryAttributeValue);
  // Posted at the end, when containers, money and shortcuts are all in place for whoever listens.
  PostEvent(item_events::kItemClass, kRoleSynced, 0, 0, 0, 0, false);
  return 0;
}

int CItemwise::OnDataReady(stEvent*) {
  ContainerState().bDataReady = true;
  return 0;
}

// Money: the four amounts of the player's character, each gain shown.
int CItemwise::OnMoneyUpdate(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  IActor* pPlayer = MainActor();
  if (pBody == nullptr || pPlayer == nullptr) return 0;
  namespace srv = item_server;
  const CByteReader body(pBody, srv::kMoneySize);
  // An update for another character must not touch this player's amounts.
  if (body.I32(srv::kMoneyRole) != pPlayer->GetNetId()) return 0;
  // The four differences have to be taken before the setters below replace the old amounts, or
  // they would all come out as 0.
  const int nGain1 = ValueDifference(body.I32(srv::kMoney1), GetMoney1());
  const int nGain2 = ValueDifference(body.I32(srv::kMoney2), GetMoney2());
  const int nGain3 = ValueDifference(body.I32(srv::kMoney3), GetMoney3());
  const int nGain4 = ValueDifference(body.I32(srv::kMoney4), GetMoney4());
  SetMoney2(body.I32(srv::kMoney2));
  SetMoney3(body.I32(srv::kMoney3));
  SetMoney1(body.I32(srv::kMoney1));
  SetMoney4(body.I32(srv::kMoney4));
  const stItemModules& m = ItemModules();
  if (m.pRemind != nullptr) {
    // Each pair is an amount and the id of the text that shows it.
    const int anShown[4][2] = {{nGain3, 20416}, {nGain4, 20419}, {nGain2, 20420}, {nGain1, 20421}};
    for (const auto& shown : anShown) {
      // Going from 100 to 130 shows 30; a loss or an unchanged amount shows nothing.
      if (shown[0] > 0) m.pRemind->ShowText(kMoneyChannel, shown[1], "%d", shown[0]);
    }
  }
  if (m.pUI != nullptr) {
    m.pUI->FireUIEvent(kUiEventValue, "%d", 0);
    m.pUI->FireUIEvent(kUiEventValue, "%d", 1);
  }
  return 0;
}

int CItemwise::OnBoxAnswer(stEvent* pEvent) {
  ITextModule* pText = ItemModules().pText;
  // The answer is only reported as a text (cancelled, confirmed or closed); no operation hangs on
  // it.
  if (pEvent->nParam1 != 1 || pText == nullptr) return 0;
  switch (pEvent->nParam2) {
    case 0: pText->ShowText(MV_TEXT("已取消")); break;
    case 1: pText->ShowText(MV_TEXT("已确认")); break;
    case 2: pText->ShowText(MV_TEXT("已关闭")); break;
    default: break;
  }
  return 0;
}

int CItemwise::OnSkillReset(stEvent*) {
  UseState().nLastSkill = 0;
  return 0;
}

int CItemwise::OnEquipConfirm(stEvent* pEvent) {
  const stPendingEquip& equip = ContainerState().pendingEquip;
  // Here 0 is the go-ahead, whereas the reminder handlers below take 1 as yes. A source container
  // of -1 means that no equip is waiting.
  if (pEvent->nParam1 == 0 && equip.nSrcContainer != -1) SendEquipItem(equip.nSrcContainer, equip.nSrcCell, equip.nWornCell);
  return 1;
}

// The owned containers an expired item is looked for in, by its view (a
// shortcut-bar copy of the same item is no match).
static constexpr int kOwnedContainers[] = {1, 3, 4, 5, 6, 8, 9, 11, 43, 123, 124};

int CItemwise::OnItemExpired(stEvent* pEvent) {
  IItem* pView = reinterpret_cast<IItem*>(pEvent->nParam1);
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr) return 0;
  // A mount is passed on as an event with the instance's address, and no container is searched for
  // it.
  if (pItem->GetKind() == ITEM_TYPE_MOUNT) {
    SendEvent(kMountExpiredClass, kMountExpiredId, reinterpret_cast<EventParam>(pItem), 0, 0, 0);
    return 0;
  }
  // The kind is tested before the byte is read, because that offset has its meaning in equipment
  // data. Equipment without a time limit is left alone.
  if (pItem->GetKind() != ITEM_TYPE_EQUIPMENT || CByteReader(pItem->GetData(), kItemDataBytes).U8(kEquipTimeLimit) == 0) return 0;
  for (int nContainer : kOwnedContainers) {
    IItemContainer* pContainer = GetContainer(nContainer);
    for (int i = 0; pContainer != nullptr && i < pContainer->GetSize(); ++i) {
      IItemInstance* pCell = pContainer->GetItem(i);
      // The match is by the address of the view, not by item id, so a second item of the same type
      // is not reported in its place.
      if (pCell == nullptr || pCell->GetView() != pView) continue;
      SendItemExpired(nContainer, i);
      IEquipItem* pEquip = static_cast<IEquipItem*>(pView);
      IActor* pPlayer = MainActor();
      IActorEquipment* pDisplay = pPlayer != nullptr ? pPlayer->GetEquipment() : nullptr;
      // In the worn container the cell index is also the body part. The look is taken off the
      // character just when the item sits in the cell of its own part, so an expired item in the
      // bag changes nothing visible.
      if (nContainer == kWornContainer && pEquip->GetPart() == i && pDisplay != nullptr) {
        pDisplay->TakeOff(i, pPlayer->GetLookValueC());
      }
      return 0;
    }
  }
  return 0;
}

int CItemwise::OnRefreshValues(stEvent*) {
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventValue, "%d", 0);
  return 0;
}

int CItemwise::OnItemReply123(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, item_server::kReply123Size);
  IRemindSystem* pRemind = ItemModules().pRemind;
  // The remaining results and kinds of this reply are passed over in silence.
  if (body.I16(item_server::kReply123Result) == 0 && body.U8(item_server::kReply123Kind) == 9 && pRemind != nullptr) {
    pRemind->ShowRemind(kRemindReply123, 0);
  }
  return 0;
}

int CItemwise::OnShowTimeLock(stEvent* pEvent) {
  // Other values return 0, so the caller can tell that the event was not taken here.
  if (pEvent->nParam1 != 30) return 0;
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventTimeLock, "%d", 0);
  return 1;
}

int CItemwise::OnAction1816(stEvent* pEvent) {
  IGameUI* pUI = ItemModules().pUI;
  if (pEvent->nParam2 != 3189 || pUI == nullptr) return 0;
  if (IUIControl* pControl = pUI->FindControl(MV_TEXT("gameui.itemtip.mark"))) {
    stUIVar var;
    var.nProp = UIVAR_SHOWN;
    var.dValue = 1.0;
    pControl->SetVar(var);
  }
  return 0;
}

// Attribute changes of items in their cells; the first record whose item,
// record or data is gone ends the update.
int CItemwise::OnItemAttrUpdate(stEvent* pEvent) {
  namespace srv = item_server;
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 1;
  const CByteReader body(pBody, srv::kAttrSize);
  // The count comes from the message, so it is held to the number of records the body has room for
  // before it drives the loop.
  const int nRecords = CByteReader::ClampCount(body.U8(srv::kAttrCount), srv::kMaxAttrRecords);
  for (int i = 0; i < nRecords; ++i) {
    const std::size_t nAt = srv::kAttrRecords + static_cast<std::size_t>(i) * srv::kAttrRecordSize;
    const CByteReader record = body.Sub(nAt, srv::kAttrRecordSize);
    IItemInstance* pItem = GetContainerItem(record.I8(srv::kAttrContainer), record.I8(srv::kAttrCell));
    const void* pItemRecord = pItem != nullptr ? GetItemRecord(pItem->GetId()) : nullptr;
    // Changes already applied from earlier records stay in place when the update ends here.
    if (pItemRecord == nullptr || pItem->GetData() == nullptr) return 1;
    int nClass = 0, nSubType = 0;
    GetItemClass(pItem->GetId(), &nClass, &nSubType);
    // Kinds 101 to 104 mean reserves just for this bead, so the item's class is settled once
    // before its changes are read.
    const bool bBead = nClass == kBeadClass && nSubType == kBeadSubType;
    const int nChanges = CByteReader::ClampCount(record.U8(srv::kAttrChangeCount), srv::kMaxAttrChanges);
    for (int k = 0; k < nChanges; ++k) {
      const std::size_t nChange = srv::kAttrChanges + static_cast<std::size_t>(k) * srv::kAttrChangeSize;
      const int nKind = record.U8(nChange);
      // The value follows directly after the one-byte kind.
      const int nValue = record.I32(nChange + 1);
      stItemData data{};
      // The data is copied again for every change, so a second change to the same item starts from
      // the data the first one set and does not undo it.
      std::memcpy(data.bytes, pItem->GetData(), sizeof data.bytes);
      CByteWriter w(data.bytes, sizeof data.bytes);
      const CByteReader old(data.bytes, sizeof data.bytes);
      int nDifference = 0;
      if (nKind == 1) {
        // The difference is read before the write, since the reader and the writer both work on
        // data.bytes.
        nDifference = ValueDifference(nValue, old.U8(item_data::kBound));
        w.U8(item_data::kBound, static_cast<std::uint32_t>(nValue));
        pItem->SetData(data.bytes, kItemDataBytes);
      } else if (nKind >= 101 && nKind <= 104 && bBead) {
        // Kind 103 gives index 2 and so the int at byte 63.
        const std::size_t nField = kBeadReserves[nKind - 101];
        nDifference = ValueDifference(nValue, old.I32(nField));
        w.I32(nField, nValue);
        pItem->SetData(data.bytes, kItemDataBytes);
      }
      // Sent for every change, including kinds that altered no data here, which go out with a
      // difference of 0. The first two parameters are addresses, one of them inside the message
      // body, so a listener must not keep them beyond the event.
      SendEvent(item_events::kItemClass, kAttrChanged, reinterpret_cast<EventParam>(record.Data()),
                reinterpret_cast<EventParam>(pItemRecord), nKind, nDifference);
    }
  }
  return 1;
}

// Shortcut keys: F1 to F10 use cells 10 to 19; "1" to "9" and "0" use
// cells 0 to 9 unless a text is being typed.
int CItemwise::OnShortcutKey(stEvent* pEvent) {
  const stItemModules& m = ItemModules();
  const int nKey = static_cast<int>(pEvent->nParam1);
  if (pEvent->nParam2 != 0) return 0;
  int nCell = -1;
  // 112 gives cell 10 and 121 gives cell 19. Typing is not checked for these keys, as they enter
  // no characters.
  if (nKey >= kKeyF1 && nKey <= kKeyF1 + 9) nCell = 10 + nKey - kKeyF1;
  // '1' gives cell 0 and '9' cell 8, while '0' takes cell 9, as the key stands at the end of the
  // row.
  if (nKey >= '0' && nKey <= '9' && !IsTyping()) nCell = nKey == '0' ? 9 : nKey - '1';
  if (nCell < 0) return 0;
  stCellRef cell;
  cell.nContainer = 2;
  cell.nIndex = nCell;
  // The key goes through the same callback as a use of the cell itself, so both follow one path.
  itemwise_callbacks::OnCellUse(&cell, 0, 0, 0);
  if (m.pShortcutSide != nullptr) m.pShortcutSide->SelectCell(nCell);
  return 0;
}

// True while the keyboard goes to a text: the chat input has characters,
// the focused control is the chat line while it is shown, or the focused
// control is an input field.
bool CItemwise::IsTyping() {
  const stItemModules& m = ItemModules();
  // Text left in the chat input blocks the digit keys even when the focus is elsewhere.
  if (m.pText != nullptr && m.pText->GetInputLength() > 0) return true;
  IUIControl* pFocus = m.pUI != nullptr ? m.pUI->GetFocusedControl() : nullptr;
  if (pFocus == nullptr) return false;
  IUIControl* pChat = m.pUI->FindControl(MV_TEXT("gameui.chat.input"));
  // pFocus is known to be non-null here, so equality also proves that pChat was found before its
  // style is read.
  if (pFocus == pChat && (pChat->GetStyle() & 0x80) != 0) return true;
  const int nKind = pFocus->GetKind();
  const bool bInputKind = nKind == 7 || nKind == 8 || nKind == 10 || nKind == 28 || nKind == 29;
  const int nStyle = pFocus->GetStyle();
  // An input kind alone is not enough: the flag and the 0x80 style bit must be set and style bit 8
  // clear, otherwise the digits still act as shortcuts.
  return bInputKind && (pFocus->GetFlags() & 0x200000) != 0 && (nStyle & 8) == 0 && (nStyle & 0x80) != 0;
}

// The answers of the numbered confirmations (reminder id, answer 1 = yes).
int CItemwise::OnRemindAnswer(stEvent* pEvent) {
  // Fixed reminder ids are handled by the switch. An id chosen at run time, kept in
  // nConfirmRemind, is compared after it, so a fixed id that returns in the switch takes
  // precedence.
  const int nRemind = static_cast<int>(pEvent->nParam1);
  const bool bYes = pEvent->nParam2 == 1;
  stContainerState& state = ContainerState();
  stUseState& use = UseState();
  switch (nRemind) {
    case kRemindBindOnEquip: {
      if (!bYes) return 0;
      IEquipDialog* pDialog = FindModuleQuiet<IEquipDialog>(GetKernel(), MV_KEY(kEquipDialog));
      // The same reminder serves two routes. An open equip dialog takes its own equip, and the
      // stored cell is used when there is none.
      if (pDialog != nullptr && pDialog->IsOpen()) {
        pDialog->TakeEquip();
      } else if (state.pendingConfirm.nContainer != -1) {
        EquipFromCell(state.pendingConfirm.nContainer, state.pendingConfirm.nCell, state.pendingConfirm.nWornCell);
      }
      return 0;
    }
    case kRemindBuyCells:
      // The room is checked again at the answer, since the number of closed cells may have changed
      // while the question stood open.
      if (bYes && OpeningFits(kBoughtCells, ClosedBagCells())) SendBuyBagCells(kBoughtCells);
      return 1;
    case kRemindSubType15: {
      const stCellRef& cell = use.lastUsedCell;
      IItemInstance* pItem = bYes ? GetContainerItem(cell.nContainer, cell.nIndex) : nullptr;
      // The cell may hold something else by now, so the item is looked up afresh and its sub-type
      // checked before it is used.
      if (pItem != nullptr && pItem->GetView() != nullptr && GetItemSubType(pItem->GetId()) == kSubTypeConfirmed) {
        UseItem(cell.nContainer, cell.nIndex, 0, kConfirmedUse);
      }
      return 1;
    }
    case kRemindPendingUse:
    case kRemindExpansionItem: {
      const stPendingCell& pending = CellState().pending;
      IItemInstance* pItem = bYes ? GetContainerItem(pending.nContainer, pending.nIndex) : nullptr;
      if (pItem != nullptr && pItem->GetView() != nullptr) {
        UseItem(pending.nContainer, pending.nIndex, 0, nRemind == kRemindPendingUse ? 0 : kExpansionUse);
      }
      // Runs for yes and no alike, so a refused item does not stay locked. It comes after UseItem,
      // which still needs the pending cell.
      UnlockPendingItem();
      return 0;
    }
    case kRemindBagOffer:
      if (bYes) ExpandBag();
      // Cleared on either answer, and after ExpandBag has run, so that an old offer is not taken
      // up later.
      state.nOfferedBagCells = 0;
      return 1;
    case kRemindExtOffer:
      // An offer above 14 cells is dropped even on yes, and so is one that no longer fits the
      // closed cells.
      if (bYes && state.nOfferedExtCells <= kMaxExtOpened && OpeningFits(state.nOfferedExtCells, ClosedExtCells())) {
        SendOpenExtCells(state.nOfferedExtCells);
      }
      state.nOfferedExtCells = 0;
      return 1;
    default:
      break;
  }
  // 0 means that no question is open, so the first test keeps a reminder with id 0 from matching
  // the idle state.
  if (use.nConfirmRemind != 0 && nRemind == use.nConfirmRemind) {
    if (bYes && use.nConfirmCell >= 0) UseItem(1, use.nConfirmCell, 0, 0);
    // The reservation made for the question is lifted on yes and no alike; otherwise a refused
    // item's cell would stay reserved.
    if (IItemContainer* pBag = GetContainer(1); pBag != nullptr && use.nConfirmCell >= 0) pBag->SetReserved(use.nConfirmCell, 0);
    // Back to the idle values, so a repeated answer does not use the item twice.
    use.nConfirmCell = -1;
    use.nConfirmRemind = 0;
    return 1;
  }
  return 0;
}

// The lock question and the destruction questions; a destroyed item is
// not placed anywhere, so its position is all bits set.
int CItemwise::OnRemindAnswer2(stEvent* pEvent) {
  const int nRemind = static_cast<int>(pEvent->nParam1);
  if (pEvent->nParam2 != 1) return 0;
  // The lock's target travels in the event itself, while the destruction below takes its cell and
  // count from the stored pendingConfirm.
  if (nRemind == kRemindLock) SendLockItem(static_cast<int>(pEvent->nParam3), static_cast<int>(pEvent->nParam4));
  if (nRemind == kRemindDestroy || nRemind == kRemindDestroyFine) {
    const stPendingConfirm& pending = ContainerState().pendingConfirm;
    // A container of -1 means that nothing is waiting to be destroyed.
    if (pending.nContainer != -1) SendDiscardItem(pending.nContainer, pending.nSub, pending.nCell, pending.nCount, -1, -1);
  }
  return 0;
}

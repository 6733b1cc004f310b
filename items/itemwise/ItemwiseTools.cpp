// Item-on-item tools and the item lock mode: a right click on a tool makes
// it the held tool, the next click applies it to a target that the rules
// of resource table 105 accept; in lock mode clicks lock or unlock items
// behind the safe lock. The cursor query and cancel callbacks, the
// right-click reply and the script functions of both live here.
#include <lua.hpp>

#include <cstring>
#include <string>

#include "items/itemwise/ItemScriptArgs.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUse.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/records/RecordRows.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/UseReplies.h"

namespace {

namespace tr = item_records::tool_rule;

constexpr int kMountCells = 1907;
constexpr int kUiBag = 1;
constexpr int kSubTypePetTool = 232;
// The extra byte holds the terminator that CopyRowText writes, so a text that fills its whole
// field still fits.
constexpr int kTextSize = tr::kConditionTextWidth + 1;

CItemwise& Self() { return *CItemwise::GetSingleton(); }

// Null when the resource module is absent. FindToolRule then finds no rule, so callers need a
// found row before they read through this table.
IRecordTable* RuleTable() {
  IResourceMgr* pResources = ItemModules().pResources;
  return pResources != nullptr ? pResources->GetTable(tr::kTable) : nullptr;
}

// The class byte, sub-type and id a rule compares a tool with.
struct stTool {
  int nId = 0;
  int nClass = 0;
  int nSubType = 0;
};

// The item must not be null. A class or sub-type left at 0 can match no rule, because
// RowMatchesTool compares only the nonzero fields of a row.
stTool ToolOf(IItemInstance* pItem) {
  stTool tool;
  tool.nId = pItem->GetId();
  Self().GetItemClass(tool.nId, &tool.nClass, &tool.nSubType);
  return tool;
}

// One agreeing field is enough, and a zero in the row means that field is not used. A row with
// class 0, sub-type 232 and id 0 takes every tool of sub-type 232, while a row with three zeros
// takes none.
bool RowMatchesTool(const CByteReader& row, const stTool& tool) {
  const int nClass = row.U8(tr::kToolClass), nSubType = row.I16(tr::kToolSubType), nId = row.I32(tr::kToolId);
  return (nClass != 0 && nClass == tool.nClass) || (nSubType != 0 && nSubType == tool.nSubType) ||
         (nId != 0 && nId == tool.nId);
}

// The target's sub-type read from its record by kind.
int TargetSubType(IItemInstance* pTarget, const CByteReader& record) {
  switch (pTarget->GetKind()) {
    case ITEM_TYPE_EQUIPMENT: return record.I16(item_records::equipment::kSubType);
    case ITEM_TYPE_PET: return record.I16(item_records::pet::kSubType);
    case ITEM_TYPE_CARD: return record.I32(item_records::card::kSubType);
    default: return record.I16(item_records::general::kSubType);
  }
}

// By id, else by sub-type, else by the data kind; a row naming none of
// them matches no target.
bool RowMatchesTarget(const CByteReader& row, IItemInstance* pTarget, const CByteReader& record) {
  // The first nonzero field decides alone and the later ones are not consulted. A row with target
  // id 500 and sub-type 7 refuses item 501 even when its sub-type is 7.
  if (const int nId = row.I32(tr::kTargetId)) return nId == pTarget->GetId();
  if (const int nSubType = row.I16(tr::kTargetSubType)) return nSubType == TargetSubType(pTarget, record);
  if (const int nKind = row.U8(tr::kTargetDataKind)) {
    return nKind == CByteReader(pTarget->GetData(), item_data::kSize).U8(item_data::kDataKind);
  }
  return false;
}

// True means the condition does not stand in the way. A type not listed here passes, and so do
// most parameters outside the listed values. nHeldContainer is where the tool lies, not the
// target.
bool ConditionPasses(int nType, int nParam, IItemInstance* pTarget, int nHeldContainer) {
  CItemwise& self = Self();
  IItem* pView = pTarget->GetView();
  // The view conditions read equipment views; other views pass them.
  IEquipItem* pEquip = pView != nullptr && pTarget->GetKind() == ITEM_TYPE_EQUIPMENT ? static_cast<IEquipItem*>(pView)
                                                                                     : nullptr;
  const CByteReader data(pTarget->GetData(), item_data::kSize);
  const void* pRecord = pEquip != nullptr ? pEquip->GetRecord() : nullptr;
  // Without an equipment view or its record the reader has size 0; cases 3 and 5 test for that and
  // pass before they read a byte.
  const CByteReader record(pRecord, pRecord != nullptr ? item_records::equipment::kSize : 0);
  switch (nType) {
    case 1: return pEquip == nullptr || pEquip->GetAdvanceLevel() < nParam;
    case 2: {
      // The states come from GetTimeLockState: 0 unlocked, 1 for a lock time of -1, 2 for a lock
      // time still ahead. Parameter 1 therefore wants an unlocked target, 2 refuses only a running
      // lock time, and 3 refuses only state 1.
      const int nState = self.GetTimeLockState(pTarget);
      if (nParam == 1) return nState != 1 && nState != 2;
      if (nParam == 2) return nState != 2;
      return nParam != 3 || nState != 1;
    }
    case 3: {
      if (record.Size() == 0) return true;
      const int nClass = record.U8(item_records::equipment::kClass);
      // Parameter 1 refuses classes 5 and 6, parameter 2 only class 6, parameter 3 only class 5.
      if (nParam == 1) return nClass != 6 && nClass != 5;
      if (nParam == 2) return nClass != 6;
      return nParam != 3 || nClass != 5;
    }
    case 4: {
      // Parameter 1 wants a target that has not expired, parameter 2 one that has; other values
      // pass.
      const bool bExpired = self.IsItemExpired(pTarget, false);
      if (nParam == 1) return !bExpired;
      return nParam != 2 || bExpired;
    }
    case 5:
      if (record.Size() == 0) return true;
      // There is no neutral parameter here: 1 wants a nonzero byte, and every other value wants
      // zero.
      return nParam == 1 ? record.U8(item_records::equipment::kRestriction1) != 0
                         : record.U8(item_records::equipment::kRestriction1) == 0;
    case 6: return nParam == 0 ? data.U8(item_data::kBound) != 0 : data.U8(item_data::kBound) == 0;
    case 7:
      // The parameter is a set of bits naming the places the tool may not be used from: 1 for the
      // container kUiBag, 4 for containers 24 to 27, 2 for other nonzero containers. Parameter 5
      // refuses a tool in container 1 or 26 but accepts one in container 30. Container 0 is
      // accepted with any parameter.
      if (nHeldContainer == kUiBag) return (nParam & 1) == 0;
      if (nHeldContainer >= 24 && nHeldContainer <= 27) return (nParam & 4) == 0;
      return nHeldContainer == 0 || (nParam & 2) == 0;
    case 8:
      if (pEquip == nullptr) return true;
      return nParam == 0 ? pEquip->HasDurability() : (nParam != 1 || !pEquip->HasDurability());
    case 9:
      if (pEquip == nullptr) return true;
      return nParam == 0 ? pEquip->GetMaxDurability() != 0 : (nParam != 1 || pEquip->GetMaxDurability() == 0);
    case 10:
      if (pEquip == nullptr) return true;
      // Parameter 0 wants full durability and parameter 1 wants some of it lost, so at 80 of 100
      // the first fails and the second passes.
      if (nParam == 0) return pEquip->GetDurability() == pEquip->GetMaxDurability();
      return nParam != 1 || pEquip->GetDurability() < pEquip->GetMaxDurability();
    case 11:
      if (pEquip == nullptr) return true;
      return nParam == 0 ? pEquip->GetCategory() == 0 : (nParam != 1 || pEquip->GetCategory() != 0);
    case 12: {
      // The second value is compared with the parameter + 10000.
      const long long nLimit = static_cast<long long>(nParam) + 10000;
      // The condition fails only when both values have reached their limits. With parameter 50,
      // values 50 and 10050 fail, while 50 and 10049 pass. The limit is a long long so that adding
      // 10000 to a large parameter cannot overflow.
      return !(data.I32(item_data::kToolValueA) >= nParam && data.I32(item_data::kToolValueB) >= nLimit);
    }
    default: return true;
  }
}

// A rule text, terminated, into a buffer of kTextSize.
void CopyRowText(const CByteReader& r, std::size_t nAt, char* szText) {
  const std::string_view text = r.Text(nAt, tr::kConditionTextWidth);
  std::memcpy(szText, text.data(), text.size());
  szText[text.size()] = 0;
}

// The text of the first failing condition of a row (in szText), or false.
bool FirstFailingCondition(const CByteReader& row, IItemInstance* pTarget, int nHeldContainer, char* szText) {
  // The slots are tried in row order, so when several conditions fail, the earliest one supplies
  // the text. szText is left as it was when all of them pass.
  for (int i = 0; i < tr::kConditionCount; ++i) {
    const CByteReader c = row.Sub(tr::kConditions + tr::kConditionSize * static_cast<std::size_t>(i), tr::kConditionSize);
    if (ConditionPasses(c.U8(tr::kConditionType), c.I32(tr::kConditionParam), pTarget, nHeldContainer)) continue;
    CopyRowText(c, tr::kConditionText, szText);
    return true;
  }
  return false;
}

}  // namespace

namespace itemwise_use {

// Without a target the first row for the tool; with one the first row
// whose target and conditions accept it. A refusal shows the text of the
// last refusing row.
const void* FindToolRule(IItemInstance* pTool, int nHeldContainer, IItemInstance* pTarget) {
  IRecordTable* pTable = RuleTable();
  if (pTable == nullptr || pTool == nullptr) return nullptr;
  const stTool tool = ToolOf(pTool);
  CItemwise& self = Self();
  const CByteReader targetRecord =
      pTarget != nullptr ? self.Records().Reader(pTarget->GetKind(), pTarget->GetRecord()) : CByteReader();
  // A target whose record cannot be read matches no row and leaves no refusal text, so the search
  // ends in null without a message.
  const bool bTargetKnown = pTarget != nullptr && targetRecord.Size() != 0;
  char szRefusal[kTextSize] = {};
  bool bRefused = false;
  const void* pFound = nullptr;
  ForEachRow(pTable, [&](const void* pRow, const CByteReader& row) {
    // The callback cannot end the walk over the table, so this test skips the rows after a match
    // and keeps the first one. Row order in the table is therefore priority.
    if (pFound != nullptr || !RowMatchesTool(row, tool)) return;
    if (pTarget == nullptr) {
      pFound = pRow;
      return;
    }
    if (!bTargetKnown) return;
    if (RowMatchesTarget(row, pTarget, targetRecord)) {
      if (!FirstFailingCondition(row, pTarget, nHeldContainer, szRefusal)) {
        pFound = pRow;
        return;
      }
      bRefused = true;
    } else if (ItemModules().pRemind != nullptr) {
      // When the target itself does not fit, no condition has been tested, so the text of the
      // row's first condition slot stands in as the reason. Each refusing row overwrites the one
      // before it.
      CopyRowText(row, tr::kConditions + tr::kConditionText, szRefusal);
      bRefused = true;
    }
  });
  // The text waits until the whole table has been walked, because a later row may still accept
  // what an earlier one refused. Passing it through "%s" keeps a percent sign in the rule text
  // from being read as a format.
  if (pFound == nullptr && bRefused && ItemModules().pRemind != nullptr) {
    ItemModules().pRemind->ShowText(0, 53000, "%s", szRefusal);
  }
  return pFound;
}

// Returns 1 when the item has become the held tool. A receiver of event 3300 that answers 1 to
// code 17 allows the hold without any table rule; with another answer the tool needs at least one
// matching row. No target is given, so this lookup shows no refusal text.
int TryHoldItem(const stCellRef& cell, IItemInstance* pItem) {
  CItemwise& self = Self();
  if (pItem == nullptr) return 0;
  const stTool tool = ToolOf(pItem);
  // The event takes a writable address, so it gets a copy; the cell stored by SetRClick below
  // stays the one the caller passed.
  stCellRef copy = cell;
  const int nAnswer = self.SendItemEvent(3300, 17, reinterpret_cast<EventParam>(pItem), reinterpret_cast<EventParam>(&copy),
                                         tool.nClass, tool.nSubType);
  if (nAnswer != 1 && FindToolRule(pItem, cell.nContainer, nullptr) == nullptr) return 0;
  self.SetRClick(tool.nId, cell);
  return 1;
}

namespace {
// The two requests take their cells in opposite order: the one for container 1907 wants the target
// first, the other wants the held tool first. Swapping a pair would apply the target to the tool.
void SendToolRequest(int nHeldContainer, int nHeldIndex, int nTargetContainer, int nTargetIndex) {
  CItemwise& self = Self();
  if (nTargetContainer == kMountCells) {
    self.SendApplyToMountItem(nTargetContainer, nTargetIndex, nHeldContainer, nHeldIndex);
  } else {
    self.SendUseItemOnItem(nHeldContainer, nHeldIndex, nTargetContainer, nTargetIndex);
  }
}

// The four numbers come back in the order ApplyHeldItem gave them to Confirm: held container and
// index, then target container and index. The singleton is tested because the answer arrives later
// and SendToolRequest dereferences it. Any answer but 1 sends nothing.
void OnToolConfirmed(int nAnswer, int a, int b, int c, int d) {
  if (nAnswer == 1 && CItemwise::GetSingleton() != nullptr) SendToolRequest(a, b, c, d);
}
}  // namespace

// Returns 1 once the request is sent or the player has been asked to confirm, and 0 when nothing
// was started. The held tool is not cleared here; that is left to the drop and clear paths.
int ApplyHeldItem(const stCellRef& target) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  stCellRef held = *self.GetRClickCell();
  IItemInstance* pTool = self.GetContainerItem(held.nContainer, held.nIndex);
  IItemInstance* pTarget = self.GetContainerItem(target.nContainer, target.nIndex);
  if (pTool == nullptr || pTool->GetRecord() == nullptr || pTarget == nullptr) return 0;
  stCellRef targetCopy = target;
  // An answer of 1 to code 18 ends the apply before any rule is read. This is the reverse of the
  // hold, where 1 lets the action go ahead.
  if (self.SendItemEvent(3300, 18, reinterpret_cast<EventParam>(pTool), reinterpret_cast<EventParam>(&held),
                         reinterpret_cast<EventParam>(pTarget), reinterpret_cast<EventParam>(&targetCopy)) == 1) {
    return 0;
  }
  // FindToolRule has already shown any refusal text, so the null case returns without a message of
  // its own.
  const void* pRow = FindToolRule(pTool, held.nContainer, pTarget);
  if (pRow == nullptr) return 0;
  const CByteReader row = RowReader(RuleTable(), pRow);
  // The mode-5 request has no field for this value; the module is still
  // asked, as the tool's use expects.
  int nSubType = 0, nClass = 0;
  self.GetItemClass(pTool->GetId(), &nClass, &nSubType);
  if (nSubType == kSubTypePetTool && m.pPetEquip != nullptr) m.pPetEquip->GetToolValue();
  // This runs before the request goes out, and also before a confirmation is answered, so the
  // watch may be set for a use the player then declines.
  WatchFieldsOf(pTarget->GetUid(), row.Sub(tr::kWatch, tr::kWatchSize));
  const int nConfirm = row.I32(tr::kConfirmRemind);
  if (nConfirm != 0 && m.pRemind != nullptr) {
    m.pRemind->Confirm(0, nConfirm, 0, &OnToolConfirmed, held.nContainer, held.nIndex, target.nContainer, target.nIndex,
                       "%s", self.GetColoredItemName(pTarget->GetId()));
  } else {
    SendToolRequest(held.nContainer, held.nIndex, target.nContainer, target.nIndex);
  }
  return 1;
}

namespace {
// The state GetTimeLockState gives for a lock time of -1; a timed lock is state 2 and does not
// count as locked here.
constexpr int kLockedState = 1;

// The reminder that refuses the lock or unlock of an item, 0 when allowed.
int CheckLockable(IItemInstance* pItem, bool bLock) {
  CItemwise& self = Self();
  // The record's lockable byte by kind (the tooltip's field 1).
  std::size_t nLockableAt = item_records::general::kFlag704;
  switch (pItem->GetKind()) {
    case ITEM_TYPE_EQUIPMENT: nLockableAt = item_records::equipment::kFlag1919; break;
    case ITEM_TYPE_PET: nLockableAt = item_records::pet::kFlag618; break;
    case ITEM_TYPE_CARD: nLockableAt = item_records::card::kFlag623; break;
    default: break;
  }
  const CByteReader record = self.Records().Reader(pItem->GetKind(), pItem->GetRecord());
  const bool bLockable = record.U8(nLockableAt) != 0;
  const int nState = self.GetTimeLockState(pItem);
  // Unlocking depends on the state alone: states 0 and 2 are both refused with 54154, and the
  // lockable byte and stack count play no part.
  if (!bLock) return nState != kLockedState ? 54154 : 0;
  const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
  // The order of the tests picks the reminder: a stack of 2 gets 20773 even if it is already
  // locked.
  if (!bLockable || nCount > 1) return 20773;
  if (nState == kLockedState) return 20158;
  // Larger stacks are gone by now, so for a single item one reservation or one reference is enough
  // to refuse: 1 <= 1 + 0. A count of 0 is refused as well.
  if (nCount <= pItem->GetField(ITEM_FIELD_RESERVED) + pItem->GetField(ITEM_FIELD_REFERENCES)) return 54158;
  return 0;
}

bool IsLockableContainer(int nContainer) {
  return nContainer == kUiBag || (nContainer >= 24 && nContainer <= 27) || (nContainer >= 39 && nContainer <= 42);
}
}  // namespace

// Returns 1 when the click was dealt with, which includes a refusal by CheckLockable. It returns 0
// for a container outside the lockable ranges, an empty cell or a missing module.
int LockCellClick(bool bLock, const stCellRef& cell) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  if (!IsLockableContainer(cell.nContainer)) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(20772, 0);
    return 0;
  }
  IItemInstance* pItem = self.GetContainerItem(cell.nContainer, cell.nIndex);
  if (pItem == nullptr || pItem->GetView() == nullptr || m.pUI == nullptr || m.pRemind == nullptr) return 0;
  if (const int nRefusal = CheckLockable(pItem, bLock)) {
    m.pRemind->ShowRemind(nRefusal, 0);
    return 1;
  }
  // Locking leaves lock mode as soon as the question is shown, so each lock needs the mode set
  // anew. Unlocking sends its request at once and keeps the mode, so further items can be unlocked
  // with the next clicks.
  if (bLock) {
    // The lock itself is sent once the player confirms (54155).
    self.UseState().nLockMode = LOCK_MODE_NONE;
    m.pRemind->ShowRemindFmt(0, 54155, cell.nContainer, cell.nIndex, MV_TEXT("%d"), pItem->GetId());
  } else {
    self.SendUnlockItem(cell.nContainer, cell.nIndex);
  }
  return 1;
}

}  // namespace itemwise_use

// Posted, so that the receivers hear of it after the click is done; a
// posted event carries values only: the item id, the held cell and the
// item's sub-type.
// Sent at once, as the hold and the apply are: the item and the cell it
// points at are alive only now.
void CItemwise::PostRClickDrop() {
  // The cell is copied and the held state cleared before the event goes out, so a receiver that
  // asks for the held tool already finds none.
  stCellRef held = m_rclickCell;
  m_nRClickId = 0;
  m_rclickCell = stCellRef{};
  // The cell may be empty by now. The event is still sent, with a null item and zeros for class
  // and sub-type, so receivers must accept a null item.
  IItemInstance* pItem = GetContainerItem(held.nContainer, held.nIndex);
  int nClass = 0, nSubType = 0;
  if (pItem != nullptr) GetItemClass(pItem->GetId(), &nClass, &nSubType);
  SendItemEvent(3300, 19, reinterpret_cast<EventParam>(pItem), reinterpret_cast<EventParam>(&held), nClass, nSubType);
}

// Acts only when the drop byte is 1 and a tool is held, so a repeated reply does not send a second
// drop event.
int CItemwise::OnRClickReply(stEvent* pEvent) {
  const CByteReader r(reinterpret_cast<const void*>(pEvent->nParam2), rclick_reply::kSize);
  if (r.Size() != 0 && r.U8(rclick_reply::kDrop) == 1 && m_nRClickId != 0) PostRClickDrop();
  return 0;
}

// Returns 1 and sets the first byte of the record to 1 when a cursor was chosen; otherwise the
// record is left untouched. A held tool with a rule comes before lock mode.
int itemwise_callbacks::OnCursorQuery(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  IGameUI* pUI = ItemModules().pUI;
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  unsigned char* pAnswer = static_cast<unsigned char*>(pRecord);
  if (pSelf->GetRClickId() != 0) {
    if (pUI == nullptr) return 0;
    const stCellRef held = *pSelf->GetRClickCell();
    IItemContainer* pContainer = pSelf->GetContainer(held.nContainer);
    if (pContainer == nullptr || held.nIndex < 0 || held.nIndex >= pContainer->GetSize()) return 0;
    IItemInstance* pTool = pSelf->GetContainerItem(held.nContainer, held.nIndex);
    // The tool has left its cell, for instance because it was used up, so the hold is dropped here
    // and does not linger on an empty cell.
    if (pTool == nullptr) {
      pSelf->PostRClickDrop();
      return 0;
    }
    // The lookup has no target, so repeated queries show no refusal text. A tool held only through
    // the event's answer has no row and falls through to the lock mode test.
    if (const void* pRow = itemwise_use::FindToolRule(pTool, held.nContainer, nullptr)) {
      pAnswer[0] = 1;
      pUI->SetCursor(RowReader(RuleTable(), pRow).TextString(tr::kCursor, tr::kCursorWidth).c_str());
      return 1;
    }
  }
  const int nMode = pSelf->UseState().nLockMode;
  if (pUI == nullptr || (nMode != LOCK_MODE_LOCK && nMode != LOCK_MODE_UNLOCK)) return 0;
  pUI->SetCursor(nMode == LOCK_MODE_LOCK ? "Lock" : "UnLock");
  pAnswer[0] = 1;
  return 1;
}

// One cancel undoes one thing: lock mode ends first, and a tool held at the same time stays until
// the next cancel.
int itemwise_callbacks::OnCellCancel(void*, EventParam, EventParam, EventParam) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr) return 0;
  if (pSelf->UseState().nLockMode != LOCK_MODE_NONE) {
    pSelf->UseState().nLockMode = LOCK_MODE_NONE;
  } else if (pSelf->GetRClickId() != 0) {
    pSelf->PostRClickDrop();
  }
  return 0;
}

namespace itemwise_scripts {

// Gives the script 1 if a tool was held, else 0. The answer is taken before the drop because
// PostRClickDrop clears the id it is read from.
int ItemLua_DropHeldTool(lua_State* L) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  const bool bHeld = pSelf != nullptr && pSelf->GetRClickId() != 0;
  if (bHeld) pSelf->PostRClickDrop();
  lua_pushinteger(L, bHeld ? 1 : 0);
  return 1;
}

int cpp_UseTimeLock(lua_State* L) {
  int nIgnored = 0;
  script_args::Int(L, 1, &nIgnored);
  if (CItemwise* pSelf = CItemwise::GetSingleton()) pSelf->UseState().nLockMode = LOCK_MODE_NONE;
  return 0;
}

// Ends lock mode only; a held tool stays held.
int cpp_CancelTimeLock(lua_State*) {
  if (CItemwise* pSelf = CItemwise::GetSingleton()) pSelf->UseState().nLockMode = LOCK_MODE_NONE;
  return 0;
}

// Clears the held id and cell directly without going through PostRClickDrop, unlike
// ItemLua_DropHeldTool, which does.
int lua_ClearRClickItemID(lua_State*) {
  if (CItemwise* pSelf = CItemwise::GetSingleton()) pSelf->SetRClick(0, stCellRef{});
  return 0;
}

}  // namespace itemwise_scripts

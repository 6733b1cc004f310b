// The item script functions: money, item data, item operations and the
// name texts for the UI scripts. Every argument is read with its type
// checked (ItemScriptArgs.h); a missing or wrong one gives the function's
// neutral result, as a missing module does. The money format alone reads
// its amount as the money getters give one (any value formats). Each function pushes what it
// answers and returns the number of values pushed.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "items/itemwise/ItemScriptArgs.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/texts/TextCopy.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

// Answers the UI scripts' calls by reading the CItemwise singleton and the module table, and
// passes their orders on as callbacks, requests or UI events. The functions in itemwise_scripts
// check the modules and arguments first, then work through the helpers of the unnamed namespace.
// What must outlast one call sits in ItemShared() and in UseState(): ItemLua_SetPage stores the
// page that ItemLua_ArrangeItems reads later, and ItemLua_PageForList sets the flag that
// GetScriptFlag returns. ItemLua_SendNameText needs its mode 0 call before its mode 1 call. A
// function that returns 0 pushes nothing, so the script gets no value at all, not nil.
int CItemwise::GetScriptValue() { return ItemShared().nScriptValue; }
bool CItemwise::GetScriptFlag() { return ItemShared().bScriptFlag; }

// At most 29 characters: hundred-millions, ten-thousands and the rest.
void CItemwise::FormatMoneyText(unsigned nAmount, char* pBuffer) {
  constexpr int kRoom = kMoneyTextSize;
  // The largest unit that is not zero picks the format, and later units are printed without
  // padding: 123456789 gives 1, 2345 and 6789, while 100000005 gives 1, 0 and 5. The largest
  // unsigned amount, 4294967295, gives 42, 9496 and 7295.
  if (nAmount >= 100000000u) {
    SafeSprintf(pBuffer, kRoom, MV_TEXT("%u亿%u万%u两"), nAmount / 100000000u % 100000000u, nAmount / 10000u % 10000u,
                nAmount % 10000u);
  } else if (nAmount >= 10000u) {
    SafeSprintf(pBuffer, kRoom, MV_TEXT("%u万%u两"), nAmount / 10000u % 10000u, nAmount % 10000u);
  } else {
    SafeSprintf(pBuffer, kRoom, MV_TEXT("%u两"), nAmount);
  }
}

namespace {

using script_args::Int;

constexpr int kBag = 1;
constexpr int kWorn = 3;
constexpr int kPets = 8;
constexpr int kTimeLimitedList = 58;
constexpr int kUiEventBagSize = 192;
constexpr int kUiEventNotice = 195;
constexpr int kUiEventLockMode = 390;
constexpr int kUiEventItemTip = 129;
constexpr int kBagCellsMax = 120;
constexpr int kNameCheckKept = 11;   // characters kept of a name sent for checking
constexpr int kNameTextMax = 31;     // characters of a name text sent
constexpr int kCellsPerPage = 60;
constexpr int kListMax = 1024;
// Operation 38 of message 8 goes behind the guard of the cell purchase
// with another first value.
constexpr item_msg::stGuard kGuardOp38 = {item_msg::kGuardBuyBagCells.nKind, 3, -1};
constexpr int kOpValue38 = 38;
constexpr int kShortcutCellsWhich = 2, kShortcutCells = 6;

CItemwise* Self() { return CItemwise::GetSingleton(); }

// The amount is reinterpreted as unsigned before formatting, so a getter's value above 2147483647,
// which arrives as a negative int, still prints as the large amount.
void PushMoneyText(lua_State* L, int nAmount) {
  char szText[CItemwise::kMoneyTextSize] = {};
  CItemwise::FormatMoneyText(static_cast<unsigned>(nAmount), szText);
  lua_pushstring(L, szText);
}

// The cast to unsigned comes before the one to lua_Number; in the other order an int of -1 would
// reach the script as -1 instead of 4294967295.
void PushUnsigned(lua_State* L, int nValue) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<unsigned>(nValue))); }

// The first bag (or container) index whose instance matches, else nNone.
template <class Match>
int FirstCell(CItemwise* pSelf, int nContainer, int nNone, Match&& match) {
  // A missing singleton or container counts as size 0, so callers can pass Self() unchecked and
  // get nNone back.
  IItemContainer* pContainer = pSelf != nullptr ? pSelf->GetContainer(nContainer) : nullptr;
  const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
  for (int i = 0; i < nSize; ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    // Empty cells are skipped here, so a match function is never handed null.
    if (pItem != nullptr && match(pItem)) return i;
  }
  return nNone;
}

// ItemLua_SumEquipAttr answers only for these containers. The worn container, 3, is not among
// them, so equipment pointed at there sums to 0.
bool IsBagLike(int nContainer) {
  return nContainer == 1 || nContainer == 19 || (nContainer >= 24 && nContainer <= 27) ||
         (nContainer >= 39 && nContainer <= 42);
}

// The equipment view of the cell the UI reports as current, or null.
IEquipItem* CurrentEquipment(CItemwise* pSelf, int* pContainer) {
  IGameUI* pUI = ItemModules().pUI;
  IItemSystem* pItems = pSelf != nullptr ? pSelf->GetItemSystem() : nullptr;
  int nType = 0, nIndex = 0;
  // The cell must be asked for before the item lookup, because nType and nIndex come from the UI.
  // Container 0 is passed on only if this call fails to return early, and *pContainer is written
  // on success alone.
  if (pUI == nullptr || pItems == nullptr || !pUI->GetCurrentCell(&nType, &nIndex)) return nullptr;
  IItemInstance* pItem = pItems->GetItem(nType, 0, nIndex);
  // The kind check is what makes the static_cast below valid, since the cast itself checks
  // nothing.
  if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_EQUIPMENT || pItem->GetView() == nullptr) return nullptr;
  if (pContainer != nullptr) *pContainer = nType;
  return static_cast<IEquipItem*>(pItem->GetView());
}

// The values of the attribute entries {signed byte attribute; byte state;
// uint16 value} of one number, those of state 2 left out.
int SumEntries(const CByteReader& block, std::size_t nFirst, int nCount, int nAttribute) {
  int nSum = 0;
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = nFirst + 4 * static_cast<std::size_t>(i);
    if (!block.Has(nAt, 4)) break;
    if (block.I8(nAt) == nAttribute && block.U8(nAt + 1) != 2) nSum += block.U16(nAt + 2);
  }
  return nSum;
}

// Sends a message-8 body behind the safe lock.
template <class Fill>
void SendGuardedItemOp(const item_msg::stGuard& guard, Fill&& fill) {
  const stItemModules& m = ItemModules();
  if (m.pSafeLock == nullptr) return;
  // The body is built first and then handed to the safe lock with the guard's three values; this
  // function sends nothing itself. A null body, like a missing safe lock, drops the request
  // without telling the caller.
  if (char* pBody = FillRequest(m.pLoginMgr, static_cast<Fill&&>(fill))) {
    m.pSafeLock->SendGuarded(guard.nKind, item_msg::kItemOp, pBody, 1, guard.a, guard.b);
  }
}

}  // namespace

namespace itemwise_scripts {

int ItemLua_WornCounterpartName(lua_State* L) {
  CItemwise* pSelf = Self();
  IItemSystem* pItems = pSelf != nullptr ? pSelf->GetItemSystem() : nullptr;
  int nType = 0, nIndex = 0;
  std::string strText;
  // An item in the worn container is refused, because its counterpart would be itself. Each failed
  // check on the way leaves strText empty, and the function still pushes that one string.
  if (pItems != nullptr && Int(L, 1, &nType) && Int(L, 2, &nIndex) && nType != kWorn) {
    IItemInstance* pItem = pItems->GetItem(nType, 0, nIndex);
    IItem* pView = pItems->GetContainerView(nType, 0, nIndex);
    if (pItem != nullptr && pView != nullptr && pItem->GetKind() == ITEM_TYPE_EQUIPMENT) {
      // The item's own part number serves as the cell index in the worn container, which is how
      // the two pieces are paired.
      const int nWornCell = static_cast<IEquipItem*>(pView)->GetPart();
      IItemInstance* pWornItem = pItems->GetItem(kWorn, 0, nWornCell);
      IItem* pWorn = pItems->GetContainerView(kWorn, 0, nWornCell);
      if (pWornItem != nullptr && pWorn != nullptr && pWornItem->GetKind() == ITEM_TYPE_EQUIPMENT) {
        const int nQuality = static_cast<IEquipItem*>(pWorn)->GetQuality();
        const char* szTip = pWorn->BuildTip(nullptr, false, 3);
        // Qualities above 4 fall back to tag 0, so quality 5 gets the tag of quality 0.
        strText = pSelf->GetQualityTag(nQuality > 4 ? 0 : nQuality);
        strText += MV_TEXT("（已装备）");
        strText += szTip != nullptr ? szTip : "";
      }
    }
  }
  lua_pushlstring(L, strText.data(), strText.size());
  return 1;
}

int ItemLua_GetMoney2Text(lua_State* L) {
  PushMoneyText(L, Self() != nullptr ? Self()->GetMoney2() : 0);
  return 1;
}
int ItemLua_GetMoney2(lua_State* L) {
  PushUnsigned(L, Self() != nullptr ? Self()->GetMoney2() : 0);
  return 1;
}
int ItemLua_GetMoney3Text(lua_State* L) {
  PushMoneyText(L, Self() != nullptr ? Self()->GetMoney3() : 0);
  return 1;
}
int ItemLua_GetMoney3(lua_State* L) {
  // Pushed signed, unlike ItemLua_GetMoney2: a stored -1 reaches the script as -1 here and as
  // 4294967295 there. The matching text function formats the unsigned reading in both cases.
  lua_pushnumber(L, Self() != nullptr ? Self()->GetMoney3() : 0);
  return 1;
}
int ItemLua_GetMoney1Text(lua_State* L) {
  PushMoneyText(L, Self() != nullptr ? Self()->GetMoney1() : 0);
  return 1;
}
int ItemLua_GetMoney1(lua_State* L) {
  lua_pushnumber(L, Self() != nullptr ? Self()->GetMoney1() : 0);
  return 1;
}
int ItemLua_GetMoney4Text(lua_State* L) {
  PushMoneyText(L, Self() != nullptr ? Self()->GetMoney4() : 0);
  return 1;
}
int ItemLua_GetMoney4(lua_State* L) {
  lua_pushnumber(L, Self() != nullptr ? Self()->GetMoney4() : 0);
  return 1;
}
int GetYinLiangAndYinPiaoInt(lua_State* L) {
  PushUnsigned(L, Self() != nullptr ? Self()->GetSilverTotal() : 0);
  return 1;
}

// Read as the money getters give it: -1 is 4294967295, no number is 0.
int ItemLua_FormatMoney(lua_State* L) {
  PushMoneyText(L, static_cast<int>(script_args::UnsignedAmount(L, 1)));
  return 1;
}

// The offsets are those of the equipment block (instance data from +16).
int ItemLua_SumEquipAttr(lua_State* L) {
  static const int kAttributes[4] = {2, 2, 3, 4};
  int nWhich = 0, nContainer = 0, nSum = 0;
  // nWhich is range-checked before the equipment is looked up, so a non-null pEquip also proves
  // that nWhich can index kAttributes. nContainer keeps its 0 when there is no equipment.
  IEquipItem* pEquip = Int(L, 1, &nWhich) && nWhich >= 0 && nWhich <= 3 ? CurrentEquipment(Self(), &nContainer) : nullptr;
  const unsigned char* pBlock = pEquip != nullptr && IsBagLike(nContainer) ? pEquip->GetEquipData() : nullptr;
  if (pBlock != nullptr) {
    const CByteReader block(pBlock, item_data::kBlockSize);
    const int nAttr = kAttributes[nWhich];
    namespace ed = equip_data;
    constexpr int kGroupRoom = 6;  // entries of a 28-byte group after its count
    nSum = SumEntries(block, ed::kBaseAttrs, ed::kBaseAttrCount, nAttr);
    // The count is a byte from the item data, so it is capped at the room the block has for
    // extras; a larger count would read other fields as entries.
    nSum += SumEntries(block, ed::kExtras, std::min<int>(block.U8(ed::kExtraCount), ed::kExtraRoom), nAttr);
    // Each number is the offset of a group's count byte, and the groups lie 28 bytes apart. For 89
    // the entries run from 90 to 113, six of 4 bytes each, and the next count byte is at 117.
    for (std::size_t nGroup : {89u, 117u, 145u}) {
      nSum += SumEntries(block, nGroup + 1, std::min<int>(block.U8(nGroup), kGroupRoom), nAttr);
    }
  }
  lua_pushinteger(L, nSum);
  return 1;
}

int ItemLua_FirstPetItemCell(lua_State* L) {
  // 0 is the answer for cell 0 and also for no match, so the script cannot tell the two apart by
  // this value. ItemLua_FindBagItem uses -1 for no match instead.
  lua_pushinteger(L, FirstCell(Self(), kBag, 0, [](IItemInstance* p) { return p->GetKind() == ITEM_TYPE_PET; }));
  return 1;
}
int ItemLua_FirstPetCell(lua_State* L) {
  // The match accepts everything because FirstCell has already skipped the empty cells; the result
  // is the first occupied cell.
  lua_pushinteger(L, FirstCell(Self(), kPets, 0, [](IItemInstance*) { return true; }));
  return 1;
}
int ItemLua_FirstEquipCell(lua_State* L) {
  lua_pushinteger(L, FirstCell(Self(), kBag, 0, [](IItemInstance* p) { return p->GetKind() == ITEM_TYPE_EQUIPMENT; }));
  return 1;
}
int ItemLua_FindBagItem(lua_State* L) {
  int nId = 0;
  const bool bGiven = Int(L, 1, &nId);
  lua_pushinteger(L, bGiven ? FirstCell(Self(), kBag, -1, [nId](IItemInstance* p) { return p->GetId() == nId; }) : -1);
  return 1;
}

int ItemLua_CastSkillOn(lua_State* L) {
  CItemwise* pSelf = Self();
  const stItemModules& m = ItemModules();
  std::int64_t nTarget = 0;
  int nSkill = 0;
  if (pSelf == nullptr || !script_args::Int64(L, 1, &nTarget) || !Int(L, 2, &nSkill)) return 0;
  IActor* pPlayer = pSelf->MainActor();
  const void* pRecord = m.pSkill != nullptr ? m.pSkill->GetSkillRecord(nSkill) : nullptr;
  if (pRecord != nullptr && pPlayer != nullptr && m.pRemind != nullptr) {
    namespace sk = item_records::skill;
    const CByteReader r(pRecord, sk::kSize);
    // The reminder only informs the player: the function goes on and uses the skill even when
    // attribute 105 is below the cost in the record.
    if (pPlayer->GetAttribute(105) < r.I16(sk::kFirstCost)) {
      m.pRemind->ShowText(3, 20311, "%s", r.TextString(sk::kName, sk::kNameWidth).c_str());
    }
  }
  if (m.pActorMgr == nullptr) return 0;
  // The player's current target is saved, replaced for the one UseItemSkill call and then put
  // back, so the script's choice does not linger. An early return added between these lines would
  // leave the wrong target selected.
  const std::int64_t nPrevious = m.pActorMgr->GetCurTargetId();
  m.pActorMgr->SetCurTarget(nTarget);
  pSelf->UseItemSkill(nSkill, 0, 0, 0, 0, 0, 0);
  m.pActorMgr->SetCurTarget(nPrevious);
  return 0;
}

int ItemLua_FreeCellsOf58(lua_State* L) {
  IItemContainer* pContainer = Self() != nullptr ? Self()->GetContainer(kTimeLimitedList) : nullptr;
  lua_pushinteger(L, pContainer != nullptr ? pContainer->GetSize() - pContainer->GetUsedCount() : 0);
  return 1;
}

// The drop record as the drop callback takes it: source, target, amount.
int ItemLua_DropItem(lua_State* L) {
  stDropRecord drop;
  // All five arguments must be ints, or nothing is dropped; a half-filled record never reaches the
  // callback. The record lives on this stack frame, so it is valid only while OnCellDrop runs.
  if (!Int(L, 1, &drop.nSrcContainer) || !Int(L, 2, &drop.nSrcIndex) || !Int(L, 3, &drop.nDstContainer) ||
      !Int(L, 4, &drop.nDstIndex) || !Int(L, 5, &drop.nAmount)) {
    return 0;
  }
  itemwise_callbacks::OnCellDrop(&drop, 0, 0, 0);
  return 0;
}

int ItemLua_ClickItem(lua_State* L) {
  stCellRef cell;
  // The script's click goes through the cell-use callback, so a change to that callback changes
  // this function too.
  if (Int(L, 1, &cell.nContainer) && Int(L, 2, &cell.nIndex)) itemwise_callbacks::OnCellUse(&cell, 0, 0, 0);
  return 0;
}

int ItemLua_GetItemCounts(lua_State* L) {
  IScript* pScript = ItemModules().pScript;
  int nId = 0;
  if (!Int(L, 1, &nId) || pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  pScript->SetInt(L, MV_TEXT("nItemID"), nId, -1);
  pScript->SetInt(L, MV_TEXT("nCount"), 0, -1);
  return 1;
}

// The trade module is told the trade pair's time, as every other place
// that hands the pair over does.
int ItemLua_OpenTradeValue(lua_State*) {
  CItemwise* pSelf = Self();
  const stItemModules& m = ItemModules();
  if (pSelf == nullptr) return 0;
  std::int64_t nSeconds = 0, nMicro = 0;
  if (m.pSync != nullptr) m.pSync->GetServerTime(&nSeconds, &nMicro, 0);
  const stTradePair& pair = pSelf->ContainerState().tradePair;
  IActor* pPlayer = pSelf->MainActor();
  // Open means that one of three things holds: the server time is still before the pair's time, a
  // dialog is under way, or attribute 142 is positive. With no sync module nSeconds stays 0, so a
  // positive pair time counts as not yet reached.
  const bool bOpen = nSeconds < pair.nTime || pSelf->UseState().bDialogDoing ||
                     (pPlayer != nullptr && pPlayer->GetAttribute(142) > 0);
  if (bOpen) {
    if (m.pTradeStall != nullptr) m.pTradeStall->KeepTradeTime(pair.nTime);
  } else if (m.pUI != nullptr) {
    m.pUI->FireUIEvent(kUiEventNotice, MV_TEXT("%d,%d"), 0, 1);
  }
  return 0;
}

int ItemLua_ArrangeItems(lua_State* L) {
  CItemwise* pSelf = Self();
  if (pSelf == nullptr) return 0;
  // Only the number of arguments matters here, not their value: exactly one argument arranges the
  // whole bag, with -1 and -1 as the range, and any other number arranges the current page.
  if (lua_gettop(L) == 1) {
    pSelf->ArrangeItems(kBag, -1, -1);
    return 0;
  }
  // A page whose cells no int can name arranges nothing.
  const long long nFirst = static_cast<long long>(pSelf->GetScriptValue()) * kCellsPerPage;
  const long long nLast = nFirst + kCellsPerPage - 1;
  if (nFirst < std::numeric_limits<int>::min() || nLast > std::numeric_limits<int>::max()) return 0;
  pSelf->ArrangeItems(kBag, static_cast<int>(nFirst), static_cast<int>(nLast));
  return 0;
}

int ItemLua_ToggleLockMode(lua_State*) {
  CItemwise* pSelf = Self();
  if (pSelf == nullptr) return 0;
  // This is a reference into the use state, so the assignments below take effect there. Lock and
  // unlock share the one field, which means that switching one on switches the other off.
  int& nMode = pSelf->UseState().nLockMode;
  IGameUI* pUI = ItemModules().pUI;
  if (nMode == LOCK_MODE_LOCK) {
    nMode = LOCK_MODE_NONE;
  } else {
    nMode = LOCK_MODE_LOCK;
    if (pUI != nullptr) pUI->SetCursor(MV_TEXT("Lock"));
  }
  if (pUI != nullptr) pUI->FireUIEvent(kUiEventLockMode, "%d", 0);
  return 0;
}

int ItemLua_ToggleUnlockMode(lua_State*) {
  CItemwise* pSelf = Self();
  if (pSelf == nullptr) return 0;
  int& nMode = pSelf->UseState().nLockMode;
  if (nMode == LOCK_MODE_UNLOCK) {
    nMode = LOCK_MODE_NONE;
  } else {
    nMode = LOCK_MODE_UNLOCK;
    // The cursor is set only when the mode is switched on; the branch that leaves the mode does
    // not touch it.
    if (IGameUI* pUI = ItemModules().pUI) pUI->SetCursor(MV_TEXT("UnLock"));
  }
  return 0;
}

// Buying cells spends the player's money: behind the safe lock, as the
// bag-cell purchase is, with the body the script has always sent.
int ItemLua_BuyShortcutCells(lua_State*) {
  SendGuardedItemOp(item_msg::kGuardBuyBagCells, [](CByteWriter& w) {
    // This is the operation of the bag-cell purchase; the value 2 in byte 1 sets it apart from
    // SendBuyBagCells, which sends 1 in its kOne field. Byte 2 carries the number of cells, 6.
    w.U8(item_op::kOp, item_op::kBuyBagCells).U8(1, kShortcutCellsWhich).U8(2, kShortcutCells);
  });
  return 0;
}

int ItemLua_ShowRemind20827(lua_State*) {
  if (IRemindSystem* pRemind = ItemModules().pRemind) pRemind->ShowText(7, 20827, MV_TEXT("%d"), 500);
  return 0;
}

int ItemLua_RequestOp38(lua_State* L) {
  int nValue = 0;
  // A missing argument, a wrong type, zero and negative values all take the else branch and raise
  // the notice event instead of a request.
  if (Int(L, 1, &nValue) && nValue > 0) {
    SendGuardedItemOp(kGuardOp38, [nValue](CByteWriter& w) { w.U8(item_op::kOp, kOpValue38).I32(1, nValue); });
  } else if (IGameUI* pUI = ItemModules().pUI) {
    pUI->FireUIEvent(kUiEventNotice, MV_TEXT("%d,%d"), 0, 0);
  }
  return 0;
}

int ItemLua_EquipValue(lua_State* L) {
  CItemwise* pSelf = Self();
  const stItemModules& m = ItemModules();
  int nValue = 0, nContainer = 0, nResult = 0;
  IEquipItem* pEquip = Int(L, 1, &nValue) ? CurrentEquipment(pSelf, &nContainer) : nullptr;
  IItemInstance* pItem = pEquip != nullptr ? pEquip->GetItem() : nullptr;
  IActor* pPlayer = pSelf != nullptr ? pSelf->MainActor() : nullptr;
  if (pItem != nullptr && pPlayer != nullptr && m.pEquipValue != nullptr) {
    const unsigned char* pData = pItem->GetData();
    // A first value of 0 in the block skips the computation, and the answer stays 0.
    if (CByteReader(pData, item_data::kSize).I32(item_data::kBlock) != 0) {
      nResult = m.pEquipValue->Compute(pPlayer, pData + item_data::kBlock, nValue);
      // The sign is turned for a worn piece: a computed 15 is pushed as -15 when the current cell
      // lies in the worn container, and as 15 elsewhere.
      if (nContainer == kWorn) nResult = -nResult;
    }
  }
  lua_pushinteger(L, nResult);
  return 1;
}

int ItemLua_PageForList(lua_State* L) {
  CItemwise* pSelf = Self();
  int nOne = 0;
  stItemShared& shared = ItemShared();
  // The flag is rewritten on every call: 1 sets it, while any other value or a missing argument
  // clears it. The bag size event below goes out only when the flag has just been set.
  shared.bScriptFlag = Int(L, 1, &nOne) && nOne == 1;
  IItemContainer* pBag = pSelf != nullptr && shared.bScriptFlag ? pSelf->GetContainer(kBag) : nullptr;
  if (pBag != nullptr && shared.modules.pUI != nullptr) {
    shared.modules.pUI->FireUIEvent(kUiEventBagSize, "%d,%d,%d", pBag->GetSize(), pSelf->BagExtra(), kBagCellsMax);
  }
  return 0;
}

// Mode 0 sends a name for checking and keeps its start; mode 1 commits the
// kept name (the server checks it again, so no check reply is waited for).
int ItemLua_SendNameText(lua_State* L) {
  CItemwise* pSelf = Self();
  int nMode = 0;
  if (pSelf == nullptr || !Int(L, 1, &nMode)) return 0;
  stItemShared& shared = ItemShared();
  stUseState& state = pSelf->UseState();
  if (nMode == 0) {
    std::string_view text;
    if (!script_args::Text(L, 2, &text)) return 0;
    char szSent[kNameTextMax + 1] = {};
    // The sent text is cut first and the kept name is then cut from it, so the kept name is always
    // a beginning of what went out for checking. The extra element in both sizes is for the
    // terminator.
    CopyGbkText(szSent, sizeof szSent, script_args::WholeCharacters(text));
    CopyGbkText(shared.szNameCheck, kNameCheckKept + 1, szSent);
    // A newly sent name has not been checked yet, so the mark left by an earlier name must go.
    state.bNameChecked = false;
    pSelf->SendItemText(szSent);
  } else if (nMode == 1) {
    // This commits whatever the last mode 0 call kept, together with the link index in the use
    // state; text passed along with mode 1 is not read.
    pSelf->SendNameCommit(state.nLinkIndex, shared.szNameCheck);
  }
  return 0;
}

int ItemLua_UnlockPending(lua_State*) {
  if (CItemwise* pSelf = Self()) pSelf->UnlockPendingItem();
  return 0;
}

// Nil when the bag holds none of the cells asked for, or there is no bag.
int cpp_GetAllItemsIndexInCommonPack(lua_State* L) {
  IItemContainer* pBag = Self() != nullptr ? Self()->GetContainer(kBag) : nullptr;
  int nFirst = 0, nLast = 0;
  int anCells[kListMax] = {};
  // The result of ListCells is clamped to the array's length, because it serves below both as the
  // table size and as the loop bound over anCells.
  const int nFound = pBag != nullptr && Int(L, 1, &nFirst) && Int(L, 2, &nLast)
                         ? std::clamp(pBag->ListCells(nFirst, nLast, anCells, kListMax), 0, kListMax)
                         : 0;
  if (nFound == 0) {
    lua_pushnil(L);
    return 1;
  }
  lua_createtable(L, nFound, 0);
  for (int i = 0; i < nFound; ++i) {
    lua_pushinteger(L, anCells[i]);
    // Lua arrays start at 1, hence i + 1. The index -2 is the table, which lies under the number
    // just pushed; lua_rawseti pops that number, so the table is on top again for the next round
    // and for the return.
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

// The bag item marked while an item of group 8 waits for its target.
int ItemLua_ResetRefCount(lua_State*) {
  CItemwise* pSelf = Self();
  if (pSelf == nullptr) return 0;
  const int nIndex = pSelf->UseState().teleport.nIndex;
  IItemContainer* pBag = pSelf->GetContainer(kBag);
  // The index was stored by an earlier action, so it is checked against the bag's present size
  // before use, and an empty cell is tolerated.
  IItemInstance* pItem = pBag != nullptr && nIndex >= 0 && nIndex < pBag->GetSize() ? pBag->GetItem(nIndex) : nullptr;
  if (pItem != nullptr) pItem->SetField(ITEM_FIELD_REFERENCES, 0);
  return 0;
}

int GetItemData(lua_State* L) {
  CItemwise* pSelf = Self();
  const stItemModules& m = ItemModules();
  int nType = 0, nOwner = 0, nIndex = 0;
  // Exactly three arguments are required. On failure, as for an empty cell, nothing is pushed, so
  // the script must allow for a missing result as well as for the table.
  if (pSelf == nullptr || m.pItemSystem == nullptr || m.pScript == nullptr || lua_gettop(L) != 3 ||
      !Int(L, 1, &nType) || !Int(L, 2, &nOwner) || !Int(L, 3, &nIndex)) {
    return 0;
  }
  IItemInstance* pItem = m.pItemSystem->GetItem(nType, nOwner, nIndex);
  if (pItem == nullptr) return 0;
  lua_newtable(L);
  m.pScript->SetInt(L, "id", pItem->GetId(), -1);
  m.pScript->SetString(L, "name", pSelf->GetItemName(pItem->GetId()), -1);
  m.pScript->SetInt(L, "num", pItem->GetField(ITEM_FIELD_STACK_COUNT), -1);
  return 1;
}

int Fashion_Lua_GetFashionAttrColor(lua_State* L) {
  int nAttr = 0, nValue = 0;
  CItemwise* pSelf = Self();
  if (pSelf == nullptr || lua_gettop(L) != 2 || !Int(L, 1, &nAttr) || !Int(L, 2, &nValue)) {
    lua_pushnil(L);
    return 1;
  }
  const char* szColor = pSelf->GetFashionAttrColor(nAttr, nValue);
  // A null colour is replaced because lua_pushstring turns a null pointer into nil, and nil is
  // this function's answer to wrong arguments.
  lua_pushstring(L, szColor != nullptr ? szColor : "");
  return 1;
}

int Fashion_Lua_GetFashinAttrMaxValue(lua_State* L) {
  int nAttr = 0;
  CItemwise* pSelf = Self();
  if (pSelf == nullptr || lua_gettop(L) != 1 || !Int(L, 1, &nAttr)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushinteger(L, pSelf->GetFashionAttrMaxValue(nAttr));
  return 1;
}

int ItemLua_PutNewItem(lua_State* L) {
  int a[4] = {};
  CItemwise* pSelf = Self();
  const bool bGiven = lua_gettop(L) == 4 && Int(L, 1, &a[0]) && Int(L, 2, &a[1]) && Int(L, 3, &a[2]) && Int(L, 4, &a[3]);
  // The checks stand left of PutNewItem and short-circuit, so it runs only with a singleton and
  // four valid ints. The script sees false both for bad arguments and for a refused item.
  lua_pushboolean(L, pSelf != nullptr && bGiven && pSelf->PutNewItem(a[0], a[1], a[2], a[3]));
  return 1;
}

int ItemLua_PutRefItem(lua_State* L) {
  int a[6] = {};
  CItemwise* pSelf = Self();
  bool bGiven = lua_gettop(L) == 6;
  // The loop stops at the first argument that is not an int, and the cleared bGiven then keeps
  // PutRefItem from running with a half-filled array.
  for (int i = 0; i < 6 && bGiven; ++i) bGiven = Int(L, i + 1, &a[i]);
  lua_pushboolean(L, pSelf != nullptr && bGiven && pSelf->PutRefItem(a[0], a[1], a[2], a[3], a[4], a[5]));
  return 1;
}

int ItemLua_SetContainerValue(lua_State* L) {
  int nType = 0, nOwner = 0, nValue = 0;
  IItemSystem* pItems = ItemModules().pItemSystem;
  if (pItems == nullptr || lua_gettop(L) != 3 || !Int(L, 1, &nType) || !Int(L, 2, &nOwner) || !Int(L, 3, &nValue)) {
    return 0;
  }
  if (IItemContainer* pContainer = pItems->GetContainer(nType, nOwner)) pContainer->SetValue(nValue);
  return 0;
}

int ItemLua_SetPage(lua_State* L) {
  int nPage = 0;
  // The page is stored without a range check; ItemLua_ArrangeItems does the checking when it uses
  // it. A missing or wrong argument leaves the previous page in place.
  if (Int(L, 1, &nPage)) ItemShared().nScriptValue = nPage;
  return 0;
}

// The tooltip of an item id, its line breaks as ";", for the tip script.
int ItemLua_ShowItemTip(lua_State* L) {
  CItemwise* pSelf = Self();
  IGameUI* pUI = ItemModules().pUI;
  int nId = 0;
  if (pSelf == nullptr || !Int(L, 1, &nId)) return 0;
  // The item exists only to build the tooltip and belongs to this function, so each path after
  // this point must reach the Release at the end.
  IItemInstance* pItem = pSelf->CreateItemById(nId);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr && pUI != nullptr) {
    const char* szTip = pView->BuildTip(nullptr, false, 0);
    const char* szLine = pSelf->ReplaceText(szTip != nullptr ? szTip : "", "\n", ";");
    // The tip is placed between single quotes in the event's arguments, so it is escaped first; a
    // quote in the text could otherwise end the argument early. The escaped string is a temporary
    // that lives until the call returns, so its pointer must not be kept.
    pUI->FireUIEvent(kUiEventItemTip, "'%s', '%s'", "", EscapeScriptText(szLine).c_str());
  }
  // Released only after the event has been fired, because the tip text comes from this item's
  // view.
  if (pItem != nullptr) pItem->Release();
  return 0;
}

}  // namespace itemwise_scripts

// The operations of the item logic's contract (contracts/Itemwise.h) for
// host.call: the item-logic module under "Itemwise", the cool-down
// manager under "Itemwise.CoolDownMgr2", the shortcut-layout manager under
// "ShortcutMgr", and the item views through the cell that holds their item,
// host.call({container, index [, owner]}, op, ...): the view's interface
// follows the item's type (0 reference, 1 consumable, 2 equipment, 3 pet,
// 7 card, 8 item skill, 14 mount, 22 battle mount, the rest general; the
// host's skill views and the neighbour's display views offer IItem only).
#include <algorithm>
#include <vector>

#include "contracts/Itemwise.h"
#include "harness/core/Registry.h"
#include "harness/neighbours/Contracts.h"
#include "harness/packs/items/ContractItemArgs.h"
#include "host/libs/ImageLib.h"
#include "host/ui/ItemIcon.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"

namespace harness {

// Answers true whatever its seven arguments are, so a RemoveIf given this predicate gets a match
// for each entry it asks about. The lambda captures nothing, so it also fits a plain function
// pointer type. This specialisation and the one below must stand before kCoolDownRows, whose
// RemoveIf row takes a predicate: a specialisation that follows the first implicit instantiation
// of the same template is ill-formed.
template <>
inline CoolDownPredicate TPredicateArg<CoolDownPredicate>::Accept() {
  return [](int, int, int, int, int, int, void*) { return true; };
}
// Sends a CoolDownPredicate argument to the predicate reader instead of the general TArg; the
// struct adds nothing of its own and inherits the Accept above.
template <>
struct TArg<CoolDownPredicate> : TPredicateArg<CoolDownPredicate> {};

namespace {

// The equipment and card blocks of the instance data.
constexpr std::size_t kItemBlockSize = 280;

// The item whose view a cell call reaches: a view released through its
// row is unhooked from it first.
IItemInstance* g_pCellItem = nullptr;

int ReleaseView(lua_State*, IItem* pView, int, stCallError&) {
  // The comparison has to come before Release, while pView is still a live object. If the released
  // view is not the one the cell's item holds, the item keeps its own view.
  if (g_pCellItem != nullptr && g_pCellItem->GetView() == pView) g_pCellItem->SetView(nullptr);
  pView->Release();
  return 0;
}

// (name length, tag length) -> name, tag; each buffer 256 bytes at most.
template <class I>
int NameAndQuality(lua_State* L, I* pView, int a, stCallError& error) {
  // The two lengths are consecutive arguments, a and a + 1. Both are preset to 256, the full size
  // of the buffers, before anything is read.
  TArg<int> nameLen, tagLen;
  nameLen.value = tagLen.value = 256;
  if (!nameLen.Read(L, a, error) || !tagLen.Read(L, a + 1, error)) return -1;
  // Both buffers start zeroed, so a view that writes nothing gives two empty strings rather than
  // stack contents.
  char szName[256] = {}, szTag[256] = {};
  // The clamp keeps a script's length inside the real buffer: 1000 is passed on as 256 and -5 as
  // 0. Without it the view could be told of more room than there is.
  pView->GetNameAndQuality(szName, std::clamp(nameLen.Get(), 0, 256), szTag, std::clamp(tagLen.Get(), 0, 256));
  // strnlen stops at the buffer's end, so a view that fills all 256 bytes and leaves no terminator
  // is still read within bounds.
  lua_pushlstring(L, szName, strnlen(szName, sizeof szName));
  lua_pushlstring(L, szTag, strnlen(szTag, sizeof szTag));
  return 2;
}

// The record as the item holds it, its size the item's.
template <class I>
int ViewRecord(lua_State* L, I* pView, int, stCallError&) {
  // GetRecord gives a bare pointer with no length, so the length has to come from the item behind
  // the view; a view without an item counts as length 0.
  IItemInstance* pItem = pView->GetItem();
  const int nSize = pItem != nullptr ? pItem->GetRecordSize() : 0;
  // A negative size is raised to 0 before the cast, since -1 turned into a size_t would become the
  // largest possible length.
  return PushBytes(L, pView->GetRecord(), static_cast<std::size_t>(std::max(nSize, 0)));
}

// {{type =, id =, container =}, ...}, nil without a layout.
int GetLayout(lua_State* L, IShortCutMgr* p, int a, stCallError& error) {
  // Tells two cases apart for the script: a null layout becomes nil, while a layout that exists
  // but has no entries becomes an empty table.
  TArg<int> index;
  if (!index.Read(L, a, error)) return -1;
  const std::vector<stShortcutEntry>* pLayout = p->GetLayout(index.Get());
  if (pLayout == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  // The array part is sized in advance, so filling it does not make the table grow step by step.
  lua_createtable(L, static_cast<int>(pLayout->size()), 0);
  for (std::size_t i = 0; i < pLayout->size(); ++i) {
    lua_createtable(L, 0, 3);
    SetIntField(L, "type", (*pLayout)[i].nType);
    SetIntField(L, "id", (*pLayout)[i].nId);
    SetIntField(L, "container", (*pLayout)[i].nContainer);
    // Lua arrays start at 1, so entry 0 goes to slot 1. The entry table is on top of the stack and
    // the outer one below it, hence -2; lua_rawseti pops the entry, which leaves the outer table
    // on top for the next round and for the return.
    lua_rawseti(L, -2, static_cast<int>(i) + 1);
  }
  return 1;
}

// The record's bytes, as many as its type's record size (true when the
// size is not known).
int GetItemRecord(lua_State* L, IItemwise* p, int a, stCallError& error) {
  TArg<int> id;
  if (!id.Read(L, a, error)) return -1;
  const void* pRecord = p->GetItemRecord(id.Get());
  const int nSize = p->GetRecordSize(p->GetItemType(id.Get()));
  // A record whose length is unknown cannot be copied out, so the script learns only that it
  // exists. A null record does not take this branch, whatever the size.
  if (pRecord != nullptr && nSize <= 0) {
    lua_pushboolean(L, 1);
    return 1;
  }
  return PushBytes(L, pRecord, static_cast<std::size_t>(std::max(nSize, 0)));
}

// The largest text, in bytes, that FormatItemName and GetTable3Text let the module write. Both
// allocate one byte more and zero it, so a text that fills all 4096 bytes still ends in a
// terminator.
constexpr int kTextRoom = 4096;

// (id [, length = 256]) -> the text, the length it gives back.
int FormatItemName(lua_State* L, IItemwise* p, int a, stCallError& error) {
  TArg<int> id;
  TArg<unsigned> len;
  len.value = 256;
  if (!id.Read(L, a, error) || !len.Read(L, a + 1, error)) return -1;
  std::vector<char> buffer(kTextRoom + 1, 0);
  // Caps the room the module is told of: a length of 10000 goes in as 4096. The value is unsigned,
  // so it needs no lower bound.
  unsigned nLen = std::min(len.Get(), static_cast<unsigned>(kTextRoom));
  // The text must be pushed before the length, because the results reach the script in the order
  // they are pushed. It also has to be pushed while buffer is alive, as the returned pointer may
  // point into it.
  PushText(L, p->FormatItemName(id.Get(), buffer.data(), &nLen));
  lua_pushnumber(L, nLen);
  return 2;
}

// (size, id) -> the text.
int GetTable3Text(lua_State* L, IItemwise* p, int a, stCallError& error) {
  // Here the size comes first and the id second, the reverse of FormatItemName. The size is
  // signed, so it is clamped at both ends: -1 becomes 0 and 5000 becomes 4096.
  TArg<int> size, id;
  size.value = 256;
  if (!size.Read(L, a, error) || !id.Read(L, a + 1, error)) return -1;
  std::vector<char> buffer(kTextRoom + 1, 0);
  return PushText(L, p->GetTable3Text(buffer.data(), std::clamp(size.Get(), 0, kTextRoom), id.Get()));
}

// (room, needed, sub-type, include bound) -> true or false, the entries
// written, the entries as bytes (4 each).
int PickBagItems(lua_State* L, IItemwise* p, int a, stCallError& error) {
  // The real capacity of the pick buffer in entries. The script's room is held to it, so the
  // module is never told of more space than picks has.
  constexpr int kRoom = 128;
  TArg<int> room, needed, subType;
  TArg<bool> includeBound;
  room.value = 16;
  if (!room.Read(L, a, error) || !needed.Read(L, a + 1, error) || !subType.Read(L, a + 2, error)) return -1;
  // The result of this read is deliberately not tested, unlike the three before it: a missing or
  // unreadable flag does not fail the call, and includeBound goes on with the value it then holds.
  includeBound.Read(L, a + 3, error);
  std::vector<stBagPick> picks(kRoom);
  // nPos carries the room in and the number of entries out. A room of 500 goes in as 128 and a
  // negative one as 0.
  int nPos = std::clamp(room.Get(), 0, kRoom);
  const bool bOk = p->PickBagItems(picks.data(), &nPos, needed.Get(), subType.Get(), includeBound.Get());
  lua_pushboolean(L, bOk);
  // The count is pushed as the module left it, while the bytes below are cut to the buffer. If it
  // answered 200, the script would see 200 but get the bytes of 128 entries.
  lua_pushnumber(L, nPos);
  lua_pushlstring(L, reinterpret_cast<const char*>(picks.data()),
                  static_cast<std::size_t>(std::clamp(nPos, 0, kRoom)) * sizeof(stBagPick));
  return 3;
}

// (set id, flags) -> the answer, then the members, the worn ones, all A,
// the reached A, all B and the reached B and C as tables.
int CheckEquipRequest(lua_State* L, IItemwise* p, int a, stCallError& error) {
  TArg<int> setId, flags;
  if (!setId.Read(L, a, error) || !flags.Read(L, a + 1, error)) return -1;
  // The six lists live on this frame and the request holds only pointers to them, so they must
  // outlast the call and the pushes that follow it. Their order here is the order of the tables
  // the script receives; changing an index below changes what a script finds in that place.
  std::vector<int> lists[6];
  stEquipSetRequest request;
  request.nSetId = setId.Get();
  request.pMembers = &lists[0];
  request.pWorn = &lists[1];
  request.pAllA = &lists[2];
  request.pReachedA = &lists[3];
  request.pAllB = &lists[4];
  request.pReachedBC = &lists[5];
  request.nFlags = flags.Get();
  lua_pushboolean(L, p->CheckEquipRequest(request));
  // Each list is pushed whatever the answer was, so the result is always one boolean plus six
  // tables, which is the 7 returned. A list the module did not fill arrives empty.
  for (const std::vector<int>& list : lists) PushIntList(L, list.data(), list.size());
  return 7;
}

// The rows that each view shares. The derived view tables name this one as their base and so do
// not repeat Draw, Release and the rest. Release goes through ReleaseView so that the cell's item
// lets go of the view first.
const stOpRow kItemViewRows[] = {
    MV_OP_FN(IItem, Release, "", &ReleaseView),
    MV_OP(IItem, Draw, "cell, flags, a3, a4, a5, a6, a7, a8"),
    MV_OP(IItem, Update, "elapsedMs"),
    MV_OP(IItem, BuildTip, "tipRecord, oneLine, mode"),
    MV_OP(IItem, GetItem, ""),
    MV_OP(IItem, Attach, "item, record, count"),
    MV_OP(IItem, GetIcon, "which"),
};

// The general view, used by ViewContract for item kinds it has no case for. WillBindOnUse and
// GetNameAndQuality return in each derived table because every interface declares its own, and a
// row is bound to one interface type.
const stOpRow kBaseItemRows[] = {
    MV_OP(IBaseItem, WillBindOnUse, ""),
    MV_OP_FN(IBaseItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IBaseItem>),
    MV_OP(IBaseItem, IsBound, ""),
};

// Adds IsTimeValid to what the general view offers. GetNameAndQuality needs a hand-written
// function in each of these tables because it fills buffers of the caller, which a script cannot
// supply.
const stOpRow kExpendItemRows[] = {
    MV_OP(IExpendItem, WillBindOnUse, ""),
    MV_OP_FN(IExpendItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IExpendItem>),
    MV_OP(IExpendItem, IsTimeValid, ""),
    MV_OP(IExpendItem, IsBound, ""),
};

const stOpRow kRideItemRows[] = {
    MV_OP(IRideItem, WillBindOnUse, ""),
    MV_OP_FN(IRideItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IRideItem>),
    MV_OP(IRideItem, IsTimeValid, ""),
    MV_OP(IRideItem, IsBound, ""),
};

// Apart from the rows it shares with the consumable view, this one reads and writes a cool-down
// value on the view itself; the queries by id are in kCoolDownRows.
const stOpRow kSkillItemRows[] = {
    MV_OP(ISkillItem, WillBindOnUse, ""),
    MV_OP_FN(ISkillItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<ISkillItem>),
    MV_OP(ISkillItem, GetSkillId, ""),
    MV_OP(ISkillItem, SetCoolDownValue, "value"),
    MV_OP(ISkillItem, GetCoolDownValue, ""),
    MV_OP(ISkillItem, IsTimeValid, ""),
    MV_OP(ISkillItem, IsBound, ""),
};

// The widest view table. GetRecord takes its length from the item through ViewRecord, while
// GetEquipData is copied out at the fixed kItemBlockSize of 280 bytes, so that constant must not
// exceed the block the view points at.
const stOpRow kEquipItemRows[] = {
    MV_OP(IEquipItem, WillBindOnUse, ""),
    MV_OP_FN(IEquipItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IEquipItem>),
    MV_OP(IEquipItem, GetClass, ""),
    MV_OP(IEquipItem, GetSubType, ""),
    MV_OP(IEquipItem, GetQuality, ""),
    MV_OP(IEquipItem, GetWornCell, "hint"),
    MV_OP(IEquipItem, GetPart, ""),
    MV_OP(IEquipItem, Reserved14, ""),
    MV_OP(IEquipItem, CheckEquip, "full, show"),
    MV_OP(IEquipItem, CanEquip, "full, show"),
    MV_OP(IEquipItem, CanAdvance, ""),
    MV_OP(IEquipItem, IsDismantlable, ""),
    MV_OP(IEquipItem, IsBound, ""),
    MV_OP(IEquipItem, QueryBindState, ""),
    MV_OP(IEquipItem, GetRecordValue46, ""),
    MV_OP(IEquipItem, GetRefineLevel, ""),
    MV_OP(IEquipItem, GetAdvanceLevel, ""),
    MV_OP(IEquipItem, GetAdvanceProgress, ""),
    MV_OP(IEquipItem, GetIdBand, ""),
    MV_OP(IEquipItem, HasDurability, ""),
    MV_OP(IEquipItem, GetDurability, ""),
    MV_OP(IEquipItem, GetMaxDurability, ""),
    MV_OP(IEquipItem, IsBlockFlagClear, ""),
    MV_OP(IEquipItem, GetCategory, ""),
    MV_OP_FN(IEquipItem, GetRecord, "", &ViewRecord<IEquipItem>),
    MV_OP_BYTES(IEquipItem, GetEquipData, "", kItemBlockSize),
    MV_OP(IEquipItem, IsTimeValid, ""),
    MV_OP(IEquipItem, Reserved34, ""),
};

const stOpRow kPetItemRows[] = {
    MV_OP(IPetItem, WillBindOnUse, ""),
    MV_OP_FN(IPetItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IPetItem>),
    MV_OP(IPetItem, GetUserValue, ""),
    MV_OP(IPetItem, SetUserValue, "value"),
    MV_OP(IPetItem, SetMode, "mode"),
    MV_OP(IPetItem, GetMode, ""),
    MV_OP(IPetItem, SetMode2, "mode"),
    MV_OP(IPetItem, GetMode2, ""),
    MV_OP(IPetItem, IsBound, ""),
    MV_OP(IPetItem, GetLevel, ""),
};

// Handles its two data operations as the equipment table does: the record is as long as the item
// says, the card data is a fixed 280 bytes.
const stOpRow kCardItemRows[] = {
    MV_OP(ICardItem, WillBindOnUse, ""),
    MV_OP_FN(ICardItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<ICardItem>),
    MV_OP(ICardItem, GetCardClass, ""),
    MV_OP(ICardItem, IsBound, ""),
    MV_OP_FN(ICardItem, GetRecord, "", &ViewRecord<ICardItem>),
    MV_OP_BYTES(ICardItem, GetCardData, "", kItemBlockSize),
};

const stOpRow kBatRideRows[] = {
    MV_OP(IBatRide, WillBindOnUse, ""),
    MV_OP_FN(IBatRide, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IBatRide>),
    MV_OP(IBatRide, IsBound, ""),
};

const stOpRow kRefItemRows[] = {
    MV_OP(IRefItem, WillBindOnUse, ""),
    MV_OP_FN(IRefItem, GetNameAndQuality, "nameLen, tagLen", &NameAndQuality<IRefItem>),
    MV_OP(IRefItem, SetRef, "container, index"),
    MV_OP(IRefItem, SetTypeAndRef, "type, item"),
    MV_OP(IRefItem, GetRefView, ""),
    MV_OP(IRefItem, GetRefKind, ""),
    MV_OP(IRefItem, IsRefTo, "container, index"),
    MV_OP(IRefItem, GetRefContainer, ""),
    MV_OP(IRefItem, GetRefIndex, ""),
};

// The two 64-bit-style owner halves are passed as separate arguments, low before high, in the rows
// that take an owner. RemoveIf depends on the predicate specialisation at the top.
const stOpRow kCoolDownRows[] = {
    MV_OP(ICoolDownMgr2, QueryCoolDown, "id, ownerLow, ownerHigh, ratio, speed"),
    MV_OP(ICoolDownMgr2, QueryActorCoolDown, "id, ratio, speed"),
    MV_OP(ICoolDownMgr2, QueryItemCoolDown, "itemId, ownerLow, ownerHigh, ratio, speed"),
    MV_OP(ICoolDownMgr2, QueryPlayerItemCoolDown, "itemId, ratio, speed"),
    MV_OP(ICoolDownMgr2, IsPending, "ownerLow, ownerHigh"),
    MV_OP(ICoolDownMgr2, GetLengthTenths, "id, ownerLow, ownerHigh"),
    MV_OP(ICoolDownMgr2, SetEnabled, "enabled"),
    MV_OP(ICoolDownMgr2, GetSkillCoolDown, "skillId, ownerLow, ownerHigh, a, b"),
    MV_OP(ICoolDownMgr2, RemoveIf, "predicate, a, b, c, user, list"),
    MV_OP(ICoolDownMgr2, DrawCoolDown, "cell, id, ownerLow, ownerHigh, ignored"),
    MV_OP(ICoolDownMgr2, DrawSweep, "cell, ratio, speed"),
    MV_OP(ICoolDownMgr2, DrawRemainTime, "seconds, cell"),
};

// GetLayout alone has a hand-written function, since it returns a pointer to a list of structures
// that must be turned into tables.
const stOpRow kShortcutRows[] = {
    MV_OP(IShortCutMgr, SaveLayout, "source"),
    MV_OP_FN(IShortCutMgr, GetLayout, "index", &GetLayout),
    MV_OP(IShortCutMgr, RestoreLayout, ""),
    MV_OP(IShortCutMgr, SwitchLayout, "index"),
    MV_OP(IShortCutMgr, IsSwitched, ""),
};

// The rows of the item logic itself. The text after each operation names its arguments in the
// order a script passes them. Five operations have functions of their own because they fill a
// caller's buffer or lists, or return a record without its length; a change to one of those
// signatures has to be made in its function above as well.
const stOpRow kItemwiseRows[] = {
    MV_OP(IItemwise, GetItemSystem, ""),
    MV_OP(IItemwise, GetCoolDownMgr, ""),
    MV_OP(IItemwise, GetShortcutMgr, ""),
    MV_OP(IItemwise, CreateItem, "type, id"),
    MV_OP(IItemwise, CreateItemById, "id"),
    MV_OP(IItemwise, PutNewItem, "id, count, container, index"),
    MV_OP(IItemwise, PutRefItem, "srcType, srcOwner, srcIndex, dstType, dstOwner, dstIndex"),
    MV_OP(IItemwise, GetItemType, "id"),
    MV_OP(IItemwise, GetItemIcon, "id, icon, value"),
    MV_OP(IItemwise, GetItemExtra, "id, a, b"),
    MV_OP(IItemwise, GetContainerItem, "container, index"),
    MV_OP_FN(IItemwise, GetItemRecord, "id", &GetItemRecord),
    MV_OP(IItemwise, GetItemAuxRecord, "id"),
    MV_OP(IItemwise, GetKeyName, "key"),
    MV_OP(IItemwise, GetIdName, "id"),
    MV_OP(IItemwise, GetTableText, "id"),
    MV_OP(IItemwise, GetContainer, "container"),
    MV_OP(IItemwise, GetItemSubType, "id"),
    MV_OP(IItemwise, ReplaceText, "text, find, with"),
    MV_OP(IItemwise, MapContainerType, "container"),
    MV_OP(IItemwise, LockPendingItem, "container, index, count"),
    MV_OP(IItemwise, UnlockPendingItem, ""),
    MV_OP(IItemwise, ClearRefCells, "container, index"),
    MV_OP(IItemwise, GetScriptValue, ""),
    MV_OP(IItemwise, GetScriptFlag, ""),
    MV_OP(IItemwise, GetItemField, "item, which"),
    MV_OP(IItemwise, GetQualityTag, "quality"),
    MV_OP(IItemwise, GetQualityTagById, "id"),
    MV_OP(IItemwise, GetItemName, "id"),
    MV_OP(IItemwise, GetColoredItemName, "id"),
    MV_OP(IItemwise, GetItemQuality, "id"),
    MV_OP(IItemwise, GetQualityColorById, "id"),
    MV_OP(IItemwise, GetQualityColor, "quality"),
    MV_OP(IItemwise, GetInstanceQuality, "item"),
    MV_OP_FN(IItemwise, FormatItemName, "id, len", &FormatItemName),
    MV_OP(IItemwise, GetItemLinkName, "id"),
    MV_OP(IItemwise, MapContainerRef, "container, unused, flag"),
    MV_OP(IItemwise, NetToItemData, "dst, src"),
    MV_OP(IItemwise, ItemDataToNet, "dst, src"),
    MV_OP(IItemwise, MapItemKind, "kind"),
    MV_OP(IItemwise, UseItemSkill, "skillId, itemId, container, index, subContainer, param, target"),
    MV_OP(IItemwise, UseContainerItem, "container, index, target"),
    MV_OP(IItemwise, SendItemQuery, "value"),
    MV_OP(IItemwise, UseItemOfGroup, "group"),
    MV_OP(IItemwise, CheckItemDataChange, "old, new"),
    MV_OP(IItemwise, GetPendingCell, "container, index"),
    MV_OP(IItemwise, GetItemClass, "id, class, subType"),
    MV_OP(IItemwise, CheckUseCondition, "skillId, show, reminder, itemId"),
    MV_OP(IItemwise, CheckItemUsable, "view, show"),
    MV_OP(IItemwise, CheckUseState, "view"),
    MV_OP(IItemwise, SetRaceMode, "on"),
    MV_OP(IItemwise, SetRaceMode2, "on"),
    MV_OP(IItemwise, FindBagItem, "id, index, count"),
    MV_OP(IItemwise, FindBagItems, "id, flag, indices, counts, total"),
    MV_OP(IItemwise, FindContainerItem, "id, container, index, count"),
    MV_OP(IItemwise, FindItems, "match, key, key2, container, flag, indices, counts, total"),
    MV_OP(IItemwise, FindItemsBySubType, "subType, container, flag, indices, counts, total"),
    MV_OP(IItemwise, FindItemsById, "id, container, flag, indices, counts, total"),
    MV_OP(IItemwise, FindItemsByGuid, "uidLow, uidHigh, container, flag, indices, counts, total"),
    MV_OP(IItemwise, CollectItems, "class, subType, indices, amounts, needed, mode, allOrNothing"),
    MV_OP(IItemwise, CountCollectItems, "class, subType, bound, unbound, boundCount, unboundCount"),
    MV_OP_FN(IItemwise, PickBagItems, "pos, needed, subType, includeBound", &PickBagItems),
    MV_OP(IItemwise, FindFirstMatching, "container, byGroup, key, includeBound"),
    MV_OP(IItemwise, UseItem, "container, index, target, param"),
    MV_OP(IItemwise, OpenPutPanel, "cells, container"),
    MV_OP(IItemwise, ClearPutPanel, ""),
    MV_OP(IItemwise, PutToPanel, "bagIndex, cell"),
    MV_OP(IItemwise, GetPanelBagIndex, "cell"),
    MV_OP(IItemwise, SetPanelOwner, "item"),
    MV_OP(IItemwise, GetPanelOwner, ""),
    MV_OP(IItemwise, FindItemIndex, "container, class, subType, bound, extra"),
    MV_OP(IItemwise, FindItemIndexPreferred, "container, class, subType, bound, extra"),
    MV_OP(IItemwise, CountItems, "container, class, subType, bound, extra"),
    MV_OP(IItemwise, FindItemIndexById, "container, id, bound, extra"),
    MV_OP(IItemwise, CountItemsOfGroup, "container, group"),
    MV_OP(IItemwise, HasItemAnywhere, "id"),
    MV_OP(IItemwise, FindItemByUid, "uid, container, index, extra"),
    MV_OP(IItemwise, GetBagItemCount, "id"),
    MV_OP(IItemwise, FindItemIndexByName, "container, id, name, subType"),
    MV_OP(IItemwise, DrawStackCount, "cell, count, color, abbreviate"),
    MV_OP(IItemwise, DrawCellOverlay1, "pos"),
    MV_OP(IItemwise, DrawCellOverlay2, "pos, unused"),
    MV_OP(IItemwise, DrawCellMark, "cell"),
    MV_OP(IItemwise, DrawCellMark2, "cell"),
    MV_OP(IItemwise, GetRecordSize, "type"),
    MV_OP(IItemwise, IsNotTrading, ""),
    MV_OP(IItemwise, IsBagContainer, "container"),
    MV_OP(IItemwise, GetItemUseSkill, "id"),
    MV_OP(IItemwise, GetGroupItemIds, "group, ids"),
    MV_OP_FN(IItemwise, CheckEquipRequest, "setId, flags", &CheckEquipRequest),
    MV_OP(IItemwise, CheckEquipRequestSimple, "setId, members, worn, allA, allB, flags"),
    MV_OP(IItemwise, GetItemImage, "kind, key, gray"),
    MV_OP(IItemwise, GetItemImage2, "kind, key, gray"),
    MV_OP(IItemwise, CheckProfession, "prof"),
    MV_OP(IItemwise, GetMoney1, ""),
    MV_OP(IItemwise, GetMoney2, ""),
    MV_OP(IItemwise, GetMoney3, ""),
    MV_OP(IItemwise, GetMoney4, ""),
    MV_OP(IItemwise, GetSilverTotal, ""),
    MV_OP(IItemwise, SetMoney2, "value"),
    MV_OP(IItemwise, SetMoney3, "value"),
    MV_OP(IItemwise, SetMoney4, "value"),
    MV_OP(IItemwise, SetMoney1, "value"),
    MV_OP(IItemwise, IsItemExpired, "item, notify"),
    MV_OP(IItemwise, MarkExpiredCell, "container, index, notify"),
    MV_OP(IItemwise, PostRClickDrop, ""),
    MV_OP(IItemwise, GetRClickId, ""),
    MV_OP(IItemwise, GetRClickCell, ""),
    MV_OP(IItemwise, ArrangeItems, "container, start, end"),
    MV_OP(IItemwise, BuildItemText, "id, kind, table, mark"),
    MV_OP(IItemwise, BuildItemTextFromData, "data"),
    MV_OP_FN(IItemwise, GetTable3Text, "size, id", &GetTable3Text),
    MV_OP(IItemwise, SetPair, "a, b"),
    MV_OP(IItemwise, GetPair, "a, b"),
    MV_OP(IItemwise, GetTimeLockState, "item"),
    MV_OP(IItemwise, GetRefCellView, "container, index, view"),
    MV_OP(IItemwise, GetRefCellItem, "container, index, item"),
    MV_OP(IItemwise, IsSocketedSpecialEquip, "item"),
    MV_OP(IItemwise, GetFashionAttrMaxValue, "attr"),
    MV_OP(IItemwise, GetImage, "index"),
    MV_OP(IItemwise, RequestResource, "resId"),
};

// The pointer arrives as a void* made from an IItem*, so it must first go back to exactly that
// type and only then down to I. A direct cast from void* to I* would skip any offset between base
// and derived part. The second cast is unchecked: the view must really be an I, which is what
// ViewContract has to ensure.
template <class I>
void* CastView(void* pView) {
  return static_cast<I*>(static_cast<IItem*>(pView));
}

}  // namespace

// The base of the nine view tables below. Each passes its address as the last argument, so an
// operation missing from the derived rows can still be found here.
const stContractTable kItemViewContract = MakeContractTable<IItem>("IItem", kItemViewRows, &CastView<IItem>);
const stContractTable kBaseItemContract =
    MakeContractTable<IBaseItem>("IBaseItem", kBaseItemRows, &CastView<IBaseItem>, &kItemViewContract);
const stContractTable kExpendItemContract =
    MakeContractTable<IExpendItem>("IExpendItem", kExpendItemRows, &CastView<IExpendItem>, &kItemViewContract);
const stContractTable kRideItemContract =
    MakeContractTable<IRideItem>("IRideItem", kRideItemRows, &CastView<IRideItem>, &kItemViewContract);
const stContractTable kSkillItemContract =
    MakeContractTable<ISkillItem>("ISkillItem", kSkillItemRows, &CastView<ISkillItem>, &kItemViewContract);
const stContractTable kEquipItemContract =
    MakeContractTable<IEquipItem>("IEquipItem", kEquipItemRows, &CastView<IEquipItem>, &kItemViewContract);
const stContractTable kPetItemContract =
    MakeContractTable<IPetItem>("IPetItem", kPetItemRows, &CastView<IPetItem>, &kItemViewContract);
const stContractTable kCardItemContract =
    MakeContractTable<ICardItem>("ICardItem", kCardItemRows, &CastView<ICardItem>, &kItemViewContract);
const stContractTable kBatRideContract =
    MakeContractTable<IBatRide>("IBatRide", kBatRideRows, &CastView<IBatRide>, &kItemViewContract);
const stContractTable kRefItemContract =
    MakeContractTable<IRefItem>("IRefItem", kRefItemRows, &CastView<IRefItem>, &kItemViewContract);
// The last three tables have neither cast nor base: they describe whole modules, which are found
// by key, and not views found through a cell.
const stContractTable kCoolDownMgrContract = MakeContractTable<ICoolDownMgr2>("ICoolDownMgr2", kCoolDownRows);
const stContractTable kShortcutMgrContract = MakeContractTable<IShortCutMgr>("IShortCutMgr", kShortcutRows);
const stContractTable kItemwiseContract = MakeContractTable<IItemwise>("IItemwise", kItemwiseRows);

namespace {

// The view interface of an item's type; IItem alone for the views the
// host or the neighbour makes.
const stContractTable& ViewContract(lua_State* L, IItemInstance* pItem) {
  if (HostOf(L).StandIn(keys::kItemwise) != nullptr) {
    return pItem->GetKind() == 0 ? kRefItemContract : kItemViewContract;
  }
  // A new case needs a view that really implements the chosen interface, since CastView does not
  // check. Kind 16 is listed on its own to keep it away from the default: its view offers just the
  // IItem rows, so even WillBindOnUse is refused.
  switch (pItem->GetKind()) {
    case 0: return kRefItemContract;
    case 1: return kExpendItemContract;
    case 2: return kEquipItemContract;
    case 3: return kPetItemContract;
    case 7: return kCardItemContract;
    case 8: return kSkillItemContract;
    case 14: return kRideItemContract;
    case 16: return kItemViewContract;
    case 22: return kBatRideContract;
    default: return kBaseItemContract;
  }
}

// Runs one operation on the view of the item in a cell: it finds the item, picks the interface by
// kind, looks the operation up by name and calls its function. The arguments of the operation
// start at nCell + 2, after the cell and the operation name.
int CallItemView(lua_State* L, int nCell, const char* szOp) {
  stCallError error;
  IItemInstance* pItem = nullptr;
  // The order of the tests matters: pItem is used only once it is known to be set. luaL_error does
  // not return, so the code below can rely on an item with a view.
  if (!ReadItemInstance(L, nCell, error, &pItem) || pItem == nullptr || pItem->GetView() == nullptr) {
    return luaL_error(L, "call: no item view there %s", error.szText);
  }
  const stContractTable& table = ViewContract(L, pItem);
  const stContractTable* pTable = nullptr;
  // Find also reports the table that owns the row, which may be the base and not the table asked.
  // The cast below has to come from that table: Draw on an equipment view is a row of IItem and
  // its function expects an IItem pointer.
  const stOpRow* pRow = table.Find(szOp, &pTable);
  if (pRow == nullptr) return luaL_error(L, "call: %s has no operation %s", table.szInterface, szOp);
  // Set just for the length of the call, so that ReleaseView can tell whether the view it frees
  // belongs to this item. It is cleared before the error below is raised, because luaL_error
  // leaves the function at once.
  g_pCellItem = pItem;
  const int nResults = pRow->fn(L, pTable->pfnCast(pItem->GetView()), nCell + 2, error);
  g_pCellItem = nullptr;
  // A negative result means that an argument could not be read and that error holds the reason;
  // zero or more is the number of values pushed for the script.
  if (nResults < 0) return luaL_error(L, "call %s: %s", pRow->szName, error.szText);
  return nResults;
}

}  // namespace

void RegisterItemwiseContracts(CRegistry& registry) {
  registry.AddContract(keys::kItemwise, &kItemwiseContract);
  // The second key shares the table of the first, so both names offer the same operations.
  registry.AddContract(keys::kItemwiseSecond, &kItemwiseContract);
  registry.AddContract(keys::kCoolDownMgr2, &kCoolDownMgrContract);
  registry.AddContract(keys::kShortcutMgr, &kShortcutMgrContract);
  // The view tables are added without a key, as no module is found under them; scripts reach them
  // through CallItemView. A new view interface needs an entry here as well as a case in
  // ViewContract.
  for (const stContractTable* pTable : {&kItemViewContract, &kBaseItemContract, &kExpendItemContract, &kRideItemContract,
                                        &kSkillItemContract, &kEquipItemContract, &kPetItemContract, &kCardItemContract,
                                        &kBatRideContract, &kRefItemContract}) {
    registry.AddContractTable(pTable);
  }
  registry.SetCellContract(&CallItemView);
}

}  // namespace harness

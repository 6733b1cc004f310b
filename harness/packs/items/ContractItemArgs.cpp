/*
 * Carries item instances between Lua scripts and C++. PushItemInstance turns an item into a table
 * whose "item" field holds its address, and ReadItemInstance takes that table back or finds the
 * item by its cell.
 */
#include "harness/packs/items/ContractItemArgs.h"

namespace harness {
namespace {

CItemSystemStandIn& Items(lua_State* L) { return HostOf(L).Pack<CItemsPack>().Items(); }

// A missing entry reads as 0, so the cell {86, 4} without an owner becomes GetItem(86, 0, 4).
int IntAt(lua_State* L, int nTable, int i) {
  lua_rawgeti(L, nTable, i);
  const int n = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return n;
}

}  // namespace

// Nil or no argument succeeds with a null item, so callers must check the pointer as well as the
// result.
bool ReadItemInstance(lua_State* L, int n, stCallError& error, IItemInstance** ppItem) {
  *ppItem = nullptr;
  if (lua_isnoneornil(L, n)) return true;
  if (!lua_istable(L, n)) {
    error.Set(n, "an item: a cell {container, index [, owner]} or an item an operation gave");
    return false;
  }
  lua_getfield(L, n, "item");
  const bool bHandle = lua_type(L, -1) == LUA_TNUMBER;
  const std::uintptr_t nHandle = bHandle ? static_cast<std::uintptr_t>(lua_tonumber(L, -1)) : 0;
  lua_pop(L, 1);
  if (bHandle) {
    IItemInstance* pItem = reinterpret_cast<IItemInstance*>(nHandle);
    // The address comes from a script and may be stale, so it is checked against the live items
    // before it is handed on.
    if (!Items(L).IsLive(pItem)) {
      error.Set(n, "an item that is gone");
      return false;
    }
    *ppItem = pItem;
    return true;
  }
  *ppItem = Items(L).GetItem(IntAt(L, n, 1), IntAt(L, n, 3), IntAt(L, n, 2));
  if (*ppItem == nullptr) {
    error.Set(n, "a cell without an item");
    return false;
  }
  return true;
}

int PushItemInstance(lua_State* L, IItemInstance* pItem) {
  if (pItem == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_createtable(L, 0, 4);
  // With a double as lua_Number, addresses up to 2^53 survive the round trip exactly.
  lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(pItem)));
  lua_setfield(L, -2, "item");
  // These fields are copies from the time of the push; ReadItemInstance ignores them and uses
  // "item".
  SetIntField(L, "id", pItem->GetId());
  SetIntField(L, "kind", pItem->GetKind());
  SetIntField(L, "count", pItem->GetField(ITEM_FIELD_STACK_COUNT));
  return 1;
}

const void* KeepRecordBytes(lua_State* L, const std::string& bytes) { return HostOf(L).Pack<CItemsPack>().KeepBytes(bytes); }

}  // namespace harness

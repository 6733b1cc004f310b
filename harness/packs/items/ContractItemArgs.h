#pragma once
// How host.call names the item storage's records (harness/core/ContractCall.h):
// an item instance is a cell {container, index [, owner]} or the table an
// operation gave for one ({item = handle, id =, kind =, count =}), checked
// against the instances alive; an item view is the view of such an item;
// a container comes back as {type =, owner =, size =}. Predicates are
// true (one that accepts everything) or nil; user pointers are null.
#include <cstdint>
#include <deque>
#include <string>

#include "harness/core/ContractCall.h"
#include "harness/core/LuaArgs.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/data/ItemSystem.h"

struct stCellRef;

namespace harness {

// The instance the Lua value at n names; false (with the error) for a
// value that names none. nil is null.
bool ReadItemInstance(lua_State* L, int n, stCallError& error, IItemInstance** ppItem);
// {item =, id =, kind =, count =} for an instance, nil for null.
int PushItemInstance(lua_State* L, IItemInstance* pItem);
// Bytes a row hands on as a record pointer the module may keep: held by the
// items pack until the host resets.
const void* KeepRecordBytes(lua_State* L, const std::string& bytes);

template <>
struct TArg<IItemInstance*> {
  IItemInstance* value = nullptr;
  bool Read(lua_State* L, int n, stCallError& error) { return ReadItemInstance(L, n, error, &value); }
  IItemInstance* Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

template <>
struct TArg<IItem*> {
  IItem* value = nullptr;
  bool Read(lua_State* L, int n, stCallError& error) {
    IItemInstance* pItem = nullptr;
    if (!ReadItemInstance(L, n, error, &pItem)) return false;
    if (pItem != nullptr && (value = pItem->GetView()) == nullptr) {
      error.Set(n, "an item without a view");
      return false;
    }
    return true;
  }
  IItem* Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

// Outputs of an instance or a view, given back as the item's table.
template <>
struct TArg<IItemInstance**> {
  IItemInstance* value = nullptr;
  bool Read(lua_State*, int, stCallError&) { return true; }
  IItemInstance** Get() { return &value; }
  int PushOut(lua_State* L) { return PushItemInstance(L, value); }
};
template <>
struct TArg<IItem**> {
  IItem* value = nullptr;
  bool Read(lua_State*, int, stCallError&) { return true; }
  IItem** Get() { return &value; }
  int PushOut(lua_State* L) { return PushItemInstance(L, value != nullptr ? value->GetItem() : nullptr); }
};

// A record the module keeps a pointer to (IItem::Attach).
template <>
struct TArg<const void*> {
  const void* value = nullptr;
  bool Read(lua_State* L, int n, stCallError& error) {
    const char* p = nullptr;
    std::size_t nSize = 0;
    if (!ReadBytes(L, n, error, &p, &nSize)) return false;
    if (p != nullptr) value = KeepRecordBytes(L, std::string(p, nSize));
    return true;
  }
  const void* Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

template <class Fn>
struct TPredicateArg {
  Fn value = nullptr;
  bool Read(lua_State* L, int n, stCallError&) {
    if (lua_toboolean(L, n)) value = Accept();
    return true;
  }
  Fn Get() { return value; }
  int PushOut(lua_State*) { return 0; }
  static Fn Accept();
};
template <>
inline ItemMatchFunc TPredicateArg<ItemMatchFunc>::Accept() {
  return [](IItemInstance*, int, int) { return true; };
}
template <>
struct TArg<ItemMatchFunc> : TPredicateArg<ItemMatchFunc> {};

template <>
struct TArg<void*> {
  bool Read(lua_State*, int, stCallError&) { return true; }
  void* Get() { return nullptr; }
  int PushOut(lua_State*) { return 0; }
};

template <>
struct TResult<IItemInstance*> {
  static int Push(lua_State* L, IItemInstance* pItem, std::size_t) { return PushItemInstance(L, pItem); }
};
template <>
struct TResult<IItem*> {
  static int Push(lua_State* L, IItem* pView, std::size_t) {
    return PushItemInstance(L, pView != nullptr ? pView->GetItem() : nullptr);
  }
};
template <>
struct TResult<IItemContainer*> {
  static int Push(lua_State* L, IItemContainer* pContainer, std::size_t) {
    if (pContainer == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    lua_createtable(L, 0, 3);
    SetIntField(L, "type", pContainer->GetType());
    SetIntField(L, "owner", pContainer->GetOwner());
    SetIntField(L, "size", pContainer->GetSize());
    return 1;
  }
};

}  // namespace harness

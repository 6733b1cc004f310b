// The host.* functions that build the server's container sections, the
// role data of a world entry and the container reply of message 8
// (README.md beside this file).
#include <lua.hpp>

#include <string>
#include <vector>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/items/ItemSectionBuilder.h"
#include "harness/packs/items/ItemsPack.h"

namespace harness {
namespace {

// Copies the bytes before the pop, since Lua may free a string once nothing refers to it. The
// length comes from Lua, so zero bytes survive. A number is taken as its text; a missing field or
// another type gives an empty string.
std::string BytesField(lua_State* L, int nTable, const char* szName) {
  lua_getfield(L, nTable, szName);
  std::size_t n = 0;
  const char* p = lua_isstring(L, -1) ? lua_tolstring(L, -1, &n) : nullptr;
  std::string out = p != nullptr ? std::string(p, n) : std::string();
  lua_pop(L, 1);
  return out;
}

// The byte strings of the sequence in field szName.
std::vector<std::string> BytesList(lua_State* L, int nTable, const char* szName) {
  std::vector<std::string> out;
  lua_getfield(L, nTable, szName);
  // A field that isn't a table ends the loop at once and gives an empty list. The first entry that
  // is neither string nor number ends it too, so {a, nil, b} yields only a.
  for (int i = 1; lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i);
    std::size_t n = 0;
    const char* p = lua_isstring(L, -1) ? lua_tolstring(L, -1, &n) : nullptr;
    lua_pop(L, 1);
    if (p == nullptr) break;
    out.emplace_back(p, n);
  }
  lua_pop(L, 1);
  return out;
}

// Argument 1 is the options table in each caller. Without a count the marker goes through, and the
// builder writes the number of records.
int Count(lua_State* L) { return static_cast<int>(OptIntField(L, 1, "count", kCountOfRecords)); }

void Push(lua_State* L, const std::string& bytes) { lua_pushlstring(L, bytes.data(), bytes.size()); }

// host.bag_section{capacity=, extra=, count=, items={record, ...}} -> bytes
int L_bag_section(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  // A bag with no capacity given claims 24 cells, however many items it carries.
  Push(L, BagSection(static_cast<int>(OptIntField(L, 1, "capacity", 24)), static_cast<int>(OptIntField(L, 1, "extra", 0)),
                     BytesList(L, 1, "items"), Count(L)));
  return 1;
}

// host.plain_section{count=, items={record, ...}} -> bytes
int L_plain_section(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  Push(L, PlainSection(BytesList(L, 1, "items"), Count(L)));
  return 1;
}

// host.shortcut_section{count=, entries={{cell=, kind=, id=}, ...}} -> bytes
int L_shortcut_section(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  std::vector<stShortcutEntryIn> entries;
  lua_getfield(L, 1, "entries");
  for (int i = 1; lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      // The rejected value is popped here so that the entries table is on top again for the pop
      // after the loop.
      lua_pop(L, 1);
      break;
    }
    // An absolute index keeps naming the entry while field readers push values on the stack.
    const int nEntry = lua_gettop(L);
    entries.push_back({static_cast<int>(OptIntField(L, nEntry, "cell", 0)), static_cast<int>(OptIntField(L, nEntry, "kind", 0)),
                       static_cast<int>(OptIntField(L, nEntry, "id", 0))});
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  Push(L, ShortcutSection(entries, Count(L)));
  return 1;
}

// host.set_role_data{bag=, worn=, shortcuts=, pet_capacity=, pets={...},
//   pet_count=, money={m1, m2, m3, m4}, pair_time=, pair_value=, first=,
//   bead=} (or nil: none): what the role-data module gives for (2700, 3)
int L_set_role_data(lua_State* L) {
  CRoleDataStandIn& roleData = HostOf(L).Pack<CItemsPack>().RoleData();
  // No argument and nil both take away a block set earlier.
  if (lua_isnoneornil(L, 1)) {
    roleData.ClearBlock();
    return 0;
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  stRoleDataIn in;
  in.bag = BytesField(L, 1, "bag");
  in.worn = BytesField(L, 1, "worn");
  in.shortcuts = BytesField(L, 1, "shortcuts");
  in.nPetCapacity = static_cast<int>(OptIntField(L, 1, "pet_capacity", 0));
  in.pets = BytesList(L, 1, "pets");
  in.nPetCount = static_cast<int>(OptIntField(L, 1, "pet_count", kCountOfRecords));
  lua_getfield(L, 1, "money");
  // Lua counts from 1, so money[1] goes to anMoney[0]. Missing entries read as 0, and without a
  // money table all four stay 0.
  for (int i = 0; i < 4 && lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i + 1);
    in.anMoney[i] = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  in.nPairTime = static_cast<int>(OptIntField(L, 1, "pair_time", 0));
  in.nPairValue = static_cast<int>(OptIntField(L, 1, "pair_value", 0));
  BoolField(L, 1, "first", in.bFirstEntry);
  // Index 0 is a real bead, so absence is -1: the flag byte is then 0 and the index byte, the low
  // byte of -1, is FF.
  const lua_Integer nBead = OptIntField(L, 1, "bead", -1);
  in.bHasBead = nBead >= 0;
  in.nBeadIndex = static_cast<int>(nBead);
  // The block is built now, so later changes to the script's tables don't reach it.
  roleData.SetBlock(RoleData(in));
  return 0;
}

// host.container_reply{result=, count=, blocks={{kind=, section=}, ...}} -> bytes
int L_container_reply(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  std::vector<stReplyBlock> blocks;
  lua_getfield(L, 1, "blocks");
  for (int i = 1; lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    const int nBlock = lua_gettop(L);
    blocks.push_back({static_cast<int>(OptIntField(L, nBlock, "kind", 0)), BytesField(L, nBlock, "section")});
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  Push(L, ContainerReply(static_cast<int>(OptIntField(L, 1, "result", 0)), blocks, Count(L)));
  return 1;
}

// The names scripts call on host; the null pair ends the list.
const luaL_Reg kFunctions[] = {
    {"bag_section", L_bag_section},
    {"plain_section", L_plain_section},
    {"shortcut_section", L_shortcut_section},
    {"set_role_data", L_set_role_data},
    {"container_reply", L_container_reply},
    {nullptr, nullptr},
};

}  // namespace

void RegisterItemSectionFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

// The host.* functions of the items pack (README.md beside this file).
#include <lua.hpp>

#include <map>
#include <string>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/items/CoolDowns.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"

namespace harness {
namespace {

// Looks the pack up from the Lua state on each call, so the functions below keep no state of their
// own and work on the pack of the host that runs the script.
CItemsPack& Pack(lua_State* L) { return HostOf(L).Pack<CItemsPack>(); }

// host.item_record(kind, {field = value, ...}) -> bytes
int L_item_record(lua_State* L) {
  // The arguments are checked before any C++ object exists, because a Lua error can leave by
  // longjmp and skip destructors. Inside the callback, failures go into strError instead of being
  // raised on the spot.
  luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  return RaiseAfter(L, [L](std::string& strError) {
    const std::string strKind = lua_tostring(L, 1);
    std::map<std::string, ItemFieldValue> fields;
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
      // Tests the real type of the key: lua_tostring on a number key would turn it into a string
      // in place and confuse lua_next. Entries with other keys, or with values that are neither
      // number nor string, are passed over silently.
      if (lua_type(L, -2) == LUA_TSTRING) {
        const std::string strName = lua_tostring(L, -2);
        if (lua_type(L, -1) == LUA_TNUMBER) {
          // Fractions are cut off, so 2.9 is stored as 2.
          fields[strName] = static_cast<std::int64_t>(lua_tonumber(L, -1));
        } else if (lua_type(L, -1) == LUA_TSTRING) {
          std::size_t n = 0;
          const char* p = lua_tolstring(L, -1, &n);
          // Built with its length, so zero bytes within a byte field survive.
          fields[strName] = std::string(p, n);
        }
      }
      // Drops the value but leaves the key, which lua_next needs to find the next entry.
      lua_pop(L, 1);
    }
    std::string out;
    if (!BuildItemRecord(strKind, fields, &out, &strError)) {
      // Gives a failure without a message of its own a text, so that strError is not empty when
      // the callback returns.
      if (strError.empty()) strError = "item_record: the record does not build";
      return 0;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
  });
}

// host.item_table_file(name) -> the file the item logic opens the table from
int L_item_table_file(lua_State* L) {
  // Built at the first call and then kept. The values stay in their stored form; only the one
  // asked for goes through UnscrambleText.
  static const std::map<std::string, const char*> kFiles = {
      {"general", item_tables::kFileGeneral},   {"equipment", item_tables::kFileEquipment},
      {"card", item_tables::kFileCard},         {"pet", item_tables::kFilePet},
      {"skill", item_tables::kFileSkill},       {"sixth", item_tables::kFileSixth},
      {"values", item_tables::kFileFifteenValues}, {"ninth", item_tables::kFileNinth},
      {"aux", item_tables::kFileAux},           {"eleventh", item_tables::kFileEleventh},
      {"twelfth", item_tables::kFileTwelfth},   {"effect", item_tables::kFileItemEffect},
      {"cooldown_group", cooldown_files::kGroupTable},
  };
  auto it = kFiles.find(luaL_checkstring(L, 1));
  if (it == kFiles.end()) return luaL_error(L, "unknown item table %s", lua_tostring(L, 1));
  // Lua makes its own copy of the text, so the script does not depend on how long the returned
  // pointer lasts.
  lua_pushstring(L, UnscrambleText(it->second));
  return 1;
}

// host.add_container(type, owner, size) / host.remove_container(type, owner)
int L_add_container(lua_State* L) {
  // The owner must be given here, while remove_container takes 0 when it is left out.
  Pack(L).Items().AddContainer(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                               static_cast<int>(luaL_checkinteger(L, 3)));
  return 0;
}
int L_remove_container(lua_State* L) {
  lua_pushboolean(L, Pack(L).Items().RemoveContainer(static_cast<int>(luaL_checkinteger(L, 1)),
                                                     static_cast<int>(luaL_optinteger(L, 2, 0))));
  return 1;
}

// host.put_item{container=, owner=0, index=, id=, count=1, kind=1, uid=,
// data=bytes, bound=, time_kind=, seconds=, record=bytes} -> true when put
int L_put_item(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int nContainer = static_cast<int>(OptIntField(L, 1, "container", 1));
  const int nOwner = static_cast<int>(OptIntField(L, 1, "owner", 0));
  const int nIndex = static_cast<int>(OptIntField(L, 1, "index", 0));
  const int nId = static_cast<int>(OptIntField(L, 1, "id", 0));
  const int nCount = static_cast<int>(OptIntField(L, 1, "count", 1));
  const int nKind = static_cast<int>(OptIntField(L, 1, "kind", 1));
  // Places the item before its data is written. A missing container, a bad index or a refused cell
  // ends in false with nothing more done. The kind matters only while no item logic is loaded.
  IItemInstance* pItem = Pack(L).PutItem(nContainer, nOwner, nIndex, nId, nCount, nKind);
  if (pItem == nullptr) {
    lua_pushboolean(L, 0);
    return 1;
  }
  // Starts from zeros, so a short "data" string leaves the remaining bytes 0 and a longer one is
  // cut at kSize. The named fields are written over it afterwards.
  unsigned char data[item_data::kSize] = {};
  lua_getfield(L, 1, "data");
  if (lua_isstring(L, -1)) {
    std::size_t n = 0;
    const char* p = lua_tolstring(L, -1, &n);
    std::memcpy(data, p, n < sizeof data ? n : sizeof data);
  }
  lua_pop(L, 1);
  CByteWriter out(data, sizeof data);
  const std::int64_t nUid = OptIntField(L, 1, "uid", 0);
  // A uid of 0 or none keeps the one inside "data".
  if (nUid != 0) out.I64(item_data::kUid, nUid);
  // An id already present in "data" wins over the "id" field, which lets a test give an item data
  // that names another id. Cell and count below are overwritten in any case.
  if (CByteReader(data, sizeof data).I32(item_data::kItemId) == 0) out.I32(item_data::kItemId, nId);
  out.U8(item_data::kCell, static_cast<std::uint32_t>(nIndex));
  out.U8(item_data::kCount, static_cast<std::uint32_t>(nCount));
  if (OptIntField(L, 1, "bound", 0) != 0) out.U8(item_data::kBound, 1);
  const lua_Integer nTimeKind = OptIntField(L, 1, "time_kind", 0);
  if (nTimeKind != 0) {
    out.U8(item_data::kTimeLimited, static_cast<std::uint32_t>(nTimeKind));
    out.I32(item_data::kRemainSeconds, static_cast<std::int32_t>(OptIntField(L, 1, "seconds", 0)));
  }
  pItem->SetData(data, sizeof data);
  // Read back from the finished buffer, so the instance and its data agree whether the uid came
  // from the "uid" field or from "data".
  pItem->SetUid(CByteReader(data, sizeof data).I64(item_data::kUid));
  // Comes after PutItem because that may already have given the item a record from the item logic;
  // the bytes given here take its place.
  lua_getfield(L, 1, "record");
  if (lua_isstring(L, -1)) {
    std::size_t n = 0;
    const char* p = lua_tolstring(L, -1, &n);
    Pack(L).GiveRecord(pItem, std::string(p, n));
  }
  lua_pop(L, 1);
  lua_pushboolean(L, 1);
  return 1;
}

// host.item(container, index [, owner]) -> {id=, kind=, count=, reserved=,
// refs=, source=, uid=, view=, record=, data=} or nil
// The item in the cell (container, index [, owner]) of the arguments.
IItemInstance* CellItemArg(lua_State* L) {
  // Lua passes the owner last, GetItem wants it in the middle: item(1, 4) asks for GetItem(1, 0,
  // 4). The caller gets the item without a reference to release.
  return Pack(L).Items().GetItem(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_optinteger(L, 3, 0)),
                                 static_cast<int>(luaL_checkinteger(L, 2)));
}

int L_item(lua_State* L) {
  IItemInstance* pItem = CellItemArg(L);
  if (pItem == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetIntField(L, "id", pItem->GetId());
  SetIntField(L, "kind", pItem->GetKind());
  SetIntField(L, "count", pItem->GetField(ITEM_FIELD_STACK_COUNT));
  SetIntField(L, "reserved", pItem->GetField(ITEM_FIELD_RESERVED));
  SetIntField(L, "refs", pItem->GetField(ITEM_FIELD_REFERENCES));
  SetIntField(L, "source", pItem->GetField(ITEM_FIELD_SOURCE));
  // Goes out as a Lua number; a double holds whole numbers exactly up to 2^53.
  lua_pushnumber(L, static_cast<lua_Number>(pItem->GetUid()));
  lua_setfield(L, -2, "uid");
  lua_pushboolean(L, pItem->GetView() != nullptr);
  lua_setfield(L, -2, "view");
  lua_pushboolean(L, pItem->GetRecord() != nullptr);
  lua_setfield(L, -2, "record");
  // Copies kSize raw bytes whatever they contain, so GetData must point to at least that many.
  lua_pushlstring(L, reinterpret_cast<const char*>(pItem->GetData()), item_data::kSize);
  lua_setfield(L, -2, "data");
  return 1;
}

// host.item_counts() -> {live=, created=, views=, icons=, skill_views=, effect_objects=, effects=, overlays=}
int L_item_counts(lua_State* L) {
  // The numbers are read at the moment of the call and nothing is remembered, so a test looking
  // for leftovers calls this before and after and compares.
  CItemsPack& pack = Pack(L);
  lua_newtable(L);
  SetIntField(L, "live", pack.Items().LiveInstances());
  SetIntField(L, "created", pack.Items().CreatedInstances());
  SetIntField(L, "views", pack.Items().AttachedViews());
  SetIntField(L, "icons", pack.Icons().Live());
  SetIntField(L, "skill_views", pack.Skills().LiveViews());
  SetIntField(L, "effect_objects", pack.Effects().LiveObjects());
  SetIntField(L, "effects", pack.Effects().RunningEffects());
  SetIntField(L, "overlays", pack.Effects().LiveOverlays());
  return 1;
}

// host.set_item_data(container, index, bytes [, owner]) -> true when the cell holds an item
int L_set_item_data(lua_State* L) {
  // The bytes are argument 3 here, which moves the optional owner to 4; CellItemArg reads it from
  // 3 and cannot be used.
  IItemInstance* pItem = Pack(L).Items().GetItem(static_cast<int>(luaL_checkinteger(L, 1)),
                                                 static_cast<int>(luaL_optinteger(L, 4, 0)),
                                                 static_cast<int>(luaL_checkinteger(L, 2)));
  const std::string bytes = CheckBytes(L, 3);
  // Only the data is replaced. Unlike put_item, this neither writes cell and count into the bytes
  // nor calls SetUid, so the bytes must already carry what the test wants.
  if (pItem != nullptr) pItem->SetData(bytes.data(), static_cast<int>(bytes.size()));
  lua_pushboolean(L, pItem != nullptr);
  return 1;
}

// host.container(type [, owner]) -> {size=, used=, capacity=, columns=, value=} or nil
int L_container(lua_State* L) {
  const int nType = static_cast<int>(luaL_checkinteger(L, 1));
  CItemContainerStandIn* pContainer = Pack(L).Items().Container(nType, static_cast<int>(luaL_optinteger(L, 2, 0)));
  if (pContainer == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetIntField(L, "size", pContainer->GetSize());
  SetIntField(L, "used", pContainer->GetUsedCount());
  // Capacity and columns are asked by type alone, while size, used and value belong to the
  // container of this type and owner.
  SetIntField(L, "capacity", Pack(L).Items().Capacity(nType));
  SetIntField(L, "columns", Pack(L).Items().Columns(nType));
  SetIntField(L, "value", pContainer->GetValue());
  return 1;
}

// host.set_icon(res, width, height [, frames])
int L_set_icon(lua_State* L) {
  CItemIconClass::stPicture picture;
  picture.nWidth = static_cast<int>(luaL_checkinteger(L, 2));
  picture.nHeight = static_cast<int>(luaL_checkinteger(L, 3));
  // A picture without a frame count has one frame.
  picture.nFrames = static_cast<int>(luaL_optinteger(L, 4, 1));
  Pack(L).Icons().SetPicture(static_cast<int>(luaL_checkinteger(L, 1)), picture);
  return 0;
}

// host.set_skill{group=, level=1, third=0, record=bytes, skill_id=,
// threshold1=, threshold2=, kind=0, cost=0}: a learnt skill
int L_set_skill(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  // Stays empty when no record is given; SetSkill is then called with an empty string.
  std::string record;
  lua_getfield(L, 1, "record");
  if (lua_isstring(L, -1)) {
    std::size_t n = 0;
    const char* p = lua_tolstring(L, -1, &n);
    record.assign(p, n);
  }
  lua_pop(L, 1);
  // SetSkill returns the stored skill by reference, so the fields read below go straight into that
  // object and not into a copy.
  CSkillObjectStandIn& skill = Pack(L).Skills().SetSkill(
      static_cast<int>(OptIntField(L, 1, "group", 0)), static_cast<int>(OptIntField(L, 1, "level", 1)),
      static_cast<int>(OptIntField(L, 1, "third", 0)), std::move(record));
  IntField(L, 1, "skill_id", skill.m_nSkillId);
  IntField(L, 1, "threshold1", skill.m_nFirstThreshold);
  IntField(L, 1, "threshold2", skill.m_nSecondThreshold);
  IntField(L, 1, "kind", skill.m_nKind);
  IntField(L, 1, "cost", skill.m_nCost);
  return 0;
}

// host.set_cast_record(skill id, bytes): the item-skill cast module's record
int L_set_cast_record(lua_State* L) {
  const int nSkill = static_cast<int>(luaL_checkinteger(L, 1));
  // Refuses a wrong argument before CheckBytes makes a string of it.
  luaL_checkstring(L, 2);
  Pack(L).SkillCast().SetCastRecord(nSkill, CheckBytes(L, 2));
  return 0;
}

// host.set_skill_record(id, bytes): what the skill module gives for a skill id
int L_set_skill_record(lua_State* L) {
  const int nId = static_cast<int>(luaL_checkinteger(L, 1));
  luaL_checkstring(L, 2);
  Pack(L).Skills().SetSkillRecord(nId, CheckBytes(L, 2));
  return 0;
}

// host.cooldown(id [, owner]) -> ratio, speed while the skill cools down
// for the owner (default the player), nil otherwise; as the cell drawing
// asks the cool-down manager.
int L_cooldown(lua_State* L) {
  // The manager comes from the loaded item library. Without it the answer is nil, the same as for
  // a skill that is not cooling down, and the arguments are not looked at.
  ICoolDownMgr2* pMgr = ModuleAs<ICoolDownMgr2>(HostOf(L).Module(keys::kCoolDownMgr2));
  if (pMgr == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const int nId = static_cast<int>(luaL_checkinteger(L, 1));
  std::int64_t nOwner = 0;
  // A given owner is taken as it is, even 0. Otherwise the main actor is used, and the owner stays
  // 0 when there is no actor manager or no main actor.
  if (lua_isnumber(L, 2)) {
    nOwner = static_cast<std::int64_t>(lua_tonumber(L, 2));
  } else if (IActorMgr* pActors = ModuleAs<IActorMgr>(HostOf(L).Module(keys::kActorMgr))) {
    if (IActor* pPlayer = pActors->GetMainActor()) nOwner = pPlayer->GetGid();
  }
  float fRatio = 0, fSpeed = 0;
  // The 64-bit owner travels as two halves, low one first: 0x100000002 is passed as 2 and 1.
  if (!pMgr->QueryCoolDown(nId, static_cast<int>(nOwner), static_cast<int>(nOwner >> 32), &fRatio, &fSpeed)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushnumber(L, fRatio);
  lua_pushnumber(L, fSpeed);
  return 2;
}

// host.describe_item(id) -> {type=, name=, colored=, link=, quality=, tip=}
// as another deliverable asks the item logic; nil when it is not loaded.
int L_describe_item(lua_State* L) {
  IItemwise* pLogic = Pack(L).ItemLogic();
  if (pLogic == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const int nId = static_cast<int>(luaL_checkinteger(L, 1));
  lua_newtable(L);
  SetIntField(L, "type", pLogic->GetItemType(nId));
  SetIntField(L, "quality", pLogic->GetItemQuality(nId));
  // A null name is pushed as nil, which leaves the key out of the table instead of failing.
  lua_pushstring(L, pLogic->GetItemName(nId));
  lua_setfield(L, -2, "name");
  lua_pushstring(L, pLogic->GetColoredItemName(nId));
  lua_setfield(L, -2, "colored");
  lua_pushstring(L, pLogic->GetItemLinkName(nId));
  lua_setfield(L, -2, "link");
  // Tooltips hang on an item's view, so an instance is made just for this question and released
  // below. It is not put into a container.
  IItemInstance* pItem = pLogic->CreateItemById(nId);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
  // The text is copied into Lua before the item is released, because the pointer came from the
  // item's view and may not outlast it.
  lua_pushstring(L, szTip != nullptr ? szTip : "");
  lua_setfield(L, -2, "tip");
  if (pItem != nullptr) pItem->Release();
  return 1;
}

// host.item_tip(container, index [, owner [, mode]]) -> the tooltip of the
// item's view in a cell ("" when it has none), nil for an empty cell.
int L_item_tip(lua_State* L) {
  IItemInstance* pItem = CellItemArg(L);
  if (pItem == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  IItem* pView = pItem->GetView();
  // The mode argument is read only when there is a view. The item still belongs to its cell, so
  // nothing is released here, unlike in describe_item.
  const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, static_cast<int>(luaL_optinteger(L, 4, 0)))
                                       : nullptr;
  lua_pushstring(L, szTip != nullptr ? szTip : "");
  return 1;
}

// host.put_ref_item(src_container, src_index, dst_container, dst_index) ->
// bool: a reference cell made by the item logic (IItemwise::PutRefItem,
// owners 0).
int L_put_ref_item(lua_State* L) {
  IItemwise* pLogic = Pack(L).ItemLogic();
  // Each container is followed by owner 0 and then the index: put_ref_item(1, 2, 9, 3) becomes
  // PutRefItem(1, 0, 2, 9, 0, 3). Without item logic the result is false and the arguments are not
  // checked.
  const bool bPut = pLogic != nullptr && pLogic->PutRefItem(static_cast<int>(luaL_checkinteger(L, 1)), 0,
                                                            static_cast<int>(luaL_checkinteger(L, 2)),
                                                            static_cast<int>(luaL_checkinteger(L, 3)), 0,
                                                            static_cast<int>(luaL_checkinteger(L, 4)));
  lua_pushboolean(L, bPut);
  return 1;
}

// A function becomes visible to scripts only through its entry here. The null pair closes the
// list, so new entries go above it.
const luaL_Reg kFunctions[] = {
    {"item_record", L_item_record},
    {"item_table_file", L_item_table_file},
    {"add_container", L_add_container},
    {"remove_container", L_remove_container},
    {"put_item", L_put_item},
    {"item", L_item},
    {"item_counts", L_item_counts},
    {"set_item_data", L_set_item_data},
    {"container", L_container},
    {"set_icon", L_set_icon},
    {"set_skill", L_set_skill},
    {"set_cast_record", L_set_cast_record},
    {"set_skill_record", L_set_skill_record},
    {"describe_item", L_describe_item},
    {"cooldown", L_cooldown},
    {"item_tip", L_item_tip},
    {"put_ref_item", L_put_ref_item},
    {nullptr, nullptr},
};

}  // namespace

// Defined beside kFunctions because that table is visible only in this source.
// CItemsPack::Register calls it after all modules are in the registry.
void CItemsPack::RegisterFunctions(CRegistry& registry) {
  registry.AddFunctions(kFunctions);
  RegisterItemSectionFunctions(registry);
}

}  // namespace harness

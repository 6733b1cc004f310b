#include <lua.hpp>

#include <cstdint>
#include <string>

#include "harness/core/LuaArgs.h"
#include "harness/core/Recorder.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "framework/ByteReader.h"
#include "host/data/ItemSystem.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/items/Records.h"

namespace harness {
namespace {

CEquipmentPack& Pack(lua_State* L) { return HostOf(L).Pack<CEquipmentPack>(); }

// host.equip_answer(op, err [, data]): the server's reply to the next
// request of that operation, (2700, 22) {int16 err, op, data} at the frame
// after the request.
int L_equip_answer(lua_State* L) {
  const int nOp = static_cast<int>(luaL_checkinteger(L, 1));
  const int nErr = static_cast<int>(luaL_checkinteger(L, 2));
  const std::string data = lua_isnoneornil(L, 3) ? std::string() : CheckBytes(L, 3);
  Pack(L).Route().QueueAnswer(nOp, nErr, data);
  return 0;
}

// host.equip_requests([op]): the requests of the route recorded since the
// record was cleared, oldest first: {route=, op=, body=} (body: the 138
// bytes).
int L_equip_requests(lua_State* L) {
  const int nOp = static_cast<int>(luaL_optinteger(L, 1, -1));
  lua_newtable(L);
  int i = 0;
  for (const RecordedCall& call : HostOf(L).Recorder().Calls("EquipRoute", "Send")) {
    if (nOp != -1 && call.Int("op") != nOp) continue;
    lua_newtable(L);
    SetIntField(L, "route", call.Int("route"));
    SetIntField(L, "op", call.Int("op"));
    const std::string& body = call.Bytes("body");
    lua_pushlstring(L, body.data(), body.size());
    lua_setfield(L, -2, "body");
    lua_rawseti(L, -2, ++i);
  }
  return 1;
}

// host.answer_choice(id, choice): the player picks a choice of a prompt;
// returns the result of (3100, 5).
int L_answer_choice(lua_State* L) {
  lua_pushinteger(L, Pack(L).Prompts().Pick(static_cast<int>(luaL_checkinteger(L, 1)),
                                            static_cast<int>(luaL_checkinteger(L, 2))));
  return 1;
}

// host.close_choice(id): the player closes a prompt without a choice.
int L_close_choice(lua_State* L) {
  lua_pushinteger(L, Pack(L).Prompts().Close(static_cast<int>(luaL_checkinteger(L, 1))));
  return 1;
}

// host.answer_remind(number, answer): the player answers a numbered
// confirmation reminder, (3900, 2, number, answer); false (and nothing
// sent) when that reminder was not shown since the record was cleared.
int L_answer_remind(lua_State* L) {
  const int nNumber = static_cast<int>(luaL_checkinteger(L, 1));
  const int nAnswer = static_cast<int>(luaL_checkinteger(L, 2));
  CStandInHost& host = HostOf(L);
  bool bShown = false;
  for (const RecordedCall& call : host.Recorder().Calls("RemindSystem", "ShowRemind")) {
    bShown = bShown || call.Int("id") == nNumber;
  }
  // A confirmation shown as a styled text carries its number as the style.
  for (const RecordedCall& call : host.Recorder().Calls("RemindSystem", "ShowText")) {
    bShown = bShown || call.Int("style") == nNumber;
  }
  if (bShown) host.SendEvent(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, nNumber, nAnswer);
  lua_pushboolean(L, bShown);
  return 1;
}

// host.watch_dispatch(class, id [, on]): records every listener's result
// for that event as "Dispatch" Result.
int L_watch_dispatch(lua_State* L) {
  HostOf(L).EventMgr().Watch(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                             lua_isnoneornil(L, 3) || lua_toboolean(L, 3));
  return 0;
}

// The item in a cell of the host's item storage, or null.
IItemInstance* CellItem(lua_State* L, int nContainer, int nIndex) {
  IItemSystem* pItems = ModuleAs<IItemSystem>(HostOf(L).Module(keys::kItemSystem));
  return pItems != nullptr ? pItems->GetItem(nContainer, 0, nIndex) : nullptr;
}

// host.take_up(container, index): the item of the cell taken up for use on
// another, (3300, 17, item, &{container, index}, class byte, sub-type) with
// the class and sub-type of its general record; returns the result.
int L_take_up(lua_State* L) {
  std::int32_t position[2] = {static_cast<std::int32_t>(luaL_checkinteger(L, 1)),
                              static_cast<std::int32_t>(luaL_checkinteger(L, 2))};
  IItemInstance* pItem = CellItem(L, position[0], position[1]);
  const CByteReader record(pItem != nullptr ? pItem->GetRecord() : nullptr,
                           pItem != nullptr && pItem->GetRecordSize() > 0 ? static_cast<std::size_t>(pItem->GetRecordSize()) : 0);
  lua_pushinteger(L, HostOf(L).SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(pItem),
                                         reinterpret_cast<EventParam>(position), record.I8(item_records::general::kClass),
                                         record.I16(item_records::general::kSubType)));
  return 1;
}

// host.use_on(container, index, target container, target index): the item
// taken up used on the target, (3300, 18, item, 0, target item,
// &{target container, target index}); returns the result.
int L_use_on(lua_State* L) {
  IItemInstance* pItem = CellItem(L, static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)));
  std::int32_t target[2] = {static_cast<std::int32_t>(luaL_checkinteger(L, 3)),
                            static_cast<std::int32_t>(luaL_checkinteger(L, 4))};
  IItemInstance* pTarget = CellItem(L, target[0], target[1]);
  lua_pushinteger(L, HostOf(L).SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, reinterpret_cast<EventParam>(pItem), 0,
                                         reinterpret_cast<EventParam>(pTarget), reinterpret_cast<EventParam>(target)));
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"equip_answer", L_equip_answer},
    {"equip_requests", L_equip_requests},
    {"answer_choice", L_answer_choice},
    {"close_choice", L_close_choice},
    {"answer_remind", L_answer_remind},
    {"watch_dispatch", L_watch_dispatch},
    {"take_up", L_take_up},
    {"use_on", L_use_on},
    {nullptr, nullptr},
};

}  // namespace

void CEquipmentPack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

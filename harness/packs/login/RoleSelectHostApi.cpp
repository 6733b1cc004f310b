#include "harness/packs/login/RoleSelectHostApi.h"

#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/packs/login/LoginPack.h"
#include "harness/core/StandInHost.h"
#include "host/ui/UICallbacks.h"

namespace harness {
namespace {

// Named values of a Lua table, for the value-object callback (kind 25).
class CTableValues final : public INamedValues {
 public:
  CTableValues(lua_State* L, int nTable) {
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
      if (lua_type(L, -2) == LUA_TSTRING && lua_isnumber(L, -1)) {
        m_values[lua_tostring(L, -2)] = static_cast<int>(lua_tointeger(L, -1));
      }
      lua_pop(L, 1);
    }
  }
  int GetInt(const char* szName) override {
    auto it = m_values.find(szName ? szName : "");
    return it == m_values.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, int> m_values;
};

// host.set_control_style(path, style)
int L_set_control_style(lua_State* L) {
  HostOf(L).UI().AddControl(luaL_checkstring(L, 1))->SetStyle(static_cast<int>(luaL_checkinteger(L, 2)));
  return 0;
}

// host.set_model_frames(action, {ms, ...})
int L_set_model_frames(lua_State* L) {
  const int nAction = static_cast<int>(luaL_checkinteger(L, 1));
  luaL_checktype(L, 2, LUA_TTABLE);
  std::vector<int> frames;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 2, i);
    if (!lua_isnumber(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    frames.push_back(static_cast<int>(lua_tointeger(L, -1)));
    lua_pop(L, 1);
  }
  HostOf(L).Pack<CLoginPack>().ModelFactory().SetFrames(nAction, std::move(frames));
  return 0;
}

// host.element_set(path, type, table) -> result: the element's values read
// from the table (kind 23).
int L_element_set(lua_State* L) {
  const int nType = static_cast<int>(luaL_checkinteger(L, 2));
  luaL_checktype(L, 3, LUA_TTABLE);
  stUIStateBuffer& block = HostOf(L).Pack<CLoginPack>().RoleSelect().Element(luaL_checkstring(L, 1), nType);
  block.nType = nType;
  stUIStateRecord record;
  record.pState = &block;
  record.L = L;
  lua_pushvalue(L, 3);
  const int nResult = HostOf(L).Callback(UICB_STATE_READ, nType, &record);
  lua_settop(L, 3);
  lua_pushinteger(L, nResult);
  return 1;
}

// host.element_get(path) -> result, table: the element's values pushed
// into a new table (kind 24).
int L_element_get(lua_State* L) {
  stUIStateBuffer* pBlock = HostOf(L).Pack<CLoginPack>().RoleSelect().FindElement(luaL_checkstring(L, 1));
  if (pBlock == nullptr) return luaL_error(L, "element_get: no element at that path");
  stUIStateRecord record;
  record.pState = pBlock;
  record.L = L;
  lua_newtable(L);
  const int nTable = lua_gettop(L);
  const int nResult = HostOf(L).Callback(UICB_STATE_WRITE, pBlock->nType, &record);
  lua_settop(L, nTable);
  lua_pushinteger(L, nResult);
  lua_insert(L, -2);
  return 2;
}

// host.element_load(path, type, {name=value}) -> result: the element's
// values read from a host value object (kind 25).
int L_element_load(lua_State* L) {
  const int nType = static_cast<int>(luaL_checkinteger(L, 2));
  luaL_checktype(L, 3, LUA_TTABLE);
  stUIStateBuffer& block = HostOf(L).Pack<CLoginPack>().RoleSelect().Element(luaL_checkstring(L, 1), nType);
  block.nType = nType;
  CTableValues values(L, 3);
  stUIStateRecord record;
  record.pState = &block;
  record.pValues = &values;
  lua_pushinteger(L, HostOf(L).Callback(UICB_STATE_LOAD, nType, &record));
  return 1;
}

// host.draw_element(path, type, index) -> result: the custom draw of an
// element (kind 22) with its control and its value block.
int L_draw_element(lua_State* L) {
  luaL_checkstring(L, 1);
  stDrawDialogRecord record;
  record.nDialogId = static_cast<int>(luaL_checkinteger(L, 2));
  record.nIndex = static_cast<int>(luaL_optinteger(L, 3, 0));
  const std::string strPath = lua_tostring(L, 1);  // made once nothing raises
  record.pState = &HostOf(L).Pack<CLoginPack>().RoleSelect().Element(strPath, record.nDialogId);
  CUIControl* pControl = HostOf(L).UI().AddControl(strPath);
  lua_pushinteger(L, HostOf(L).Callback(UICB_DRAW_DIALOG, record.nDialogId, &record,
                                      reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl))));
  return 1;
}

// host.link(kind, text) -> result, link length: the link callbacks of a
// text (5 hovered, 8 clicked).
int L_link(lua_State* L) {
  const int nKind = static_cast<int>(luaL_checkinteger(L, 1));
  std::size_t nLength = 0;
  const char* pText = luaL_checklstring(L, 2, &nLength);
  // A copy without terminator: the modules must keep to the length.
  std::vector<char> text(pText, pText + nLength);
  stLinkRecord record;
  record.pText = text.empty() ? nullptr : text.data();
  record.nTextLength = static_cast<std::int32_t>(text.size());
  lua_pushinteger(L, HostOf(L).Callback(nKind, 0, &record));
  lua_pushinteger(L, record.nLinkLength);
  return 2;
}

// host.send_record(class, id, bytes [, p2, p3, p4]) -> result: an event
// whose first parameter points to a copy of the bytes (records such as the
// role list that modules hand each other).
int L_send_record(lua_State* L) {
  const int nClass = static_cast<int>(luaL_checkinteger(L, 1)), nId = static_cast<int>(luaL_checkinteger(L, 2));
  std::size_t nLength = 0;
  const char* pBytes = luaL_checklstring(L, 3, &nLength);
  const EventParam p2 = static_cast<EventParam>(luaL_optnumber(L, 4, 0)), p3 = static_cast<EventParam>(luaL_optnumber(L, 5, 0)),
                   p4 = static_cast<EventParam>(luaL_optnumber(L, 6, 0));
  // The copy is made once every argument is checked (a Lua error runs no destructor).
  std::vector<char> record(pBytes, pBytes + nLength);
  record.push_back(0);
  lua_pushinteger(L, HostOf(L).SendEvent(nClass, nId, reinterpret_cast<EventParam>(record.data()), p2, p3, p4));
  return 1;
}

const luaL_Reg kRoleSelectFunctions[] = {
    {"set_control_style", L_set_control_style},
    {"set_model_frames", L_set_model_frames},
    {"element_set", L_element_set},
    {"element_get", L_element_get},
    {"element_load", L_element_load},
    {"draw_element", L_draw_element},
    {"link", L_link},
    {"send_record", L_send_record},
    {nullptr, nullptr},
};

}  // namespace

void RegisterRoleSelectHostApi(CRegistry& registry) { registry.AddFunctions(kRoleSelectFunctions); }

}  // namespace harness

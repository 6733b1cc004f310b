#include "harness/GameHostApi.h"

#include <lua.hpp>

#include <set>
#include <string>

#include "harness/LuaHostApi.h"
#include "harness/StandInHost.h"
#include "host/ui/UICallbacks.h"

namespace harness {
namespace {

// Valid only in functions pushed as closures with the host pointer as first upvalue; nothing here
// checks it.
CStandInHost& Host(lua_State* L) { return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Leaves *pValue alone when the field is missing or not numeric. lua_isnumber also accepts numeric
// strings, so "12" reads as 12. The stack ends as it began.
bool NumField(lua_State* L, int nTable, const char* szName, lua_Number* pValue) {
  lua_getfield(L, nTable, szName);
  const bool bSet = lua_isnumber(L, -1) != 0;
  if (bSet) *pValue = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return bSet;
}
// The cast drops the fraction for integer targets: 3.7 becomes 3.
template <class T>
void IntField(lua_State* L, int nTable, const char* szName, T& out) {
  lua_Number d = 0;
  if (NumField(L, nTable, szName, &d)) out = static_cast<T>(d);
}
// Takes real booleans only, so an explicit false is stored, while nil or 0 changes nothing.
void BoolField(lua_State* L, int nTable, const char* szName, bool& out) {
  lua_getfield(L, nTable, szName);
  if (lua_isboolean(L, -1)) out = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
}

// host.set_state(name): the client's state name.
int L_set_state(lua_State* L) {
  Host(L).ModuleMgr().SetState(luaL_checkstring(L, 1));
  return 0;
}

// host.set_device{width=, height=, fps=, mode=, full=, flag=, value=, browser=}
int L_set_device(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CDeviceStandIn& d = Host(L).Device();
  IntField(L, 1, "width", d.m_nWidth);
  IntField(L, 1, "height", d.m_nHeight);
  IntField(L, 1, "fps", d.m_nFrameRate);
  IntField(L, 1, "mode", d.m_nMode);
  IntField(L, 1, "value", d.m_nDisplayValue);
  BoolField(L, 1, "full", d.m_bFullScreen);
  BoolField(L, 1, "flag", d.m_bSecondFlag);
  BoolField(L, 1, "browser", d.m_bBrowser);
  return 0;
}

// host.set_ui{state={[n]=value}, name=, rect={x, y, w, h}}
int L_set_ui(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CGameUI& ui = Host(L).UI();
  lua_getfield(L, 1, "state");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER) {
        // lua_tointeger gives 0 for a boolean, so true needs lua_toboolean to become 1.
        const int nValue = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : static_cast<int>(lua_tointeger(L, -1));
        ui.SetQueryState(static_cast<int>(lua_tointeger(L, -2)), nValue);
      }
      // Drops the value but keeps the key, which lua_next needs to find the next pair.
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) ui.SetCurrentName(lua_tostring(L, -1));
  lua_pop(L, 1);
  lua_getfield(L, 1, "rect");
  if (lua_istable(L, -1)) {
    // Missing entries read as 0: {10, 20} gives the rect 10, 20, 0, 0.
    int r[4] = {};
    for (int i = 0; i < 4; ++i) {
      lua_rawgeti(L, -1, i + 1);
      r[i] = static_cast<int>(lua_tointeger(L, -1));
      lua_pop(L, 1);
    }
    ui.SetSizeRect(r[0], r[1], r[2], r[3]);
  }
  lua_pop(L, 1);
  return 0;
}

// host.set_keys{vk, ...}: the keys held down from now on.
int L_set_keys(lua_State* L) {
  // Stays empty when the argument is not a table, which releases all keys.
  std::set<int> held;
  if (lua_istable(L, 1)) {
    for (int i = 1;; ++i) {
      lua_rawgeti(L, 1, i);
      // The list ends at its first non-number, so keys after a gap are not held.
      if (!lua_isnumber(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      held.insert(static_cast<int>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
    }
  }
  Host(L).GameServices().input.SetHeld(std::move(held));
  return 0;
}

// host.set_control_rect(path, x, y, w, h)
int L_set_control_rect(lua_State* L) {
  CUIControl* pControl = Host(L).UI().AddControl(luaL_checkstring(L, 1));
  pControl->SetRect(static_cast<int>(luaL_checkinteger(L, 2)), static_cast<int>(luaL_checkinteger(L, 3)),
                    static_cast<int>(luaL_checkinteger(L, 4)), static_cast<int>(luaL_checkinteger(L, 5)));
  return 0;
}

// host.set_kernel_flag(n, on)
int L_set_kernel_flag(lua_State* L) {
  Host(L).Kernel().PresetFlag(static_cast<int>(luaL_checkinteger(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

// host.add_actor{gid=, ...}: another actor, with the fields of set_actor.
int L_add_actor(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number dGid = 0;
  // Checked before the manager is asked for the actor, so a call without gid leaves no actor
  // behind. luaL_error does not return.
  if (!NumField(L, 1, "gid", &dGid)) return luaL_error(L, "add_actor: give gid");
  CActorMgrStandIn& mgr = Host(L).ActorMgr();
  CActorStandIn& actor = mgr.Other(static_cast<std::int64_t>(dGid));
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) actor.m_strName = lua_tostring(L, -1);
  lua_pop(L, 1);
  ApplyGameActorFields(L, 1, mgr, actor, false);
  return 0;
}

// host.custom_draw(element [, control path]) -> result: the custom-draw
// callback (kind 22) with the control (made when missing).
int L_custom_draw(lua_State* L) {
  stDrawDialogRecord record;
  record.nDialogId = static_cast<int>(luaL_checkinteger(L, 1));
  CUIControl* pControl = Host(L).UI().AddControl(luaL_optstring(L, 2, "UI.draw"));
  // The control is cast to IUIControl* before it becomes an integer, because a base pointer may
  // differ from the object's address; the receiver must cast back to that same type.
  lua_pushinteger(L, Host(L).Callback(UICB_DRAW_DIALOG, record.nDialogId, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl))));
  return 1;
}

// host.draw_cell(element, index, x, y, w, h) -> result: kind 17.
int L_draw_cell(lua_State* L) {
  stDrawCellRecord record;
  record.nElement = static_cast<int>(luaL_checkinteger(L, 1));
  record.nIndex = static_cast<int>(luaL_checkinteger(L, 2));
  record.x = static_cast<int>(luaL_optinteger(L, 3, 0));
  record.y = static_cast<int>(luaL_optinteger(L, 4, 0));
  record.nWidth = static_cast<int>(luaL_optinteger(L, 5, 50));
  record.nHeight = static_cast<int>(luaL_optinteger(L, 6, 20));
  lua_pushinteger(L, Host(L).Callback(UICB_DRAW_CELL, record.nElement, &record));
  return 1;
}

// The null pair marks the end of the list.
const luaL_Reg kGameFunctions[] = {
    {"set_state", L_set_state},
    {"set_device", L_set_device},
    {"set_ui", L_set_ui},
    {"set_keys", L_set_keys},
    {"set_control_rect", L_set_control_rect},
    {"set_kernel_flag", L_set_kernel_flag},
    {"add_actor", L_add_actor},
    {"custom_draw", L_custom_draw},
    {"draw_cell", L_draw_cell},
    {nullptr, nullptr},
};

}  // namespace

// The actor's m_nGid must be set before this call, since the title is stored in the manager under
// that id. The target goes to the manager when bMain is true, otherwise into the actor itself.
void ApplyGameActorFields(lua_State* L, int nTable, CActorMgrStandIn& mgr, CActorStandIn& actor, bool bMain) {
  IntField(L, nTable, "x", actor.m_nX);
  IntField(L, nTable, "y", actor.m_nY);
  IntField(L, nTable, "kind", actor.m_nKind);
  IntField(L, nTable, "head", actor.m_nHeadId);
  IntField(L, nTable, "ride", actor.m_nRideState);
  IntField(L, nTable, "zone", actor.m_nZone);
  IntField(L, nTable, "prof", actor.m_nProfession);
  BoolField(L, nTable, "flag", actor.m_bFlag);
  BoolField(L, nTable, "flag2", actor.m_bSecondFlag);
  BoolField(L, nTable, "picture", actor.m_bHasPicture);
  lua_Number d = 0;
  if (NumField(L, nTable, "target", &d)) {
    if (bMain) {
      mgr.SetTarget(static_cast<std::int64_t>(d));
    } else {
      actor.m_nTargetId = static_cast<std::int64_t>(d);
    }
  }
  lua_getfield(L, nTable, "title");
  if (lua_isstring(L, -1)) mgr.SetTitle(actor.m_nGid, lua_tostring(L, -1));
  lua_pop(L, 1);
  // named={NAME={base, bonus}} or NAME=value
  lua_getfield(L, nTable, "named");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      // Tests the actual type, because lua_tostring turns a number key into a string in place,
      // which would confuse the next lua_next.
      if (lua_type(L, -2) == LUA_TSTRING) {
        std::pair<int, int> v{0, 0};
        if (lua_istable(L, -1)) {
          lua_rawgeti(L, -1, 1);
          v.first = static_cast<int>(lua_tointeger(L, -1));
          // The first value now lies on top, so the table has moved from -1 to -2. Both values are
          // popped together afterwards, which puts the name back at -2.
          lua_rawgeti(L, -2, 2);
          v.second = static_cast<int>(lua_tointeger(L, -1));
          lua_pop(L, 2);
        } else {
          // A plain value sets the base only: NAME=12 is stored as {12, 0}.
          v.first = static_cast<int>(lua_tointeger(L, -1));
        }
        actor.m_named[lua_tostring(L, -2)] = v;
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, nTable, "values64");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER) {
        // Goes through lua_Number, since lua_Integer can be narrower than 64 bits in some Lua
        // builds. With the usual double, whole numbers are exact up to 2^53.
        actor.m_values64[static_cast<int>(lua_tointeger(L, -2))] = static_cast<std::int64_t>(lua_tonumber(L, -1));
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  // model=false, or model={x=, y=, height=, anchor=, rotation=, anims={[n]={durations}}}
  lua_getfield(L, nTable, "model");
  // A boolean only switches the model on or off and keeps its stored values; a table also switches
  // it on.
  if (lua_isboolean(L, -1)) actor.m_bHasModel = lua_toboolean(L, -1) != 0;
  if (lua_istable(L, -1)) {
    const int nModel = lua_gettop(L);
    actor.m_bHasModel = true;
    CActorModelStandIn& model = actor.m_model;
    IntField(L, nModel, "x", model.m_nX);
    IntField(L, nModel, "y", model.m_nY);
    IntField(L, nModel, "height", model.m_nHeight);
    IntField(L, nModel, "anchor", model.m_nAnchor);
    IntField(L, nModel, "rotation", model.m_fRotation);
    lua_getfield(L, nModel, "anims");
    if (lua_istable(L, -1)) {
      lua_pushnil(L);
      while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TNUMBER && lua_istable(L, -1)) {
          std::vector<int>& frames = model.m_animations[static_cast<int>(lua_tointeger(L, -2))];
          // A new list replaces the old durations of this animation, and an empty one leaves it
          // without frames. Animations not named in the table stay as they were.
          frames.clear();
          for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (!lua_isnumber(L, -1)) {
              lua_pop(L, 1);
              break;
            }
            frames.push_back(static_cast<int>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
          }
        }
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// The game services are asked first, so they win when both know the key; role selection is only
// the fallback, and its result is returned as it is.
CAnswers* GameServiceAnswers(CStandInHost& host, const char* szKey) {
  if (szKey == nullptr) return nullptr;
  CAnswers* pAnswers = host.GameServices().Answers(szKey);
  return pAnswers ? pAnswers : host.RoleSelect().Answers(szKey);
}

void AddGameHostApi(lua_State* L, CStandInHost* pHost) { AddHostFunctions(L, pHost, kGameFunctions); }

}  // namespace harness

#include "harness/packs/world/WorldPack.h"

#include <lua.hpp>

#include <set>

#include "harness/core/LuaArgs.h"
#include "harness/core/StandInHost.h"

namespace harness {
namespace {

// Looks the pack up on each call, so the Lua functions keep no state of their own.
CWorldPack& Pack(lua_State* L) { return HostOf(L).Pack<CWorldPack>(); }

// The actor fields of host.set_actor and host.add_actor beyond the basic
// ones, read from the table at nTable.
void ApplyGameActorFields(lua_State* L, int nTable, CActorMgrStandIn& mgr, CActorStandIn& actor, bool bMain) {
  // nTable has to be an absolute stack index: the pushes below would make a negative one point at
  // another value.
  IntField(L, nTable, "x", actor.m_nX);
  IntField(L, nTable, "y", actor.m_nY);
  IntField(L, nTable, "kind", actor.m_nKind);
  IntField(L, nTable, "head", actor.m_nHeadId);
  IntField(L, nTable, "ride", actor.m_nRideState);
  IntField(L, nTable, "zone", actor.m_nZone);
  IntField(L, nTable, "prof", actor.m_nProfession);
  IntField(L, nTable, "container_owner", actor.m_nContainerOwner);
  IntField(L, nTable, "category", actor.m_nCategory);
  BoolField(L, nTable, "flag", actor.m_bFlag);
  BoolField(L, nTable, "flag2", actor.m_bSecondFlag);
  BoolField(L, nTable, "picture", actor.m_bHasPicture);
  IntField(L, nTable, "net_id", actor.m_nNetId);
  IntField(L, nTable, "sub_kind", actor.m_nSubKind);
  BoolField(L, nTable, "self", actor.m_bSelf);
  IntField(L, nTable, "money64", actor.m_nMoney64);
  IntField(L, nTable, "value154", actor.m_nValue154);
  IntField(L, nTable, "key_number", actor.m_nKeyNumber);
  IntField(L, nTable, "camp", actor.m_nCampIndex);
  lua_getfield(L, nTable, "partner");
  // lua_isstring also accepts numbers. Without the field, an earlier partner stays, as nothing
  // here resets m_bHasPartner.
  if (lua_isstring(L, -1)) {
    actor.m_bHasPartner = true;
    actor.m_strPartner = lua_tostring(L, -1);
  }
  lua_pop(L, 1);
  // blocked={[action]=blocking state}, flags={[key]=value}, state_values={[state]=value}
  // A table given replaces what was set before.
  auto readIntMap = [L, nTable](const char* szName, auto&& clear, auto&& put) {
    // Clears only once a table is found, so a missing field keeps the old entries and an empty
    // table removes them.
    lua_getfield(L, nTable, szName);
    if (lua_istable(L, -1)) {
      clear();
      lua_pushnil(L);
      while (lua_next(L, -2) != 0) {
        // Keys must be real numbers, while a value may also be a numeric string: {[3]=1, x=2}
        // stores only 3 -> 1.
        if (lua_type(L, -2) == LUA_TNUMBER && lua_isnumber(L, -1)) {
          put(static_cast<int>(lua_tointeger(L, -2)), static_cast<int>(lua_tointeger(L, -1)));
        }
        // Pops the value but leaves the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  };
  CBehaviorStateStandIn& states = actor.m_states;
  readIntMap("blocked", [&] { states.m_refusedActions.clear(); }, [&](int k, int v) { states.m_refusedActions[k] = v; });
  readIntMap("flags", [&] { states.m_flags.clear(); }, [&](int k, int v) { states.m_flags[k] = v; });
  // The clear step is empty here, so entries are merged: states the table doesn't name keep their
  // values.
  readIntMap("state_values", [] {}, [&](int k, int v) { states.m_objects[k].m_nValue = v; });
  // What the map views read.
  IntField(L, nTable, "id", actor.m_nActorId);
  IntField(L, nTable, "npc_kind", actor.m_nNpcKind);
  IntField(L, nTable, "template", actor.m_nTemplateId);
  IntField(L, nTable, "relation", actor.m_nRelation);
  IntField(L, nTable, "form", actor.m_states.m_nForm);
  IntField(L, nTable, "facing", actor.m_motion.m_fFacing);
  BoolField(L, nTable, "around", actor.m_bAround);
  // For the main actor, set_actor has already read "map" itself.
  if (!bMain) IntField(L, nTable, "map", actor.m_nMapId);
  lua_getfield(L, nTable, "motion");
  // A boolean only switches the motion on or off; a table also gives it a position of its own.
  if (lua_isboolean(L, -1)) actor.m_bHasMotion = lua_toboolean(L, -1) != 0;
  if (lua_istable(L, -1)) {
    actor.m_bHasMotion = actor.m_motion.m_bOwnPos = true;
    IntField(L, lua_gettop(L), "x", actor.m_motion.m_nX);
    IntField(L, lua_gettop(L), "y", actor.m_motion.m_nY);
  }
  lua_pop(L, 1);
  lua_Number d = 0;
  if (NumField(L, nTable, "target", &d)) {
    // The main actor's target goes through the manager, another actor's is kept on the actor
    // itself.
    if (bMain) {
      mgr.SetTarget(static_cast<std::int64_t>(d));
    } else {
      actor.m_nTargetId = static_cast<std::int64_t>(d);
    }
  }
  lua_getfield(L, nTable, "title");
  // Titles are filed with the manager by gid, so the gid must be set before this runs.
  if (lua_isstring(L, -1)) mgr.SetTitle(actor.m_nGid, lua_tostring(L, -1));
  lua_pop(L, 1);
  // named={NAME={base, bonus}} or NAME=value
  lua_getfield(L, nTable, "named");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      // The strict type test matters: lua_tostring turns a number key into a string in place,
      // which would confuse lua_next.
      if (lua_type(L, -2) == LUA_TSTRING) {
        std::pair<int, int> v{0, 0};
        if (lua_istable(L, -1)) {
          // The first push moves the pair's table from -1 to -2, hence the second index. {10, 5}
          // gives (10, 5), and a plain 7 gives (7, 0). Popping both brings the name back to -2 for
          // the store below.
          lua_rawgeti(L, -1, 1);
          v.first = static_cast<int>(lua_tointeger(L, -1));
          lua_rawgeti(L, -2, 2);
          v.second = static_cast<int>(lua_tointeger(L, -1));
          lua_pop(L, 2);
        } else {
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
        actor.m_values64[static_cast<int>(lua_tointeger(L, -2))] = static_cast<std::int64_t>(lua_tonumber(L, -1));
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  // model=false, or model={x=, y=, height=, anchor=, rotation=, anims={[n]={durations}}}
  lua_getfield(L, nTable, "model");
  // model=false clears just the flag; the model's fields stay as they were.
  if (lua_isboolean(L, -1)) actor.m_bHasModel = lua_toboolean(L, -1) != 0;
  if (lua_istable(L, -1)) {
    // Fixes the table's absolute index, since "anims" is pushed on top of it while its fields are
    // read.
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
          // A new list replaces the old durations of that animation; animations not named are
          // kept.
          frames.clear();
          for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            // The first entry that isn't a number ends the list: {80, 120} yields two frames.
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

// host.set_actor{main=, hp=, gid=, name=, map=, ready=, states={...}, refuse={...},
//                behaviour=, attrs={[id]=value}, cur_map=, prev_map=, countdown=,
//                action_blocked=, avatars=, equipment=, activity_allowed=, activity_blocked=, player_mode=}
int L_set_actor(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CActorMgrStandIn& mgr = Pack(L).ActorMgr();
  CActorStandIn& actor = mgr.Main();
  // Scratch values shared by the reads below, used only when the read reports that the field was
  // there.
  lua_Number d = 0;
  bool b = false;
  if (OptBoolField(L, "main", &b)) mgr.SetHasMainActor(b);
  if (OptField(L, "hp", &d)) actor.m_nHp = static_cast<int>(d);
  // The behaviour states hold their own copy of the gid, so both are written together.
  if (OptField(L, "gid", &d)) actor.m_nGid = actor.m_states.m_nGid = static_cast<std::int64_t>(d);
  if (OptField(L, "map", &d)) actor.m_nMapId = static_cast<int>(d);
  if (OptBoolField(L, "ready", &b)) actor.m_bReady = b;
  if (OptBoolField(L, "behaviour", &b)) actor.m_bHasStates = b;
  if (OptBoolField(L, "countdown", &b)) mgr.SetQuitCountdown(b);
  if (OptBoolField(L, "action_blocked", &b)) mgr.m_bActionBlocked = b;
  if (OptBoolField(L, "avatars", &b)) mgr.m_bAvatars = b;
  if (OptBoolField(L, "activity_allowed", &b)) mgr.m_bActivityAllowed = b;
  if (OptBoolField(L, "activity_blocked", &b)) actor.m_bActivityBlocked = b;
  if (OptField(L, "player_mode", &d)) mgr.m_nPlayerMode = static_cast<int>(d);
  if (OptBoolField(L, "equipment", &b)) actor.m_bHasEquipment = b;
  if (OptField(L, "gender", &d)) actor.m_nGender = static_cast<int>(d);
  if (OptBoolField(L, "place_allowed", &b)) mgr.m_bPlaceAllowed = b;
  lua_getfield(L, 1, "stall");
  if (lua_isstring(L, -1)) actor.m_strStall = lua_tostring(L, -1);
  lua_pop(L, 1);
  if (OptField(L, "counter", &d)) mgr.m_nCounter = static_cast<int>(d);
  if (OptField(L, "link", &d)) mgr.m_nLinkValue = static_cast<int>(d);
  if (OptField(L, "picked", &d)) mgr.m_nPickedActorId = static_cast<int>(d);
  if (OptField(L, "partner_near", &d)) mgr.m_nPartnerNear = static_cast<int>(d);
  if (OptField(L, "pet_level", &d)) {
    // The player's pet: another actor of its own id.
    constexpr std::int64_t kPetGid = 0x0000000300000001LL;
    // The level is stored as attribute 103 of the pet's actor, then that actor is made the main
    // pet.
    mgr.Other(kPetGid).SetAttribute(103, static_cast<int>(d));
    mgr.SetMainPet(kPetGid);
  }
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) actor.m_strName = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_getfield(L, 1, "states");
  if (lua_istable(L, -1)) {
    // The list replaces the earlier states, so states={} leaves the actor in none.
    actor.m_states.Clear();
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_isnumber(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      actor.m_states.PutInState(static_cast<int>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "refuse");
  if (lua_istable(L, -1)) {
    // Collected in a set, so repeats count once, and handed over whole.
    std::set<int> refused;
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      const bool bNumber = lua_isnumber(L, -1) != 0;
      if (bNumber) refused.insert(static_cast<int>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
      if (!bNumber) break;
    }
    actor.m_states.SetRefused(std::move(refused));
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "attrs");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER && lua_isnumber(L, -1)) {
        actor.SetAttribute(static_cast<int>(lua_tointeger(L, -2)), static_cast<int>(lua_tointeger(L, -1)));
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  // Both ids are set in one call, so they start from the present ones: with 5 and 2, cur_map=7
  // results in 7 and 2.
  lua_Number dCur = mgr.GetCurMapId(), dPrev = mgr.GetPrevMapId();
  OptField(L, "cur_map", &dCur);
  OptField(L, "prev_map", &dPrev);
  mgr.SetMapIds(static_cast<int>(dCur), static_cast<int>(dPrev));
  // Comes last because a title in the table must be filed under the gid stored above.
  ApplyGameActorFields(L, 1, mgr, actor, true);
  return 0;
}

// host.add_actor{gid=, ...}: another actor, with the fields of set_actor.
int L_add_actor(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number dGid = 0;
  // luaL_error doesn't return, so without a gid no actor is touched.
  if (!NumField(L, 1, "gid", &dGid)) return luaL_error(L, "add_actor: give gid");
  CActorMgrStandIn& mgr = Pack(L).ActorMgr();
  CActorStandIn& actor = mgr.Other(static_cast<std::int64_t>(dGid));
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) actor.m_strName = lua_tostring(L, -1);
  lua_pop(L, 1);
  // Besides the name, only the fields read in here apply; hp, states, refuse and attrs belong to
  // set_actor alone.
  ApplyGameActorFields(L, 1, mgr, actor, false);
  return 0;
}

// host.entered_states(): the behaviour states of the main actor that a
// module entered and has not left, in increasing order.
int L_entered_states(lua_State* L) {
  // With no entered states the script gets an empty table, not nil.
  lua_newtable(L);
  int i = 0;
  for (int nState : Pack(L).ActorMgr().Main().m_states.EnteredStates()) {
    lua_pushinteger(L, nState);
    // Counts up before storing, as Lua lists start at 1.
    lua_rawseti(L, -2, ++i);
  }
  return 1;
}

// The null pair ends the list, so new functions go above it.
const luaL_Reg kFunctions[] = {
    {"set_actor", L_set_actor},
    {"add_actor", L_add_actor},
    {"entered_states", L_entered_states},
    {nullptr, nullptr},
};

}  // namespace

// Defined here because kFunctions is visible only in this source.
void CWorldPack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

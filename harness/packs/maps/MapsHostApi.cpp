// host.* functions of the map views' services.
#include <lua.hpp>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/game/GamePack.h"
#include "harness/packs/maps/MapsPack.h"

namespace harness {
namespace {

CMapsPack& Pack(lua_State* L) { return HostOf(L).Pack<CMapsPack>(); }

// host.set_team{active=, count=, members={[actor id]={key=, line=, readable=}}}
// or host.set_team(false): no team.
int L_set_team(lua_State* L) {
  if (!lua_istable(L, 1)) {
    Pack(L).Team().Reset();
    return 0;
  }
  bool bActive = true;
  OptBoolField(L, "active", &bActive);
  std::map<int, CTeamStandIn::stMember> members;
  lua_getfield(L, 1, "members");
  if (lua_istable(L, -1)) {
    const int nMembers = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, nMembers) != 0) {
      if (lua_isnumber(L, -2) && lua_istable(L, -1)) {
        const int nEntry = lua_gettop(L);
        CTeamStandIn::stMember member;
        IntField(L, nEntry, "key", member.nKey);
        IntField(L, nEntry, "line", member.nLine);
        BoolField(L, nEntry, "readable", member.bReadable);
        BoolField(L, nEntry, "leader", member.bLeader);
        members[static_cast<int>(lua_tointeger(L, -2))] = member;
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  const int nCount = static_cast<int>(OptIntField(L, 1, "count", static_cast<lua_Integer>(members.size())));
  Pack(L).Team().SetTeam(true, bActive, nCount, std::move(members));
  lua_getfield(L, 1, "leader");
  Pack(L).Team().SetLeaderName(lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
  lua_pop(L, 1);
  return 0;
}

// host.set_path{has=, points={{x, y}, ...}}
int L_set_path(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  std::vector<stWorldPos> points;
  lua_getfield(L, 1, "points");
  if (lua_istable(L, -1)) {
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      lua_rawgeti(L, -1, 1);
      lua_rawgeti(L, -2, 2);
      points.push_back({static_cast<int>(lua_tointeger(L, -2)), static_cast<int>(lua_tointeger(L, -1))});
      lua_pop(L, 3);
    }
  }
  lua_pop(L, 1);
  bool bHas = !points.empty();
  OptBoolField(L, "has", &bHas);
  Pack(L).Path().SetPath(bHas, std::move(points));
  return 0;
}

// host.set_minimap{width=, height=, fx=, fy=} or host.set_minimap(false): no map.
int L_set_minimap(lua_State* L) {
  if (!lua_istable(L, 1)) {
    Pack(L).MiniMap().SetMap(false, CMiniMapStandIn::DefaultInfo());
    return 0;
  }
  stMiniMapInfo info = CMiniMapStandIn::DefaultInfo();
  IntField(L, 1, "width", info.nMapWidth);
  IntField(L, 1, "height", info.nMapHeight);
  IntField(L, 1, "fx", info.fUnitsPerPixelX);
  IntField(L, 1, "fy", info.fUnitsPerPixelY);
  Pack(L).MiniMap().SetMap(true, info);
  return 0;
}

// host.set_area{active=, radius=, x=, y=}
int L_set_area(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  bool bActive = true;
  OptBoolField(L, "active", &bActive);
  Pack(L).Area().SetArea(bActive, static_cast<int>(OptIntField(L, 1, "radius", 0)),
                         static_cast<int>(OptIntField(L, 1, "x", 0)), static_cast<int>(OptIntField(L, 1, "y", 0)));
  return 0;
}

// host.set_map_icon(id, width, height [, ready])
int L_set_map_icon(lua_State* L) {
  CIconFactoryStandIn::stIconFixture fixture;
  fixture.nWidth = static_cast<int>(luaL_checkinteger(L, 2));
  fixture.nHeight = static_cast<int>(luaL_checkinteger(L, 3));
  fixture.bReady = lua_isnoneornil(L, 4) || lua_toboolean(L, 4) != 0;
  Pack(L).Icons().SetIcon(static_cast<int>(luaL_checkinteger(L, 1)), fixture);
  return 0;
}

// host.set_cursor(x, y [, button down]): the input manager's cursor.
int L_set_cursor(lua_State* L) {
  HostOf(L).Pack<CGamePack>().InputMgr().SetCursor(static_cast<int>(luaL_checkinteger(L, 1)),
                                                   static_cast<int>(luaL_checkinteger(L, 2)), lua_toboolean(L, 3) != 0);
  return 0;
}

// host.set_panel(n, open): what IGameUI::IsPanelOpen answers.
int L_set_panel(lua_State* L) {
  HostOf(L).UI().SetPanelOpen(static_cast<int>(luaL_checkinteger(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

// host.set_image_tiles(path, tile_w, tile_h, total_w, total_h, cols, rows):
// images of the path are tiled pictures.
int L_set_image_tiles(lua_State* L) {
  stTileInfo tiles;
  tiles.nTileWidth = static_cast<int>(luaL_checkinteger(L, 2));
  tiles.nTileHeight = static_cast<int>(luaL_checkinteger(L, 3));
  tiles.nTotalWidth = static_cast<int>(luaL_checkinteger(L, 4));
  tiles.nTotalHeight = static_cast<int>(luaL_checkinteger(L, 5));
  tiles.nCols = static_cast<int>(luaL_checkinteger(L, 6));
  tiles.nRows = static_cast<int>(luaL_checkinteger(L, 7));
  if (IImageLibControl* pImages = HostOf(L).Images()) pImages->SetTiles(luaL_checkstring(L, 1), tiles);
  return 0;
}

const luaL_Reg kMapsFunctions[] = {
    {"set_cursor", L_set_cursor},
    {"set_panel", L_set_panel},
    {"set_image_tiles", L_set_image_tiles},
    {"set_team", L_set_team},
    {"set_path", L_set_path},
    {"set_minimap", L_set_minimap},
    {"set_area", L_set_area},
    {"set_map_icon", L_set_map_icon},
    {nullptr, nullptr},
};

}  // namespace

void CMapsPack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kMapsFunctions); }

}  // namespace harness

-- The maps: a fixture map with NPCs, a teammate, a stranger and a tracked
-- guard around the player; the radar's points and arrows and the scene
-- map's lists, shown as text. (The login manager is a recording stand-in.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
host.add_standin("LoginMgr")
host.set_answer("LoginMgr", "GetProfessionName1", gbk("剑客"))
host.set_state("stateGame")

-- The map table (id, name, scene-map flag), the NPC table and the exits.
local function map_row(id, name) return host.pack("Hz7205Bx49", id, gbk(name), 1) end
host.add_table{ file = "ResBin\\Wrp\\mv5_map.bin", row_size = 7257,
                rows = { map_row(3, "清风镇"), map_row(5, "落霞谷") } }
local function npc_row(id, name, kind) return host.pack("ix8Bx1bBhx15Bz106z116", id, 0, kind, 0, 0, 0, gbk(name), "") end
host.add_table{ file = "ResBin\\Wrp\\mv5_npc.bin", row_size = 256,
                rows = { npc_row(1001, "王掌柜", 4), npc_row(1002, "李铁匠", 8), npc_row(1003, "阿福", 0),
                         npc_row(1004, "马夫", 0) } }
host.add_table{ type = 14, row_size = 48, rows = { host.pack("x36HHii", 3, 5, 1200, 3400) } }
host.add_table{ type = 9001, row_size = 36, rows = { host.pack("Hx33b", 3, 1) } }
local npcs = ""
for i, id in ipairs{ 1001, 1002, 1003, 1004 } do
  npcs = npcs .. string.format("npc_id=%d\npos=%d %d\nshow=0\n", id, 2000 + 400 * i, 2000)
end
host.write_file("map/3.npc", npcs)
host.write_file("map/3.inf", host.pack("x68iii", 6400, 4800, 0))
host.write_file("map/3_mini.gsa", "picture")

-- The player, a teammate, a stranger far off and two NPCs around it.
host.set_actor{ name = gbk("自己"), x = 3200, y = 2400, map = 3, cur_map = 3, id = 1, facing = 90 }
host.add_actor{ gid = 21, id = 21, kind = 2, name = gbk("队友"), x = 3900, y = 2400, map = 3 }
host.add_actor{ gid = 22, id = 22, kind = 2, name = gbk("远方队友"), x = 3200, y = 4400, map = 3 }
host.add_actor{ gid = 23, id = 23, kind = 2, name = gbk("路人"), x = 3300, y = 2500, map = 3, relation = 1 }
host.add_actor{ gid = 31, id = 31, kind = 5, name = gbk("卖花女"), x = 3000, y = 2300, map = 3 }
host.add_actor{ gid = 32, id = 32, kind = 5, name = gbk("守卫"), x = 3500, y = 2200, map = 3, npc_kind = 3, template = 77 }
host.set_team{ count = 2, members = { [1] = { key = 9, line = 1 }, [21] = { key = 9, line = 1 },
                                      [22] = { key = 9, line = 1 } } }

say("loading Chartwise: " .. host.load("Chartwise") .. " modules")
host.start()
host.frame(100)  -- the map data gathers the points around the player

-- The radar: 150 x 150 at (100, 50); its lists are made every sixth draw.
local icon_names = { npc = "NPC", tracked = "tracked actor", friend = "character", self = "own arrow",
                     arrow_team = "teammate arrow", arrow_goal = "destination arrow" }
host.set_control_rect("UI.radar", 100, 50, 150, 150)
lua_InitRadarMap(0, 0, 150, 150)
for _ = 1, 5 do host.custom_draw(1, "UI.radar") end
host.clear()
host.custom_draw(1, "UI.radar")
say("radar, centre (175, 125), 10 world units a pixel:")
for _, draw in ipairs(host.calls("Image", "Draw")) do
  local name = draw.source:match("map\\([%w_]+)%.gsa")
  if name then say(string.format("  %-18s at (%d, %d)", icon_names[name] or name, draw.a1, draw.a2)) end
end

-- The scene map of the same map: its NPC list, its exits and a letter jump.
lua_SceneMap_SetView(0, 0, 400, 300, 1)
lua_SceneMap_ShowMap(3)
local function rows(element, count)
  local out = {}
  for i = 0, count - 1 do
    host.clear()
    host.draw_cell(element, i, 0, 0)
    out[#out + 1] = host.calls("Draw", "DrawText")[1].text
  end
  return table.concat(out, ", ")
end
local npc_count = lua_SceneMap_GetListCount(0)
say("scene map NPCs (" .. npc_count .. "): " .. rows(1021, npc_count))
say("scene map exits: " .. rows(1022, lua_SceneMap_GetListCount(2)))
function OnSelSceneMapNPC(kind, row) say(string.format("  UI: OnSelSceneMapNPC(list %d, row %d)", kind, row)) end
host.set_panel(5, true)
lua_SceneMap_SelectRow(0, 0)
say("letter jump to 'l':")
host.callback(38, 0, host.pack("ii", 0, string.byte("l")))

host.stop()
host.release()
say("Chartwise released: " .. host.images().live .. " images left")

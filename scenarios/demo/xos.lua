-- The chaos battlefield: the player queues, enters the battle map, the
-- battle state arrives and is refreshed every 5 s, the battle map is drawn
-- with its spirits, leaders and soldiers, and the map data is lent the
-- points that someone holds. (The login manager is a recording stand-in.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
host.add_standin("LoginMgr")
host.add_standin("Realmworks.HuShenTai")
host.set_state("stateGame")
host.set_actor{ name = gbk("自己"), x = 5000, y = 5000, map = 40100001, cur_map = 40100001, id = 1, attrs = { [109] = 4 } }
host.add_actor{ gid = 41, id = 41, kind = 2, name = gbk("蓝方斥候"), x = 9000, y = 3000, map = 40100001 }

for _, name in ipairs{ "Chartwise", "Realmworks" } do
  say(string.format("loading %s: %d modules", name, host.load(name)))
end
host.start()
host.set_answer("GameMap", "GetMapInfo.width", 20000)
host.set_answer("GameMap", "GetMapInfo.height", 10000)

function OnShowXosTeam(state, map) say("  UI: team state " .. state .. (map and (", battle map " .. map) or "")) end
function OnUpdateXosScore(own, other, rows, best)
  say(string.format("  UI: score %d : %d, %d rows, best %d", own, other, rows, best))
end

-- Queue, the server's offer of a battle map, and the entry.
lua_AskForEnterPWorld_ChaosBattle()
host.deliver(62, host.pack("hb", 0, 1))
host.deliver(62, host.pack("hbl", 0, 3, 40100001))
lua_EnterXosBattle("40100001")
for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
  if call.msg == 62 then say(string.format("request 62 [%s]", host.hex(call.body:sub(1, 9)))) end
end
host.send_event(2200, 14, 40100001)

-- The battle state: two players of the own camp, the score rows, a spirit
-- without owner, one held by red and a blue leader.
local function pad(s, n) return s .. string.rep("\0", n - #s) end
local body = host.pack("hbB", 0, 7, 2) .. host.pack("z32ii", gbk("自己"), 5000, 5000) .. host.pack("z32ii", gbk("红方甲"), 4000, 6000)
body = pad(body, 2004) .. host.pack("HB", 120, 2) .. host.pack("z32h", gbk("红方甲"), 40) .. host.pack("z32h", gbk("自己"), 55)
body = pad(body, 2687) .. host.pack("HB", 90, 1) .. host.pack("z32h", gbk("蓝方首领"), 60)
body = pad(body, 3370) .. host.pack("B", 3) .. host.pack("z32iiB", "", 10000, 5000, 0)
    .. host.pack("z32iiB", gbk("红方甲"), 4000, 6000, 2) .. host.pack("z32iiB", gbk("蓝方首领"), 15000, 2000, 3)
say("battle state (2700, 62, type 7):")
host.deliver(62, body)

say(string.format("points of the battlefield: %d, lent to the map views:",
                  host.call("Realmworks.Realmworks", "GetXosMapPoints")))
-- The points come back as their 292-byte records.
local written, points = host.call("Realmworks.Realmworks", "GetXosMapPoints", 10)
for i = 0, written - 1 do
  local x, y, name = host.unpack("x8iix16z128", points, i * 292)
  say(string.format("  %s at (%d, %d)", name, x, y))
end

-- The battle map, 200 x 100 at (50, 50): the player's own point is left out.
host.clear()
host.draw_cell(1922, 0, 50, 50, 200, 100)
say("battle map drawn:")
for _, draw in ipairs(host.calls("Image", "Draw")) do
  say(string.format("  %-14s at (%d, %d)", draw.source:match("([%w_]+)%.gsa"), draw.a1, draw.a2))
end
host.set_cursor(200, 75)
local _, tip = host.callback(31, 1922, host.pack("ii", 1922, 0) .. string.rep("\0", 4096 + 20))
say("tooltip over empty ground: " .. tip:sub(29):match("^[^%z]*"))

-- The refresh every 5 s while the player is in the battlefield.
host.clear()
host.frame(100, 110)
say(string.format("refresh requests in 11 s: %d", #host.calls("LoginMgr", "SendMsg")))
host.send_event(2200, 12, 40100001)

host.stop()
host.release()

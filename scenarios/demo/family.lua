-- A family battle's result screen: the server's result of a battle the
-- player's family won, the two sides' members with the best of each marked
-- by the king icon, and the victory effect that stops after ten seconds.
-- (The login manager is a recording stand-in.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
host.add_standin("LoginMgr")
host.add_standin("Realmworks.HuShenTai")
host.set_state("stateGame")
host.set_actor{ name = gbk("自己"), map = 40030001, cur_map = 40030001, id = 1 }
host.set_answer("Kinhearth.Family", "GetFamilyId", 77)
for _, name in ipairs{ "Itemwise", "Chartwise", "Realmworks" } do
  say(string.format("loading %s: %d modules", name, host.load(name)))
end
host.start()

function OnJiaZuZhan_JieSuanMain(...) say("  result: " .. table.concat({...}, ", ")) end
function OnJiaZuZhan_JieSuan(a, b) say(string.format("  members: %d and %d", a, b)) end

-- One side record: family id, name, won flag, best member, members {name, kills, deaths, score, points}.
local function side(id, name, won, best, members)
  local body = host.pack("lz32BBBiz32B", id, gbk(name), 0, 0, won, 500, gbk(best), #members)
  for _, m in ipairs(members) do body = body .. host.pack("z32hhii", gbk(m[1]), m[2], m[3], m[4], m[5]) end
  return body .. string.rep("\0", 1400 - #body)
end

say("result of the battle (2700, 50, op 9):")
local data = host.pack("i", 3)
  .. side(77, "青云", 1, "剑客", { { "弓手", 3, 1, 120, 9 }, { "自己", 5, 2, 300, 12 }, { "剑客", 9, 0, 450, 20 } })
  .. side(88, "赤焰", 0, "刀客", { { "刀客", 4, 3, 200, 8 }, { "法师", 2, 4, 90, 5 } })
host.deliver(50, host.pack("hBB", 0, 28, 9) .. data)
for _, call in ipairs(host.calls("EffectMgr", "CreateEffect")) do
  if call.file:match("^TX") then say("  victory effect: " .. call.file) end
end

-- The result widgets draw one row per member; the king goes beside the best.
for _, widget in ipairs{ 1551, 1552 } do
  say(string.format("side %d:", widget - 1550))
  for row = 0, 3 do
    host.clear()
    host.callback(17, widget, host.pack("iiiiiii", 100, 40 + 22 * row, 300, 22, widget, row, 0))
    local texts = {}
    for _, call in ipairs(host.calls("Draw", "DrawText")) do texts[#texts + 1] = call.text end
    if #texts > 0 then
      local king = #host.calls("Image", "Draw") > 0 and "  [king]" or ""
      say("  " .. table.concat(texts, "  ") .. king)
    end
  end
end

host.clear()
host.frame(1000, 10)
say(string.format("after 10 s the effect plays on: %d stops", #host.calls("EffectMgr", "Stop")))
host.frame(1000, 1)
say(string.format("after 11 s: %d stop", #host.calls("EffectMgr", "Stop")))

host.stop()
host.release()

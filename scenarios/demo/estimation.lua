-- The completion evaluation: the leader picks a level, the instance is
-- completed, the evaluation screen opens after its 5-second countdown and
-- is drawn, and a free reward wheel opens, spins and stops on the server's
-- item. (The login manager and the item logic are recording stand-ins.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
for _, key in ipairs{ "LoginMgr", "Itemwise", "Chartwise.MapData", "Realmworks.HuShenTai", "Playcore" } do
  host.add_standin(key)
end
host.set_state("stateGame")
host.set_team{ active = false }  -- alone: the player leads
host.set_actor{ name = gbk("自己"), x = 3200, y = 2400, map = 120001, cur_map = 120001, id = 1 }
-- Level 1 of map type 12: base reward 1000, option bonuses 10, 20, 0, 40, a 60-second limit.
local function level_row(level, base)
  local row = host.pack("HHiiiiiiiiiiiiiiiiiiB", 12, level, base, 10, 0, 20, 0, 0, 0, 40, 0, 50, 100, 10, 1000, 0,
                        7, 1000, 60, 321, 1)
  return row .. string.rep("\0", 121 - #row)
end
host.add_table{ type = 16, row_size = 121, rows = { level_row(1, 1000), level_row(2, 2000) } }
host.set_image("Res\\UIRes\\BossPic\\5.gsa", 200, 400)
say(string.format("loading Realmworks: %d modules", host.load("Realmworks")))
host.start()

function OnOpenPWorldSetting(...) say("  level setting: " .. table.concat({...}, ", ")) end
function OnOpenPWorldEstimation(open, single) say(string.format("  evaluation screen opened (single %d)", single)) end
function OnUpdatePWorldEstimation(open, rewards) say("  evaluation result shown, rewards to claim: " .. rewards) end
function OnUpdatePWorldReward(a, group, wheel) say(string.format("  wheel %d of group %d filled", wheel, group)) end
function OnRewardRandingOver(group, wheel) say(string.format("  wheel %d of group %d stopped", wheel, group)) end

-- The leader (alone here) picks level 2 with option 1.
host.send_event(4300, 2)
lua_PWorld_ChooseLevel(1)
lua_PWorld_SetOption(1, 1)
say("level 2 with option 1: base " .. lua_PWorld_GetLevelValue(1, 0) .. ", bonus " .. lua_PWorld_GetLevelValue(1, 1))
lua_PWorld_SendLevelChoice()
local sent = host.calls("LoginMgr", "SendMsg")
say("level choice sent: [" .. host.hex(sent[#sent].body:sub(1, 7)) .. "]")

-- The server reports the instance completed in 100 s at level 1: the screen opens 5 s later.
say("instance completed (2700, 43, type 1):")
host.deliver(43, host.pack("hbBiiB", 0, 1, 1, 500, 100, 1) .. string.rep("\0", 400))
host.frame(4999)
say("  after 4999 ms: " .. #host.ui_events(147) .. " screen")
host.frame(1)
host.add_control("PWorldEstimation")
lua_PWorld_SetEstimationPos(10, 20)
for _, ms in ipairs{ 1000, 1000, 3000 } do
  host.frame(ms)
  host.clear()
  host.custom_draw(36)
  say(string.format("  dialog 36 drawn: %d pictures", #host.calls("Image", "Draw") + #host.calls("Image", "DrawColored")))
end
host.frame(7600)

-- A free reward wheel: started, its chest opens, the server's eight items arrive, it spins and stops.
say("reward wheel (1, 1):")
host.add_control("PWorldReward")
say("  start: " .. lua_PWorld_StartDraw(1, 1))
for _ = 1, 6 do
  host.draw_cell(1038, 0)
  host.custom_draw(60)
  host.frame(200)
end
local items = host.pack("hbB", 0, 10, 0)
for k = 0, 7 do items = items .. host.pack("iix2iB", 100 + k, 0, 20000 + k, 1) .. string.rep("\0", 299 - 15) end
host.deliver(43, items)
lua_PWorld_StopDraw(1, 1)
for _ = 1, 20 do
  host.draw_cell(1038, 0)
  host.frame(100)
end
host.deliver(43, host.pack("hbiii", 0, 11, 20003, 103, 0) .. string.rep("\0", 20))
for _ = 1, 14 do
  host.draw_cell(1038, 0)
  host.frame(100)
end
for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
  if call.msg == 43 and call.body:byte(1) == 7 then say("  draw request [" .. host.hex(call.body:sub(1, 3)) .. "]") end
end

host.stop()
host.release()

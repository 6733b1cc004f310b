-- The instance-world hub beside the item logic and the maps: a map is
-- entered, the instance countdown and the post board are shown, and an
-- instance reply reaches the tiger-god platform, whose report is shown
-- after the next frame. (The login manager is a recording stand-in.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
host.add_standin("LoginMgr")
host.set_state("stateGame")
host.set_actor{ name = gbk("自己"), x = 3200, y = 2400, map = 30010001, cur_map = 30010001, id = 1 }
-- The level rows of map type 3001: key 2 gives B = 120, C = 240, a cap of 50.
host.add_table{ type = 16, row_size = 72, rows = { host.pack("HHx40ix4ix8ix4", 3001, 2, 120, 240, 50) } }

for _, name in ipairs{ "Itemwise", "Chartwise", "Realmworks" } do
  say(string.format("loading %s: %d modules", name, host.load(name)))
end
host.start()

local shown
function OnShowPWorldTimer(active, first, second) shown = first .. "  " .. second end
function OnRefreshPworldPostBoard(...)
  say("  post board: " .. table.concat({...}, ", "))
end

-- Entering an instance map asks the server for the instance's state.
host.send_event(2200, 14, 30010001)
for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
  say(string.format("map entered: request %d [%s]", call.msg, host.hex(call.body:sub(1, 1))))
end

-- The countdown: 90 seconds down to 0 with a kill count below it.
say("countdown (2700, 118):")
host.deliver(118, host.pack("x2BBiiz32Biz31i", 1, 1, 90, 0, gbk("守城"), 1, 3, gbk("击杀"), 0))
say("  at once: " .. shown)
host.frame(1000, 31)
say("  31 s later: " .. shown)

-- The post board: E x F = 6 x 10 is capped at the row's 50.
say("post board (2700, 43, type 1):")
host.deliver(43, host.pack("hbx5ibbihhhhihi", 0, 1, 1, 2, 0, 8, 6, 10, 2, 3, 5, 6, 9))
local _, tip = host.callback(31, 1207, host.pack("ii", 1207, 0) .. string.rep("\0", 4096 + 20))
say("  tip of the post board: " .. tip:sub(29):match("^[^%z]*"))

-- An instance reply of type 20 goes to the tiger-god platform; its
-- report dialog opens at the next frame.
host.deliver(43, host.pack("hbx4ib", 0, 20, 777, 1))
host.frame(16)
for _, event in ipairs(host.ui_events(364)) do
  local _, value, _, _, _, flag = lua_GetHuShenTaiReport()
  say(string.format("instance reply type 20: report dialog %s, value %d, flag %d", event.text, value, flag))
end
host.call("Realmworks.Realmworks", "EnablePreffle", 3, 1)
say("scheduled events switched: UI event 593 " .. host.ui_events(593)[1].text)

host.stop()
host.release()

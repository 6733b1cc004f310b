-- The Milky-Way dating: on a summer evening in map 3 the beans are laid
-- out for a 1920 x 1080 screen and drawn over its top third, twinkling one
-- frame per drawn frame; a pick goes to the server and its answer to the
-- script. (The login manager and the item logic are recording stand-ins.)

local function say(...) host.print(...) end

host.clear()
for _, key in ipairs{ "LoginMgr", "Itemwise", "Chartwise.MapData", "Realmworks.HuShenTai", "Playcore" } do
  host.add_standin(key)
end
host.set_state("stateGame")
host.set_actor{ cur_map = 3, x = 960, y = 540 }
host.set_server_time(os.time{ year = 2026, month = 8, day = 14, hour = 20, min = 0, sec = 0 })
say(string.format("loading Realmworks: %d modules", host.load("Realmworks")))
host.start()

function OnMilkyDataUpdate(text) say("  the script is told:" .. text:sub(1, 60) .. " ...") end

lua_ResizeGame(1920, 1080)
host.frame(5000)  -- the event is checked every 5 seconds
for frame = 1, 3 do
  host.clear()
  host.draw_cell(1860, 0)
  local draws = host.calls("Image", "DrawColored")
  local top, bottom = 1080, 0
  for _, d in ipairs(draws) do
    top = math.min(top, d.a2)
    bottom = math.max(bottom, d.a2)
  end
  say(string.format("frame %d: %d beans drawn between y %d and %d, the first at (%d, %d) frame %d", frame, #draws,
                    top, bottom, draws[1].a1, draws[1].a2, draws[1].a4))
  host.frame(16)
end

lua_QueryMilkyPick(2, 5)
say("pick sent: [" .. host.hex(host.call("LoginMgr", "GetMsgBuffer"):sub(1, 6)) .. "]")
local groups = ""
for g = 0, 2 do groups = groups .. host.pack("ibbbbbbb", 3 + g, 1, 0, 2, 0, 3, 0, 1) end
host.deliver(112, host.pack("bhHB", 4, 0, 32, 2) .. groups)

-- Past 21:00 the next 5-second check ends the evening: nothing more is drawn.
host.set_server_time(os.time{ year = 2026, month = 8, day = 14, hour = 21, min = 0, sec = 0 })
host.frame(5000)
host.clear()
host.draw_cell(1860, 0)
say("after 21:00: " .. #host.calls("Image", "DrawColored") .. " beans drawn")

host.stop()
host.release()

-- The Milky-Way dating: on a summer evening in map 3 the evening picture
-- covers the screen as an overlay that follows the player, a flash shows
-- for 2 seconds in every 7, and the beans are laid out for a 1920 x 1080
-- screen and drawn over its top third, twinkling one frame per drawn
-- frame; a pick goes to the server and its answer to the script. (The
-- login manager and the item logic are recording stand-ins.)

local function say(...) host.print(...) end

host.clear()
for _, key in ipairs{ "LoginMgr", "Itemwise", "Chartwise.MapData", "Realmworks.HuShenTai", "Playcore" } do
  host.add_standin(key)
end
host.set_state("stateGame")
host.set_actor{ cur_map = 3, x = 960, y = 540 }
host.set_display{ width = 1920, height = 1080 }
host.set_zoom(256)
host.set_server_time(os.time{ year = 2026, month = 8, day = 14, hour = 20, min = 0, sec = 0 })
say(string.format("loading Realmworks: %d modules", host.load("Realmworks")))
host.start()

function OnMilkyDataUpdate(text) say("  the script is told:" .. text:sub(1, 60) .. " ...") end

lua_ResizeGame(1920, 1080)
host.clear()
host.frame(5000)  -- the event is checked every 5 seconds
local overlay = host.calls("EffectMgr", "Overlay.AddImage")[1]
say(string.format("the evening overlay started: picture at (%d, %d), scale %.2f; the flash: %d started",
                  overlay.x, overlay.y, overlay.sx, #host.calls("EffectMgr", "CreateFlash")))

-- Every host frame draws the playing overlay's picture where the player is.
local function evening_draws()
  local draws = {}
  for _, d in ipairs(host.calls("Image", "Draw")) do
    if d.source:find("Evening.gsa", 1, true) then draws[#draws + 1] = d end
  end
  return draws
end
host.set_actor{ x = 1200, y = 610 }
host.clear()
host.frame(16, 2)
local drawn = evening_draws()
say(string.format("the overlay drawn: %d times in 2 frames, at (%d, %d) after the player moved", #drawn,
                  drawn[#drawn].a1, drawn[#drawn].a2))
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
host.frame(16)
say("after 21:00: " .. #host.calls("Image", "DrawColored") .. " beans drawn, the overlay drawn " ..
    #evening_draws() .. " times")

host.stop()
host.release()
say("overlays left after the release: " .. host.item_counts().overlays)

-- The horse race with the real item logic: the race map entered in the
-- race state, two waves from the server, the race dialog's data, and the
-- map left after the UI has changed its state. (The login manager is a
-- recording stand-in.)

local function say(...) host.print(...) end

host.clear()
host.add_standin("LoginMgr")
host.set_answer("Petrune2.PetruneLogic", "GetActivePet", 71)
function OnHorseRaceChangeMap(kind) say("  UI: OnHorseRaceChangeMap " .. kind) end
function OnHorseRaceUIUpdate(kind) say("  UI: OnHorseRaceUIUpdate " .. kind) end

say("loading Itemwise: " .. host.load("Itemwise") .. " modules")
say("loading Realmworks: " .. host.load("Realmworks") .. " modules")
host.start()

local function pet_events()
  local out = {}
  for _, call in ipairs(host.calls("ModuleMgr", "SendEvent")) do
    if call.class == 5200 and call.id == 26 then out[#out + 1] = call.p1 .. "/" .. call.p2 end
  end
  return table.concat(out, " ")
end

host.set_ui{ name = "horserace" }
say("race map 180001 entered: " .. host.send_event(2200, 14, 180001))
host.deliver(43, host.pack("hbBBi", 0, 18, 0, 12, 100))
host.deliver(43, host.pack("hbBBi", 0, 18, 3, 7, 500))
local data = lua_GetRaceData(2)
say(string.format("wave %d of %d, next wave's experience %d, so far %d", data.nCurWave, data.nMaxWave,
                  data.nExpectXp, data.nTotalXP))
host.set_ui{ name = "gameui" }
say("race map left: " .. host.send_event(2200, 12, 180001))
say("pet announcements (pet/kind): " .. pet_events())

host.stop()
host.release()
say("Realmworks and Itemwise released")

-- The activity side panel and a map tracker: entering a map of type 38
-- starts the panel's countdown, corrected by the network delay and run
-- frame by frame to its end; in the master-and-pupil map the tracker adds
-- the player's positive gains and shows its dialog until the instance's
-- closing message. (The login manager, the item logic and the game logic
-- are recording stand-ins.)

local function say(...) host.print(...) end

host.clear()
for _, key in ipairs{ "LoginMgr", "Itemwise", "Playcore" } do host.add_standin(key) end
host.set_state("stateGame")
host.set_server_time(1700000000)
host.set_answer("Playcore", "GetNetDelay", 300)
say(string.format("loading Realmworks: %d modules", host.load("Realmworks")))
host.start()

function OnUpdateBufActivities(...) say("  panel: " .. table.concat({ ... }, ", ")) end
say("map 380001 entered (type 38, the delay 300 ms):")
host.send_event(2200, 14, 380001)
host.frame(100)
host.frame(200000)
host.frame(100)
say("map 380001 left:")
host.send_event(2200, 12, 380001)

function OnShowShiTuTongLeGainDlg(shown) say("  gain dialog shown: " .. shown) end
say("map 290001 entered:")
host.send_event(2200, 14, 290001)
for _, gain in ipairs{ 100, 0, -5, 200 } do host.send_event(2600, 1144, gain) end
say("  gains 100, 0, -5 and 200 counted: " .. lua_GetShiTuTongLeCurGain())
-- The instance's closing message (reply 43, result 31448).
host.deliver(43, host.pack("hb", 31448, 0) .. string.rep("\0", 119))
host.send_event(2200, 12, 290001)

host.stop()
host.release()

-- The activity bundle's alarm clock: two default alarms installed at the
-- first role entry, one rung when its time passes, confirmed in the
-- dialog, and its next reminder left silent. (The login manager is a
-- recording stand-in.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

host.clear()
host.add_standin("LoginMgr")
host.set_actor{ attrs = { [103] = 50 } }

-- Default alarms (table 104): id, text, days, time, enabled, reminders,
-- minutes between them, level, second text.
local function alarm_row(id, text, days, time, text2)
  return host.pack("iz64z16z8bbbhz64", id, gbk(text), days, time, 1, 2, 5, 1, gbk(text2))
end
host.add_table{ type = 104, row_size = 161,
                rows = { alarm_row(1, "门派早课", "1", "10:30", "去掌门处报到"),
                         alarm_row(2, "夜市开张", "1,5", "21:00", "") } }
for _, t in ipairs{ { 1, 200 }, { 97, 108 }, { 72, 36 }, { 92, 10 } } do
  host.add_table{ type = t[1], row_size = t[2], rows = {} }
end

-- The dialog's side: a ring is shown and remembered for the player.
local shown
function OnAlarmEvent(kind, slot, seq, text, text2)
  if kind == 1 then
    shown = { slot = slot, seq = seq }
    say(string.format("  UI: OnAlarmEvent ring, slot %d: %s (%s)", slot, text, text2))
  else
    say(string.format("  UI: OnAlarmEvent switch %d", slot))
  end
end

say("loading Realmworks: " .. host.load("Realmworks") .. " modules")
host.start()
-- A Monday, a little before half past ten on the server's clock.
host.set_server_time(os.time{ year = 2026, month = 12, day = 28, hour = 10, min = 29, sec = 50 })
host.deliver(3, "")
local listed = lua_Mon4Act_Alarm(2, 1)
say("Monday's alarms: " .. listed.nSize)
for k = 0, listed.nSize - 1 do
  say(string.format("  %04d %s", listed["item" .. k .. "_nAlarmTime"], listed["item" .. k .. "_nAlarmText"]))
end

say("frames until 10:30:06")
host.frame(500, 32)
for _, call in ipairs(host.calls("Castmoor.MsgChannel", "AddNotice")) do say("  notice: " .. call.text) end

-- The player confirms the alarm and closes it: 10:35 passes silently.
say("confirmed: slot " .. shown.slot .. ", sequence " .. shown.seq)
lua_Mon4Act_Alarm(8, shown.slot, shown.seq)
lua_Mon4Act_Alarm(7)
shown = nil
host.set_server_time(os.time{ year = 2026, month = 12, day = 28, hour = 10, min = 34, sec = 50 })
host.frame(500, 32)
say("at 10:35: " .. (shown and "rang again" or "no ring, confirmed today"))
local saved = host.read_file("Config/Original/Alarm.dat")
say(string.format("Alarm.dat: %d bytes, version %d, %d alarms", #saved, host.unpack("i", saved, 9),
                  host.unpack("i", saved, 17)))

host.stop()
host.release()
say("Realmworks released")

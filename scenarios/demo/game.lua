-- The game logic: with a fixture role, the character enters the world,
-- changes a setting and a hot key, and answers an anti-bot question.
-- (The login manager is a recording stand-in here.)

local function say(...) host.print(...) end
local function u16(n) return host.pack("H", n) end

host.clear()
host.add_standin("LoginMgr")
host.add_standin("Chartwise.MapData")
host.set_answer("Chartwise.MapData", "GetMapName5", host.gbk("青石镇"))
host.set_answer("LoginMgr", "GetCurZoneFullName", host.gbk("华东一区;青龙"))
host.set_actor{ name = "Tester", attrs = { [103] = 45 } }
host.set_state("stateGame")
say("loading Playcore: " .. host.load("Playcore") .. " module")
host.start()
local funcs = host.calls("UI", "RegisterScriptFunc")
local callbacks = host.calls("UI", "RegisterCallback")
say(string.format("start: %d script functions and %d UI callbacks registered", #funcs, #callbacks))

-- The UI scripts answer the events the module fires.
function OnEnterWorld() say("  UI: OnEnterWorld()") end
function OnEnterMap(old, new) say(string.format("  UI: OnEnterMap(%d, %d)", old, new)) end
function OnAuthPicLeftChance(n) say("  UI: OnAuthPicLeftChance(" .. n .. ")") end
function OnOpenCheatingAuthDlg(open, seq, a, b, fresh)
  say(string.format("  UI: OnOpenCheatingAuthDlg(open=%d, seq=%d, %d, %d, %d)", open, seq, a, b, fresh))
end

-- World entry: map part 0, 5 at bytes 830 and 832 of the record.
host.clear()
local enter = host.pack("x830") .. u16(0) .. u16(5) .. host.pack("x" .. (111184 - 834))
host.deliver(3, enter, 1)
say("entered the world: map " .. host.calls("Castmoor.MapLoader", "LoadMap")[1].path ..
    ", current map id " .. lua_GetRolePos().mapId)
host.frame(16)

-- A map change into an instance map.
host.clear()
host.deliver(19, u16(1) .. u16(2) .. host.pack("ii", 640, 480) .. host.pack("x52"))
say("map change: loaded " .. host.calls("Castmoor.MapLoader", "LoadMap")[1].path)

-- A setting and a hot key.
host.clear()
say("own-name mode: current " .. lua_SysSetting_SelfNameMode(-1) .. ", default " .. lua_SysSetting_SelfNameMode(-2))
lua_SysSetting_SelfNameMode(2)
lua_SysSetting_SaveAll()
say("own-name mode set to " .. lua_SysSetting_SelfNameMode(-1) .. "; the player's file now reads:")
for line in (host.read_file("systemconfig.ini") or ""):gmatch("[^\n]+") do say("  " .. line) end
lua_SetChangingHotkeyIdx(0)
host.set_keys{ 17 }
host.send_event(501, 501, string.byte("C"))
local remind = host.calls("RemindSystem", "ShowRemind")[1]
say("Ctrl+C for hot key 1: refused with reminder " .. (remind and remind.id or "none"))
host.set_keys{ 18 }
host.send_event(501, 501, string.byte("Q"))
host.set_keys{}
lua_SetChangingHotkeyIdx(-1)
say("Alt+Q for hot key 1: now " .. lua_TranslateKeyValueToString(lua_LoadCustomHotkey()[0]))

-- The anti-bot question: a text question with three choices, 30 seconds.
host.clear()
local q = host.pack("ibl", 0, 1, 123456789) .. host.pack("BBBBHh", 7, 3, 4, 1, 30, 1)
q = q .. host.pack("z4100", host.gbk("哪一个是红色的？")) .. host.pack("hx2", 3)
for _, choice in ipairs{ "苹果", "天空", "草地" } do q = q .. host.pack("z4102", host.gbk(choice)) end
host.deliver(111, q .. host.pack("x" .. (28735 - #q)))
host.set_ui{ state = { [8] = 1 } }
local n, choices = lua_CheatingAuth_GetChoices()
say("question with " .. n .. " choices: " .. table.concat(choices, ", "))
host.frame(1000, 2)
host.set_control_rect("UI.auth", 0, 0, 200, 30)
host.custom_draw(76, "UI.auth")
say("time left drawn: " .. host.calls("Draw", "DrawText")[1].text)
lua_CheatingAuth_Answer(0, true)
local answer = host.calls("LoginMgr", "SendMsg")[1]
say("answered choice 0 as message " .. answer.msg .. ": " .. host.hex(answer.body))

-- The info line of the debug tooltip.
local _, tip = host.callback(31, 1002, host.pack("i", 1002) .. host.pack("x4120"))
say("info line: " .. (host.unpack("z256", tip, 28)):gsub("\n", " | "))

host.stop()
host.release()
say("Playcore released: " .. host.images().live .. " images left")

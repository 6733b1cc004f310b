-- The test plug-in through mistvale-host: loaded, started, made to fire a
-- UI event into a handler of this scenario, ticked, stopped and released.
-- Any failed check ends the run with an error.
local function check(condition, what)
  if not condition then error("check failed: " .. what, 2) end
end

check(host.load("TestPlugin") == 2, "two modules created, one refused")

local got = nil
function OnOpenGodBlessCastDlg(level, name) got = { level = level, name = name } end

host.start()
local missing = host.logs("MistvaleLog")
check(#missing == 1 and missing[1].text:match("^Assert File:tests/support/TestPlugin.cpp Line:%d+$"),
      "the missing module is reported")

local name = host.gbk("青云剑's 祝福")
lua_Test_FireGodBless(7, name)
check(got and got.level == 7 and got.name == name, "the handler got the level and the name")
local fired = host.ui_events(477)
check(#fired == 1 and fired[1].name == "OnOpenGodBlessCastDlg", "UI event 477 recorded")

host.frame(20, 3)
local ms, frames = lua_Test_Ticked()
check(ms == 60 and frames == 3, "ticked three frames of 20 ms")

host.clear()
host.stop()
check(#host.calls("UI", "UnregisterAll") == 1, "stop unregisters")
check(lua_Test_Ticked == nil, "script functions are gone after stop")
host.release()
check(#host.calls("ModuleMgr", "UnloadModule") == 2, "both modules unloaded")
host.print("lifecycle scenario passed: " .. name)

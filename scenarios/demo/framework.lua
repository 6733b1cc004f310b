-- The module framework through the real loader: the test plug-in's modules
-- are created by their factories, started, ticked, fed an event, made to
-- fire a UI script event into Lua, stopped and released.

local function show_calls(service, op, format)
  for _, call in ipairs(host.calls(service, op)) do host.print("  " .. format(call)) end
end

host.clear()
host.print("loading the test plug-in: " .. host.load("TestPlugin") .. " modules created (one factory refuses)")
show_calls("Host", "Factory", function(c) return c.factory .. (c.created == 1 and " -> module" or " -> null") end)

-- The UI script that the plug-in's UI event 477 stands for.
function OnOpenGodBlessCastDlg(level, name)
  host.print(string.format("  UI handler OnOpenGodBlessCastDlg(level=%d, name=%s)", level, name))
end

host.print("start (2, 1):")
host.start()
show_calls("ModuleMgr", "FindModule", function(c)
  return "looked up " .. c.key .. (c.found == 1 and ": found" or ": missing")
end)
show_calls("LogCenter", "Print", function(c) return "[" .. c.channel .. "] " .. c.text end)

host.print("a script asks the plug-in to open the bless-cast dialog:")
lua_Test_FireGodBless(3, host.gbk("青云剑's 祝福"))
for _, e in ipairs(host.ui_events(477)) do host.print("  fired UI event " .. e.id .. " " .. e.name .. "(" .. e.text .. ")") end

host.frame(16, 5)
local ms, frames = lua_Test_Ticked()
host.print(string.format("five frames of 16 ms: the ticking module counted %d ms in %d updates", ms, frames))

host.print("stop (2, 4) and release:")
host.clear()
host.stop()
host.release()
show_calls("UI", "UnregisterAll", function(c) return "UnregisterAll(module " .. c.module .. ")" end)
show_calls("ModuleMgr", "UnloadModule", function(c) return "UnloadModule(" .. c.name .. ", " .. c.id .. ")" end)

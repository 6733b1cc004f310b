-- The demo: one part per subsystem, played in order in one stand-in host.
-- Each part loads what it shows and releases it at its end.
local parts = { "framework", "login", "account", "roles", "game", "items", "item_satellites", "maps", "equipment",
                "costumes", "contracts", "hub", "events", "milkyway", "estimation", "xos", "family", "activities",
                "vip", "panel", "race" }

for _, name in ipairs(parts) do
  local path = SCENARIO_DIR .. "/demo/" .. name .. ".lua"
  local file = io.open(path, "r")
  if file then
    file:close()
    host.print("")
    host.print("=== " .. name .. " ===")
    dofile(path)
  end
end
host.print("")
host.print("demo finished")

-- The character screen: the role list arrives with the login result, the
-- player looks at the roles, creates one (the server checks its name
-- first), and enters the world with it.

local function show(format, ...) host.print(string.format(format, ...)) end
local function hex(bytes) return host.hex(bytes):gsub("(..)", "%1 "):gsub(" $", "") end

-- The server list and the tables the screen reads.
host.write_file("ui/serverlist.lua", host.gbk([[
ServerList = {
  { group = "电信", name = "青云一线", id = 1, addr = { "10.0.0.1:7001" } },
  { group = "电信", name = "青云二线", id = 2, addr = { "10.0.0.2:7002" } },
}
]]))
local function look(prof, body, number)
  return host.pack("x32 b b x4 B x8 B z16", prof, body, 0, 1, number)
end
host.add_table{ file = "ResBin\\Wrp\\mv5_rolelook.bin", row_size = 64,
                rows = { look(0, 1, "101"), look(0, 2, "201") } }
-- Profession records by level {level, four attributes, HP, MP}, 52 bytes each.
local function levels(...)
  local entries = {}
  for _, e in ipairs({ ... }) do entries[#entries + 1] = host.pack("H h h h h i i x34", unpack(e)) end
  return "\0" .. table.concat(entries)
end
host.add_table{ file = "ResBin\\Wrp\\mv5_profession.bin", row_size = 1 + 150 * 52,
                rows = { levels({ 35, 80, 40, 30, 60, 3500, 900 }),
                         levels({ 28, 30, 50, 90, 40, 2100, 2600 }, { 1, 8, 9, 12, 7, 300, 260 }), levels() } }
host.add_table{ file = "ResBin\\Wrp\\mv5_maplocation.bin", row_size = 34,
                rows = { host.pack("H z32", 1, host.gbk("长安城")), host.pack("H z32", 2, host.gbk("洛阳城")) } }

-- One role entry of the login result (6146 bytes).
local function role(name, id, zone, level, prof, body, last_login, fight, map)
  return host.pack("z32 I I i b b h b b x1 i i x6061 h x2 i i x10 H B B",
                   host.gbk(name), id, 0, 0, zone, zone, level, prof, body, 0, 0, 0, last_login, fight, map, 0, 0)
end
local roles = { role("林逸", 101, 1, 35, 1, 1, 1700000000, 5230, 10001),
                role("苏婉", 102, 1, 28, 2, 2, 1690000000, 3110, 10002) }
local block = host.pack("h", #roles) .. table.concat(roles) .. string.rep("\0", (12 - #roles) * 6146) ..
              host.pack("B I s4 x24 s4 I", 0, 0, "\0\0\0\0", "\10\1\2\3", 1700000500)

host.clear()
show("loading Logonry: %d modules", host.load("Logonry"))
host.start()
host.send_event(2700, 2701, 31)

-- The login result with the role list (code 0).
host.deliver(1, host.pack("h", 0) .. block)
if lua_ActorLogin_GetRoleCount() == 0 then
  -- Without the account login, the list is handed over as it would do.
  host.send_record(2200, 3, block)
  host.send_event(2200, 4, 2)
end
show("account accepted: state %s", host.state())

local function list_roles()
  for i = 0, lua_ActorLogin_GetRoleCount() - 1 do
    local t = lua_ActorLogin_GetRoleInfo(i)
    show("  %d. %s  level %d  %s  %s  HP %d  fighting capability %d  at %s", i, t.name, t.level or 0, t.profname,
         t.zone, t.hp or 0, t.fightcap, t.location)
  end
end
show("roles (%d), the current one is %d:", lua_ActorLogin_GetRoleCount(), lua_ActorLogin_GetCurRoleIndex())
list_roles()

-- The first role's preview: the model is made by the host's factory.
host.set_control_rect("RoleList.Preview", 120, 80, 200, 360)
host.element_set("RoleList.Preview", 0, { mode = 0, prof = 1, body = 1, anim = 1 })
host.draw_element("RoleList.Preview", 0, 0)
for _, c in ipairs(host.calls("RoleModel")) do
  if c.op == "SetPosition" then show("preview model placed at (%d, %d)", c.x, c.y) end
  if c.op == "Draw" then show("preview drawn: action %d, frame %d", c.action, c.frame) end
end

-- A new role: its name is checked first, and the create request follows
-- once the server accepts it.
host.clear()
lua_ActorLogin_SetCreateZone(1)
assert(lua_ActorLogin_SetCreateInfo{ name = host.gbk("新月"), prof = 2, body = 1, third = 1, look = 1 })
lua_ActorLogin_SetAutoCreate(true)
lua_ActorLogin_CheckName(host.gbk("新月"))
host.deliver(38, host.pack("h", 0))
for _, c in ipairs(host.calls("NetEngine", "SendRaw")) do
  show("request %d: %s", c.msg, hex(c.body))
end
host.deliver(5, host.pack("h", 0) .. role("新月", 103, 1, 1, 2, 1, 1700000600, 0, 10001))
show("created; roles now (%d):", lua_ActorLogin_GetRoleCount())
list_roles()
assert(lua_ActorLogin_GetRoleCount() == #roles + 1)

-- Enter the world with the new role: message 3 carries its id, the
-- enter value, the internet-café level and the quality code.
host.clear()
local new_index = lua_ActorLogin_GetCurRoleIndex()
lua_ActorLogin_EnterRole(new_index)
local entered = host.calls("NetEngine", "SendRaw")
assert(#entered == 1 and entered[1].msg == 3)
show("enter request (message 3): %s", hex(entered[1].body))
host.deliver(3, host.pack("h x832 i i", 0, 7, 8))
show("role entered: state %s", host.state())

host.stop()
host.release()
show("released")

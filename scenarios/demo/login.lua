-- The login deliverable: the server list comes from a UI script, a zone is
-- chosen and joined through the server's address reply, the role enters
-- the world behind the loading page, and every request goes out through
-- the login manager's message path.

local function show(format, ...) host.print(string.format(format, ...)) end

-- What the server list script defines (the scrambled names are the
-- module's own: its script file is ui\serverlist.lua, its table ServerList).
host.write_file("ui/serverlist.lua", host.gbk([[
ServerList = {
  { group = "电信;华东", name = "青云一线", id = 1, addr = { "localhost:7001|127.0.0.1|10.0.0.9" } },
  { group = "电信;华东", name = "青云二线", id = 2, addr = { "127.0.0.1:7002" } },
  { group = "网通", name = "北原一线", id = 1, addr = { "10.1.0.1:7003" } },
}
]]))

host.clear()
show("loading Logonry: %d modules", host.load("Logonry"))
host.start()
local missing = {}
for _, c in ipairs(host.calls("ModuleMgr", "FindModule")) do
  if c.found == 0 then missing[#missing + 1] = c.key end
end
show("started; host modules missing: %s", #missing == 0 and "none" or table.concat(missing, ", "))
show("zone ids from the server list: %s", table.concat({ lua_LoginMgr_GetZoneIds() }, ", "))

-- The account is accepted, the connection id arrives, the role list too.
host.send_event(2700, 2701, 31)
host.send_event(2200, 4, 2)
show("account accepted: state %s", host.state())

-- The player jumps to zone line 2 of the group.
lua_LoginMgr_JumpZone(2)
host.deliver(107, host.pack("i B B H", 0, 1, 2, 0))
show("jump-zone reply kind 1: line 2 chosen, the role leaves the world (message 4)")

-- The zone server's address reply: the domain resolves to text 2.
local reply = host.pack("h s72 B B B B H B z48 z48 z48", 0, string.rep("\7", 72), 0, 0, 0, 0, 7002, 1,
                        "localhost", "10.0.0.9", "127.0.0.1")
host.deliver(102, reply)
for _, c in ipairs(host.calls("ConnModule", "ConnectZone")) do show("connect to the zone server at %s", c.addr) end

-- The role enters: the loading page runs through its phases.
host.set_actor{ hp = 4321 }
host.send_event(2200, 4, 3)
show("role entered: state %s", host.state())
host.send_event(2200, 8, 1, 2)
host.send_event(2200, 9, 1, 2)
host.send_event(2200, 8, 2, 1)
host.send_event(2200, 9, 2, 1)
host.send_event(2200, 8, 3, 1)
host.send_event(2200, 9, 3, 1)
host.send_event(2200, 8, 4, 1)
host.frame(16)
local clips = {}
for _, c in ipairs(host.calls("Draw", "PushClip")) do clips[#clips + 1] = c.w end
show("loading bar widths as the phases complete: %s", table.concat(clips, " "))

show("requests sent:")
for _, c in ipairs(host.calls("NetEngine")) do
  if c.op:sub(1, 4) == "Send" then
    show("  %-8s msg %-4d conn %-3d time %d.%06d body %s", c.op, c.msg, c.conn, c.sec, c.usec, host.hex(c.body))
  end
end

host.stop()
host.release()
show("released")

-- The login screen: the player logs in with an account, the café level
-- is asked from our gateway on loopback over its framed, enciphered
-- protocol and goes with the login request, the server accepts the account
-- and sends the role list, and the role selection shows the roles with
-- when and where the account logged in before.

local function show(format, ...) host.print(string.format(format, ...)) end

-- The server list, and where addresses are (one range: 10.1.0.0/16).
host.write_file("ui/serverlist.lua", host.gbk([[
ServerList = {
  { group = "电信;华东", name = "青云一线", id = 1, addr = { "127.0.0.1:7001" } },
}
]]))
host.write_file("ResBin/ipzone.dat",
                host.pack("i I I z7 z13", 1, 0x0A010000, 0x0A01FFFF, host.gbk("浙江"), host.gbk("杭州")))

local port = assert(host.start_gateway{ level = 2, values = { 11, 22, 33 } }, "no gateway")
show("internet-cafe level gateway listening on 127.0.0.1:%d", port)

host.clear()
show("loading Logonry: %d modules", host.load("Logonry"))
host.start()

-- The player types an account and a password and presses the button.
host.add_control("LoginUI.Password")
host.set_control_var("LoginUI.Password", 400, 0, 0, "hunter2")
lua_AccountLogin_LoginAccount("10086", "LoginUI.Password")
local _, password = host.control_var("LoginUI.Password", 400)
show("password field after the button: %d zero bytes", #password)
for _, c in ipairs(host.calls("ConnModule", "SetConnectText")) do show("connect: %s", c.text) end

-- The network layer reports the connection: the request goes out.
host.send_event(2700, 2701, 31)
for _, r in ipairs(host.gateway_requests()) do
  show("gateway asked: operation %d, account %d, address %s", r.op, r.id, r.addr)
end
for _, c in ipairs(host.calls("ConnModule", "Login")) do
  local account = host.unpack("i", c.account)
  show("login request: account %d, cafe level %d, ticket %d bytes, answer within %d ms", account, c.level,
       #c.ticket, c.timeout)
end

-- The server accepts the account with two roles. A role entry is 6146
-- bytes; the block ends with the previous and the current login.
local function role(name, level, prof, body, last, map)
  local head = host.pack("z32 I I i b b h b b x1 i i", host.gbk(name), level * 7, 0, 0, 1, 80, level, prof, body, 0, 0)
  return head .. string.rep("\0", 6120 - #head) .. host.pack("h x2 i i x10 H B B", 0, last, level * 100, map, 0, 0)
end
local now = 1700000000
local block = host.pack("h", 2) .. role("青云剑客", 35, 1, 1, now - 86400, 10001)
              .. role("紫霞仙子", 52, 3, 2, now - 3600, 10002) .. string.rep("\0", 10 * 6146)
              .. host.pack("B I B B B B x24 B B B B I", 0, now - 86400 * 2, 10, 1, 2, 3, 10, 2, 0, 1, now)
host.deliver(1, host.pack("h", 0) .. block)
show("account accepted: state %s", host.state())
assert(host.state() == "selectrole", "not in the role selection")

local list = host.role_list()
assert(#list.roles == 2 and list.current == 1 and list.netbar == 2, "role list not taken over")
show("roles (the one that logged in last is current):")
for i, r in ipairs(list.roles) do
  show("  %s %s, level %d %s, map %d", i - 1 == list.current and "*" or " ", r.name, r.level, r.prof_name, r.map)
end
show("login place changed: %s; cafe level: %d", tostring(list.changed), list.netbar)
show("last-login text:")
for line in list.extra:gmatch("[^\n]+") do show("  %s", line) end

host.stop()
host.release()
host.stop_gateway()
show("released")

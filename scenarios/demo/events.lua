-- Four of the hub's events from the player's side: a donation that passes
-- the balance check and goes through the safe lock, with the total the
-- server sends back; the pulse training's pages and the battle power they
-- give; the vigour shop's goods and a buy; the brick dig dug by its
-- auto-dig, one dig per answer. (The login manager and the item logic are
-- recording stand-ins.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end

local function sent(msg, bytes, head)
  local bodies = {}
  for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
    if call.msg == msg and (head == nil or call.body:sub(1, #head) == head) then bodies[#bodies + 1] = "[" .. host.hex(call.body:sub(1, bytes)) .. "]" end
  end
  return table.concat(bodies, " ")
end

host.clear()
for _, key in ipairs{ "LoginMgr", "Itemwise" } do host.add_standin(key) end
host.set_state("stateGame")
host.set_answer("Itemwise", "GetMoney4", 400)
host.set_answer("Itemwise", "GetIdName", gbk("力量"))
host.set_answer("Itemwise", "GetColoredItemName", gbk("宝石"))
host.set_answer("Itemwise", "GetItemLinkName", gbk("[宝石]"))
host.set_answer("LoginMgr", "GetCurZoneId", 7)
host.set_actor{ gid = 2 * 2^56, zone = 7, attrs = { [149] = 250 } }
host.set_server_time(os.time{ year = 2026, month = 3, day = 4, hour = 12, min = 0, sec = 0 })

-- The pulse training's points (121), pages (122) and costs (92); the vigour
-- shop's goods (86), activities (128) and their entry NPC (1).
host.add_table{ type = 121, row_size = 47, format = "bz32bx1iii",
                rows = { { 1, gbk("天池"), 5, 10, 20, 30 }, { 3, gbk("涌泉"), 5, 100, 200, 300 } } }
host.add_table{ type = 122, row_size = 8, format = "bbx1HHB", rows = { { 1, 9, 77, 40, 3 }, { 2, 9, 78, 41, 200 } } }
host.add_table{ type = 92, row_size = 42, format = "Hiiiiiiiiii",
                rows = { { 40, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 } } }
host.add_table{ type = 86, row_size = 60, format = "ix32ix16i", rows = { { 5001, 7001, 100 }, { 5002, 7002, 1 } } }
host.add_table{ type = 128, row_size = 553, format = "BBz32bhiz512", rows = { { 3, 1, gbk("跑商"), 5, 10, 900, "" } } }
host.add_table{ type = 1, row_size = 130, format = "ix62z64", rows = { { 900, gbk("商会") } } }

say(string.format("loading Realmworks: %d modules", host.load("Realmworks")))
host.start()

-- The donation: 500 is more than the 400 the player holds; 100 goes to the
-- safe lock, which sends it.
function OnUpdateDonateMoneyDlg(...) say("  the donation dialog shows: " .. table.concat({ ... }, ", ")) end
say("donation:")
lua_DonateMoney(500)
for _, call in ipairs(host.calls("RemindSystem", "ShowText")) do say("  500 refused: " .. call.text) end
host.clear()
lua_DonateMoney(100)
for _, call in ipairs(host.calls("SafeLock", "SendGuarded")) do
  say(string.format("  100 through the safe lock: kind %d, message %d [%s]", call.kind, call.msg,
                    host.hex(call.body:sub(1, 6))))
end
host.deliver(112, host.pack("bhBi", 30, 0, 1, 1500))

-- The pulse training: two pages come back with the query (group 58, the
-- result at 10251); their stars and hole values make the battle power.
say("pulse training:")
local function page(n, left, entries, hole)
  local record = host.pack("BBB", n, left, #entries)
  for _, e in ipairs(entries) do record = record .. host.pack("BBBB", e[1], e[2], e[3], e[4]) end
  record = record .. string.rep("\0", 35 - #record)
  return record .. host.pack("BH", 1, hole)
end
local data = host.pack("B", 2) .. page(1, 8, { { 1, 3, 1, 0 } }, 250) .. page(2, 10, { { 3, 0, 2, 5 } }, 99)
local reply = host.pack("BB", 58, 1) .. data
host.deliver(15, reply .. string.rep("\0", 10253 - #reply))
local name, value = lua_GetAccAttr(0)
say(string.format("  %d pages, attribute %s %d, battle power %d", lua_GetPulseTrainActPageNum(), name, value,
                  host.call("Realmworks.Realmworks", "GetPulseTrainBattlePower")))

-- The vigour shop: the goods on offer, then one bought.
say("vigour shop:")
function UpdateVigourList(...) say("  the list is told: " .. table.concat({ ... }, ", ")) end
local goods = host.pack("bhBB", 29, 0, 1, 2) .. host.pack("BBBB", 3, 4, 9, 1)
goods = goods .. string.rep("\0", 49 - #goods) .. host.pack("B", 2) .. host.pack("iB", 5001, 9) .. host.pack("iB", 5002, 3)
goods = goods .. string.rep("\0", 98 - #goods) .. host.pack("H", 40)
host.deliver(112, goods .. string.rep("\0", 120 - #goods))
say(string.format("  first goods: item %d, daily left %d", lua_GetVigourItemInfo(0).itemID, lua_GetVigourItemInfo(0).dalyLeft))
host.clear()
lua_BuyItem(0)
say("  bought one: " .. sent(112, 11))

-- The brick dig: the dialog asks for its state, the auto-dig digs the next
-- cell after each answer until the last brick.
say("brick dig:")
lua_OnShowBrickDigDlg(1)
host.deliver(112, host.pack("bhHBliBiBBiBiB", 4, 0, 136, 1, 0, 50, 1, 3, 0, 2, 0, 3, 0, 0))
lua_DoBrickOp(1)
host.clear()
lua_DoBrickOp(0)
local dug, mask, dig = {}, 0, host.pack("bBx1B", 2, 136, 2)
for _, cell in ipairs{ 0, 4, 8, 12, 13, 14, 15 } do
  mask = mask + 2 ^ cell
  dug[#dug + 1] = sent(112, 6, dig)
  host.clear()
  host.deliver(112, host.pack("bhHBBili", 4, 0, 136, 2, 1, 3, mask, 60))
end
say("  digs sent: " .. table.concat(dug, " "))
say("  after the last brick: " .. (sent(112, 6, dig) == "" and "no more digs" or sent(112, 6, dig)))
lua_OnShowBrickDigDlg(0)

host.stop()
host.release()

-- The VIP services: the status and a renewal with its request bytes, a
-- run list that reads the playing character's run file, the second
-- character's file kept apart, the shop and a welfare claim. (The login
-- manager and the item logic are recording stand-ins.)

local function say(...) host.print(...) end
local function gbk(s) return host.gbk(s) end
local function last_request(msg)
  local body
  for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
    if call.msg == msg then body = call.body end
  end
  return body and host.hex(body) or "none"
end

host.clear()
host.add_standin("LoginMgr")
host.add_standin("Itemwise")
host.set_answer("Itemwise", "GetMoney2", 5000)
host.set_actor{ attrs = { [103] = 50 } }
local thresholds = {}
for i = 1, 150 do thresholds[i] = 100 * i end
host.add_table{ type = 73, row_size = 608,
                rows = { host.pack("ix4" .. string.rep("i", 150), 3128, unpack(thresholds)),
                         host.pack("ix4iii", 3129, 1, 2, 3) } }
host.add_table{ type = 98, row_size = 38,
                rows = { host.pack("hz32x1hB", 11, "Patrol", 10, 1), host.pack("hz32x1hB", 12, "Harvest", 40, 0) } }
host.add_table{ type = 99, row_size = 96,
                rows = { host.pack("bz32iiiiiihz32Bi", 6, "Coin", 10, 20, 30, 40, 50, 60, 24, "", 0, 0) } }

say("loading Realmworks: " .. host.load("Realmworks") .. " modules")
host.start()
local now = os.time{ year = 2026, month = 12, day = 28, hour = 10, min = 0, sec = 0 }
host.set_server_time(now)

host.send_event(2600, 1160, 150)
host.send_event(2600, 1161, now + 10 * 86400)
local vip = lua_GetVipLevelData()
say(string.format("VIP level %d, vitality %d, %d pay days, ends %s", vip.nVipLevel, vip.nVitality, vip.szPayDay,
                  vip.szFormatEndTime))
lua_OpenVip(30)
say("renewal of 30 days: 162 " .. last_request(162):sub(1, 6))

-- The first character's run file: Harvest in slot 1, to repeat.
host.write_file("Config/Account/#12Substitute.dat",
                host.pack("z18ibbibbibb", "Mv5SubstituteInfo", 11, 0, 0, 12, 0, 1, 0, 0, 0))
host.deliver(162, host.pack("hbbbhib", 0, 1, 4, 1, 11, now + 7200, 0))
host.frame(1000)
say("run list read; restored: 162 " .. last_request(162):sub(1, 10))
host.set_actor{ gid = 7 * 4294967296 + 3 }
host.deliver(162, host.pack("hbbb", 0, 1, 4, 0))
lua_SetStuntName(0, "Patrol")
host.stop()
say("first character's file:  " .. host.hex(host.read_file("Config/Account/#12Substitute.dat")):sub(37))
say("second character's file: " .. host.hex(host.read_file("Config/Account/#37Substitute.dat")):sub(37))
host.start()

host.deliver(162, host.pack("hbbiiBiB", 0, 3, 4, 500, 0, 1, 2050001, 0))
lua_BuyVipShopItem(0)
say("shop purchase: 162 " .. last_request(162):sub(1, 20))
lua_GetWelfare(0)
say("welfare claim: 162 " .. last_request(162):sub(1, 6))
host.stop()
host.release()
say("Realmworks released")

-- The item logic: with fixture item tables, Itemwise starts beside the login
-- manager's stand-in, and another deliverable's questions about a few items
-- are answered: their type, coloured name and tooltip.

local function say(...) host.print(...) end

host.clear()
host.add_standin("LoginMgr")
host.add_table{ file = host.item_table_file("general"), row_size = 706, rows = {
  host.item_record("general", { id = 2010055, class = 55, quality = 3, icon = 66, name = host.gbk("龙纹礼包"),
                                bind_type = 1, sub_type = 12, uses = -1, min_level = 30, description = host.gbk("打开可得一件宝物"),
                                no_restriction = 1 }),
  host.item_record("general", { id = 2010052, class = 52, quality = 2, timed = 1, name = host.gbk("密信") }),
  host.item_record("general", { id = 2010001, class = 51, quality = 1, name = host.gbk("回春丹") }),
} }
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = {
  host.item_record("equipment", { id = 2110001, quality = 4, name = host.gbk("青锋剑"), part = 2, max_durability = -1 }),
} }
host.set_actor{ attrs = { [103] = 35 } }

say("loading Itemwise: " .. host.load("Itemwise") .. " modules")
host.start()
local funcs = host.calls("UI", "RegisterScriptFunc")
local callbacks = host.calls("UI", "RegisterCallback")
say(string.format("start: %d script functions and %d UI callbacks registered, bag of %d cells",
                  #funcs, #callbacks, host.container(1).size))

for _, id in ipairs({ 2010055, 2010052, 2110001, 2010001 }) do
  local item = host.describe_item(id)
  say(string.format("item %d: type %d, coloured name %s", id, item.type, item.colored))
  if item.tip ~= "" then
    for line in item.tip:gmatch("([^\n]*)\n") do say("  | " .. line) end
  end
end

-- A time-limited letter in the bag counts down and runs out.
host.put_item{ container = 1, index = 0, id = 2010052, time_kind = 2, seconds = 2 }
host.frame(16)
host.frame(1000, 3)
local expired = 0
for _, call in ipairs(host.calls("ModuleMgr", "SendEvent")) do
  if call.class == 3300 and call.id == 3 then expired = expired + 1 end
end
say(string.format("the letter ran out: %d expiry event, %d seconds left", expired,
                  host.unpack("i", host.item(1, 0).data, 22)))

-- The player enters the world with a bag: the server's role data fills
-- it. Then one stack is split onto another cell (a drop with an amount)
-- and the sword dragged onto its worn cell; each becomes a request of
-- message 8, and the bag changes only when the server's reply comes.
local function record(t) return host.item_record("item_data", t) end
host.set_role_data{ bag = host.bag_section{ capacity = 36, extra = 2, items = {
  record{ cell = 0, id = 2010001, count = 12, uid = 501 },
  record{ cell = 1, id = 2110001, count = 1, uid = 502, data_kind = 1 },
} } }
host.set_state("game")
host.clear()
host.deliver(3, "")
say(string.format("world entry: bag of %d cells, cell 0 holds %d of item %d, cell 1 item %d",
                  host.container(1).size, host.item(1, 0).count, host.item(1, 0).id, host.item(1, 1).id))

-- The bytes each request writes (the buffer keeps what lies beyond them).
local written = { [7] = { "move", 11 }, [3] = { "equip", 6 } }
host.clear()
host.callback(34, 0, host.pack("iiiiiii", 5, 1, 0, 1, 7, 0, 0))
local cell = host.pack("iiii", 1, 1, 0, 0)
host.callback(18, 0, cell)
host.callback(19, 0, cell)
host.callback(16, 0, host.pack("iiiiiiiiiiiii", 1, 1, 0, 0, 3, 2, 0, 0, -1, 0, 0, 0, 0))
for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
  local op = call.msg == 8 and written[call.body:byte(1)]
  if op then say(string.format("message 8, %s: %s", op[1], host.hex(call.body:sub(1, op[2])))) end
end

-- The server's reply moves 5 of the 12 into cell 7.
host.deliver(8, host.container_reply{ blocks = { { kind = 1, section = host.bag_section{ items = {
  record{ cell = 0, id = 2010001, count = 7, uid = 501 },
  record{ cell = 7, id = 2010001, count = 5, uid = 503 },
} } } } })
say(string.format("after the reply: cell 0 holds %d, cell 7 holds %d", host.item(1, 0).count, host.item(1, 7).count))

host.stop()
local counts = host.item_counts()
host.release()
say(string.format("Itemwise released: %d items, %d icons, %d images left", counts.live, counts.icons,
                  host.images().live))

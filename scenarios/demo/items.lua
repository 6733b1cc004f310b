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
  host.item_record("general", { id = 2010300, class = 58, sub_type = 300, name = host.gbk("磨刀石") }),
} }
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = {
  host.item_record("equipment", { id = 2110001, quality = 4, name = host.gbk("青锋剑") }),
  host.item_record("equipment", { id = 2110002, quality = 2, sub_type = 81, max_durability = -1, flag1919 = 1,
                                  name = host.gbk("铁剑") }),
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

-- A potion used from the bag, a stone applied to a sword, the sword locked:
-- every request printed with its bytes.
local function requests(from)
  local lines = {}
  for _, call in ipairs(host.calls("LoginMgr", "SendMsg")) do
    if call.seq > from and call.msg == 8 then lines[#lines + 1] = "message 8: " .. host.hex(call.body:sub(1, 13)) end
  end
  for _, call in ipairs(host.calls("SafeLock", "SendGuarded")) do
    if call.seq > from then
      lines[#lines + 1] = string.format("message %d behind the safe lock (kind %d): %s", call.msg, call.kind,
                                        host.hex(call.body:sub(1, 5)))
    end
  end
  return lines
end
local function last_seq()
  local calls = host.calls()
  return #calls > 0 and calls[#calls].seq or 0
end
local function cell(container, index) return host.pack("iiii", container, index, 0, 0) end

host.put_item{ container = 1, index = 1, id = 2010001, count = 5 }
host.put_item{ container = 1, index = 2, id = 2010300 }
host.put_item{ container = 1, index = 3, id = 2110002 }
-- Stones go on swords of sub-type 81.
host.add_table{ type = 105, row_size = 1227, rows = {
  host.pack("BhiBhiiz24x1185", 0, 300, 0, 0, 81, 0, 0, "Stone"),
} }
local seq = last_seq()
host.callback(15, 1, cell(1, 1))
for _, line in ipairs(requests(seq)) do say("the potion: " .. line) end
seq = last_seq()
host.callback(15, 1, cell(1, 2))
host.callback(13, 1, cell(1, 3))
for _, line in ipairs(requests(seq)) do say("the stone on the sword: " .. line) end
seq = last_seq()
ItemLua_ToggleLockMode()
host.callback(13, 1, cell(1, 3))
local ask = host.calls("RemindSystem", "ShowRemindFmt")
ask = ask[#ask]
say(string.format("locking the sword asks first (reminder %d)", ask.id))
host.send_event(3900, 2, ask.id, 1, ask.context1, ask.context2)
for _, line in ipairs(requests(seq)) do say("the lock: " .. line) end

host.stop()
local counts = host.item_counts()
host.release()
say(string.format("Itemwise released: %d items, %d icons, %d images left", counts.live, counts.icons,
                  host.images().live))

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
  -- Items of the tooltips below: a consumable, an item skill and a mount.
  host.item_record("general", { id = 2010201, class = 58, sub_type = 99, quality = 2, name = host.gbk("金创药"),
                                bind_type = 1, description = host.gbk("恢复生命"), min_level = 10,
                                no_restriction = 1, price = 30, currency = 1, timed = 4 }),
  host.item_record("general", { id = 2010080, class = 51, use_skill = 31100203, key_hidden = 1,
                                name = host.gbk("火焰符") }),
  host.item_record("general", { id = 2010054, class = 54, quality = 3, key_hidden = 1, name = host.gbk("白马") }),
} }
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = {
  host.item_record("equipment", { id = 2110001, quality = 4, name = host.gbk("青锋剑"), sub_type = 82, part = 2,
                                  min_level = 30, max_durability = 5000, repairable = 1, dismantlable = 1,
                                  restriction2 = 1, bind_kind = 2, saleable = 1, sockets = 2,
                                  ["@802:h"] = 10, ["@804:h"] = 20 }),
  host.item_record("equipment", { id = 2110002, quality = 2, sub_type = 81, max_durability = -1, flag1919 = 1,
                                  name = host.gbk("铁剑") }),
} }
-- The other view types of the tooltips below: a skill book, a pet with its
-- growth record, a card and a battle mount; the refine bonus of equipment.
host.add_table{ type = 25, row_size = 8, rows = { host.item_record("general", { id = 1, ["@4:h"] = 3, size = 8 }) } }
host.add_table{ file = host.item_table_file("skill"), row_size = 951, rows = {
  host.item_record("skill", { id = 31100203, name = host.gbk("烈焰斩"), kind = 27, max_level = 5, first_cost = 30,
                              cast_time = 15, skill_type = 1, description = host.gbk("火焰斩击") }),
} }
host.add_table{ file = host.item_table_file("pet"), row_size = 637, rows = {
  host.item_record("pet", { id = 2410001, name = host.gbk("小狐"), level_need = 30, value_a = 100, value_b = 60,
                            level = 12, description = host.gbk("灵狐") }),
} }
host.add_table{ type = 8, row_size = 607, rows = {
  host.item_record("pet", { id = 2410001, ["@17:b"] = 5, ["@591:i"] = 0, size = 607 }),
} }
host.add_table{ file = host.item_table_file("card"), row_size = 625, rows = {
  host.item_record("card", { id = 2320001, name = host.gbk("火灵卡"), quality = 2, ["@592:b"] = 72,
                             ["@594:h"] = 1234, ["@596:b"] = -1, ["@598:b"] = -1,
                             ["@604"] = string.char(0, 3, 5) .. string.rep(string.char(255), 16), price = 80 }),
} }
host.add_table{ type = 129, row_size = 651, rows = {
  host.item_record("battle_mount", { id = 2610001, name = host.gbk("赤兔"), quality = 3 }),
} }
host.set_actor{ attrs = { [103] = 35 } }

say("loading Itemwise: " .. host.load("Itemwise") .. " modules")
host.add_container(95, 0, 4)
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

-- The tooltips of one item of each view type, placed in the bag with their
-- data; a reference cell shows its item's.
local function data(fields)
  local bytes = string.rep(string.char(0), 299)
  for _, f in ipairs(fields) do
    local at, format, value = f[1], f[2], f[3]
    local packed = host.pack(format, value)
    bytes = bytes:sub(1, at) .. packed .. bytes:sub(at + #packed + 1)
  end
  return bytes
end
host.set_answer("TradeNPCSystem", "GetItemPrice", 0)
host.set_answer("Petrune2.PetruneLogic", "ComputeGrowth.0", 15)
local bag = {
  { "a consumable", 2010201, data{ { 21, "B", 4 }, { 22, "i", 3601 } } },
  { "an item skill", 2010080 },
  { "a mount", 2010054 },
  { "a skill book", 31100203 },
  { "equipment, refined once, one socket filled", 2110001,
    data{ { 9, "B", 1 }, { 15, "B", 1 }, { 16, "i", 3000 }, { 20, "i", 5000 }, { 25, "b", 1 },
          { 27, "I", 0x000C0010 }, { 31, "I", 0x00160011 }, { 96, "b", 2 }, { 97, "b", 1 },
          { 98, "B", 1 }, { 99, "I", 0x04D20047 } } },
  { "a pet", 2410001, data{ { 0, "l", 9 }, { 38, "h", 39 }, { 50, "B", 2 } } },
  { "a card", 2320001 },
  { "a battle mount", 2610001, data{ { 0, "l", 3 }, { 31, "h", 12 } } },
}
for i, entry in ipairs(bag) do
  host.put_item{ container = 1, index = 10 + i, id = entry[2], data = entry[3] }
end
host.put_ref_item(1, 15, 95, 0)
for i, entry in ipairs(bag) do
  say(string.format("tooltip of %s (item %d, type %d):", entry[1], entry[2], host.item(1, 10 + i).kind))
  for line in (host.item_tip(1, 10 + i) .. "\n"):gmatch("([^\n]*)\n") do say("  | " .. line) end
end
local ref = host.item_tip(95, 0)
say(string.format("a reference cell to the equipment shows its tooltip: %s; the equipment is referenced %d time(s)",
                  tostring(ref == host.item_tip(1, 15)), host.item(1, 15).refs))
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

-- The bag's cells as the UI draws them: a stack with its count, a closed
-- cell below 60 (nothing) and one at 60 (the closed-cell image).
host.put_item{ container = 1, index = 1, id = 2010001, count = 12 }
for _, index in ipairs({ 1, 30, 60 }) do
  host.clear()
  host.draw_cell(1, index, 100, 200, 32, 32)
  local drawn = {}
  for _, call in ipairs(host.calls("Image", "Draw")) do
    drawn[#drawn + 1] = call.source:match("([%w_]+)%.gsa$") .. "@" .. call.a1 .. "," .. call.a2
  end
  for _, call in ipairs(host.calls("ItemIcon", "Draw")) do drawn[#drawn + 1] = "icon@" .. call.x .. "," .. call.y end
  for _, call in ipairs(host.calls("Draw", "DrawText")) do drawn[#drawn + 1] = "count " .. call.text end
  say(string.format("bag cell %d draws: %s", index, #drawn > 0 and table.concat(drawn, " ") or "nothing"))
end

-- The player enters the world with a bag: the server's role data fills
-- it. Then one stack is split onto another cell (a drop with an amount)
-- and the sword dragged onto its worn cell; each becomes a request of
-- message 8, and the bag changes only when the server's reply comes.
local function record(t) return host.item_record("item_data", t) end
host.set_role_data{ bag = host.bag_section{ capacity = 36, extra = 2, items = {
  record{ cell = 0, id = 2010001, count = 12, uid = 501 },
  record{ cell = 1, id = 2110001, count = 1, uid = 502, data_kind = 1, durability = 5000 },
} } }
host.set_state("stateGame")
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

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
  host.item_record("equipment", { id = 2110001, quality = 4, name = host.gbk("青锋剑") }),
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

host.stop()
local counts = host.item_counts()
host.release()
say(string.format("Itemwise released: %d items, %d icons, %d images left", counts.live, counts.icons,
                  host.images().live))

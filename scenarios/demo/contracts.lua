-- What one deliverable asks another: one operation of each deliverable's
-- contract through host.call, on the loaded deliverable or, for the hub
-- that is not built yet, on its neighbour stand-in.

local function say(...) host.print(...) end

host.reset()
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = {
  host.item_record("equipment", { id = 2110001, quality = 4, name = host.gbk("青锋剑"), sub_type = 82, part = 2,
                                  max_durability = 5000 }),
} }
for _, name in ipairs({ "Logonry", "Playcore", "Itemwise", "Gearwright", "Chartwise" }) do host.load(name) end
host.start()

local w, h = host.call("Playcore", "GetScreenSize")
say(string.format("the game logic's screen: %d x %d", w, h))
say(string.format("the login manager's current role: %d", host.call("LoginMgr", "GetCurRoleIndex")))
say("the item logic names item 2110001: " .. host.call("Itemwise", "GetItemName", 2110001))
host.put_item{ container = 1, index = 0, id = 2110001,
               data = host.item_record("item_data", { id = 2110001, count = 1, data_kind = 1, durability = 1200,
                                                      max_durability = 5000 }) }
say(string.format("its view in bag cell 0: durability %d of %d", host.call({ 1, 0 }, "GetDurability"),
                  host.call({ 1, 0 }, "GetMaxDurability")))
say("the refining dialog is open: " .. tostring(host.call("Gearwright.EquipRefine", "IsRefineDlgOpen")))
say("the map data names map 10001: " .. host.call("Chartwise.MapData", "GetMapName", 10001))
host.add_standin("Realmworks.Realmworks")
host.set_answer("Realmworks.Realmworks", "GetPulseTrainBattlePower", 120)
say(string.format("the hub's stand-in answers the battle power: %d",
                  host.call("Realmworks.Realmworks", "GetPulseTrainBattlePower")))
host.reset()

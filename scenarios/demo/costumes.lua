-- The costume tools and the two splittings: a costume embroidered at the
-- NPC, its hole opened after the player confirmed the bound materials; a
-- clear tool used on it; an equipment split into refine stones; a gem
-- taken out of worn equipment; two bound costumes whose attributes change.
--
-- The real item logic (libItemwise.so) carries the roads: its records,
-- reference items, material picks, put panel and container mapping.

local function say(...) host.print(...) end
local function check(bOk, what)
  if not bOk then error("costumes demo: " .. what, 2) end
end

local COSTUME, COSTUME2, HERB, SWORD = 16001001, 16001002, 2030001, 15002001

-- A costume's record: class 6 at 36, three holes at 1936.
local function costume_record(id)
  local rec = host.item_record("equipment", { id = id, name = host.gbk("霓裳羽衣") })
  return rec:sub(1, 36) .. host.pack("b", 6) .. rec:sub(38, 1936) .. host.pack("B", 3) .. rec:sub(1938)
end
-- A material of the costume tools: class ':' (58) and its sub-type.
local function material_record(sub_type)
  return host.item_record("general", { id = 20700000 + sub_type, class = 58, sub_type = sub_type })
end
-- An equipment split into refine stones: key 7 at 866, allowed at 765.
local function sword_record()
  local rec = host.item_record("equipment", { id = SWORD, name = host.gbk("青锋剑") })
  return rec:sub(1, 765) .. host.pack("B", 1) .. rec:sub(767, 866) .. host.pack("B", 7) .. rec:sub(868)
end
local function split_row()
  -- Key, four materials, the stone; its count at refine level 2 is at 27 + 2 * 2.
  return host.pack("B", 7) .. string.rep("\0", 24) .. host.pack("i", 20300001) .. string.rep("\0", 2)
         .. host.pack("h", 3) .. string.rep("\0", 61 - 33)
end
local function last_reminders()
  local ids = {}
  for _, call in ipairs(host.calls("RemindSystem", "ShowRemind")) do ids[#ids + 1] = call.id end
  return table.concat(ids, ",")
end
local function drop(bag_index, element, cell)
  return host.callback(16, element, host.pack("iiiiii", 1, bag_index, 0, 0, element, cell) .. string.rep("\0", 36))
end

host.reset()
host.add_standin("LoginMgr")
host.add_standin("DownloadLogic")
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938,
                rows = { costume_record(COSTUME), costume_record(COSTUME2), sword_record() } }
local general = { host.item_record("general", { id = HERB, class = 58 }),
                  host.item_record("general", { id = 20500111, sub_type = 111 }) }
for _, sub_type in ipairs({ 210, 213 }) do general[#general + 1] = material_record(sub_type) end
for _, id in ipairs({ 20719010, 20721010, 20300001 }) do general[#general + 1] = host.item_record("general", { id = id }) end
host.add_table{ file = host.item_table_file("general"), row_size = 706, rows = general }
host.add_table{ file = host.item_table_file("card"), row_size = 625, rows = { host.item_record("card", { id = 20600001 }) } }
host.add_table{ type = 64, row_size = 61, rows = { split_row() } }
say("loading Itemwise: " .. host.load("Itemwise") .. " modules, Gearwright: " .. host.load("Gearwright") .. " modules")
host.add_container(1, 0, 40)
host.add_container(3, 0, 19)
host.add_container(7, 0, 8)
host.add_container(48, 0, 10)
host.start()
host.put_item{ container = 1, index = 3, id = HERB }
host.send_event(3100, 9, 0, 107)
host.clear()
drop(3, 7, 0)
check(last_reminders() == "55180", "a herb is no costume")
lua_EquipEmbroider_SetMode(-1)
lua_EquipSplit_OpenUI(0)
host.clear()
host.send_event(3300, 20, 1, 3, 1513)
check(last_reminders() == "54101", "a herb is no equipment to split")
say("the item logic's records: a herb is refused as a costume (55180) and as equipment to split (54101)")
lua_EquipSplit_CloseUI(0)
host.put_item{ container = 1, index = 1, id = COSTUME }
host.put_item{ container = 1, index = 5, id = 20700210, count = 2, bound = 1 }

-- Embroidery: the hole-opening materials are bound, the costume is not.
host.clear()
host.send_event(3100, 9, 0, 106)
drop(1, 7, 0)
check(host.item(1, 1).reserved == 1 and host.item(1, 1).refs == 1, "the costume is locked and shown")
lua_EquipEmbroider_OpenHole(1)
local boxes = host.calls("UI", "MessageBox")
check(#boxes == 1 and #host.equip_requests() == 0, "a confirmation first, nothing sent")
host.answer_box(1)
host.answer_box(1)
local sent = host.equip_requests()
check(#sent == 1 and sent[1].route == 106, "sent once after the confirmation")
check(sent[1].body:sub(1, 12) == host.pack("BBBBBBhBBBB", 18, 1, 255, 1, 1, 1, 1, 1, 255, 5, 2), "op 18's bytes")
say("hole 1 opened after the confirmation, once: " .. host.hex(sent[1].body:sub(1, 12)))
lua_EquipEmbroider_SetMode(-1)
check(host.item(1, 1).reserved == 0 and host.item(1, 1).refs == 0, "closing gives the costume back")

-- A clear tool used on the costume: mode 3, both cells locked; op 20 behind the safe lock.
host.put_item{ container = 1, index = 9, id = 20700213 }
host.clear()
host.take_up(1, 9)
check(#host.calls("UI", "SetCursor") == 1, "the tool's cursor")
local used = host.use_on(1, 9, 1, 1)
check(used == 1 and host.item(1, 1).reserved == 1 and host.item(1, 9).reserved == 1, "both cells locked")
lua_EquipEmbroider_ClearHole(0)
local guarded = host.calls("SafeLock", "SendGuarded")
check(#guarded == 1 and guarded[1].kind == 40 and guarded[1].a == -1, "guard kind 40")
local body = host.calls("SafeLock", "Sent")[1].body
check(body:sub(1, 10) == host.pack("BBBBBBBBBB", 20, 1, 255, 1, 1, 0, 1, 255, 9, 1), "op 20's ten bytes")
say("clear tool: mode 3 with costume and tool locked; op 20 behind the safe lock: " .. host.hex(body:sub(1, 10)))
lua_EquipEmbroider_SetMode(-1)
check(host.item(1, 1).reserved == 0 and host.item(1, 9).reserved == 0, "closing unlocks both")

-- Splitting into refine stones.
host.put_item{ container = 1, index = 4, id = SWORD, data = string.rep("\0", 25) .. host.pack("b", 2) .. string.rep("\0", 273) }
host.clear()
host.send_event(3100, 9, 0, 61)
lua_EquipSplit_OpenUI(0)
host.send_event(3300, 20, 1, 4, 1513)
local preview = host.ui_events(445)
check(#preview == 1 and preview[1].text == "0, 0, 3", "three stones at refine level 2")
host.send_event(2600, 1301, 66201)
host.send_event(2600, 1301, 66201)
sent = host.equip_requests()
check(#sent == 1 and sent[1].route == 61 and sent[1].body:sub(1, 5) == host.pack("BBBBB", 10, 1, 255, 4, 1), "op 10 once")
host.deliver(22, host.pack("hB", 54321, 10))
check(host.item(1, 4).refs == 1, "an error keeps the cells")
say("split: 3 stones previewed, op 10 sent once on route 61; an error (54321) kept the cells")
lua_EquipSplit_CloseUI(0)

-- A gem taken out of worn equipment.
host.put_item{ container = 1, index = 6, id = 20500111 }
local gem_data = string.rep("\0", 97) .. host.pack("bBi", 1, 0, 20600001)
host.put_item{ container = 3, index = 2, id = SWORD, data = gem_data .. string.rep("\0", 299 - #gem_data) }
host.clear()
host.take_up(1, 6)
host.use_on(1, 6, 3, 2)
check(#host.ui_events(183) == 1 and host.ui_events(183)[1].text == "1,1,1", "the dialog with one gem")
lua_StoneSplit_Split()
check(#host.calls("SafeLock", "SendGuarded") == 0, "no gem chosen: nothing sent")
lua_StoneSplit_ChooseGem(0)
lua_StoneSplit_Split()
body = host.calls("SafeLock", "Sent")[1].body
check(body:sub(1, 11) == host.pack("BBBBBBBBBBB", 6, 30, 255, 2, 1, 1, 255, 6, 1, 0, 0), "op 6 with the worn container 30")
say("gem split: op 6 behind the safe lock (kind 7): " .. host.hex(body:sub(1, 11)))
host.deliver(22, host.pack("hB", 0, 6))
check(last_reminders():find("20146") ~= nil, "the success reminder")

-- The attribute change between two bound costumes on the item logic's put panel.
host.put_item{ container = 1, index = 11, id = COSTUME, bound = 1 }
host.put_item{ container = 1, index = 12, id = COSTUME2, bound = 1 }
host.clear()
host.send_event(3100, 9, 0, 157)
lua_SendAttrChangeReqToSvr()
check(#host.equip_requests() == 0, "an empty panel sends nothing")
drop(12, 48, 0)
drop(11, 48, 1)
check(host.item(1, 11).reserved == 1 and host.item(1, 12).reserved == 1, "both costumes held by the panel")
lua_SendAttrChangeReqToSvr()
sent = host.equip_requests()
check(#sent == 1 and sent[1].route == 157 and sent[1].body:sub(1, 9) == host.pack("BBBBBBBBB", 32, 1, 255, 11, 1, 1, 255, 12, 1),
      "op 32 names panel cell 1, then cell 0")
say("attribute change: op 32 on route 157: " .. host.hex(sent[1].body:sub(1, 9)))
local changed = string.rep("\0", 10) .. host.pack("iBB", COSTUME2, 1, 1) .. string.rep("\0", 299 - 16)
host.deliver(22, host.pack("hB", 0, 32) .. changed)
check(host.item(1, 11).reserved == 0 and host.item(1, 12).reserved == 0, "the panel gives both back")
check(host.item(48, 0) == nil and last_reminders():find("22817") ~= nil, "the panel emptied, the success shown")
say("attribute changed: the panel emptied and gave both costumes back (22817)")
lua_EquipEmbroider_SetMode(-1)

host.stop()
check(#host.entered_states() == 0, "no interaction state left")
host.release()
host.reset()
say("stopped: nothing locked, no state entered")

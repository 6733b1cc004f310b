-- The item logic's satellite modules: a skill cools down with its group
-- and is drawn as a sweep with its remaining time; a prepared shortcut
-- layout is switched in and the player's bar comes back; new items appear
-- in the new-item bar, one waits in its queue; a bag item gained after the
-- snapshot blinks until the next one.

local function say(...) host.print(...) end

-- A skill record (951 bytes) with its cool-down in tenths and its group.
local function skill_record(id, tenths, group)
  return host.pack("ix40Bx180iB", id, 0, tenths, group)
end

host.clear()
host.add_standin("LoginMgr")
host.add_table{ file = host.item_table_file("cooldown_group"), row_size = 13, rows = {
  host.pack("iiBi", 60, 0, 0, 100),  -- group 60: ten seconds
} }
local offered = {}
for i = 0, 6 do
  local record = host.item_record("general", { id = 2010052 + i, class = 52, sub_type = 223, use_skill = 30000101,
                                               name = host.gbk("药瓶") })
  offered[#offered + 1] = record:sub(1, 583) .. "\1" .. record:sub(585)
end
host.add_table{ file = host.item_table_file("general"), row_size = 706, rows = offered }
-- Layout 1 of the layout table: two skills.
host.add_table{ type = 35, row_size = 42, rows = { host.pack("hiix32", 1, 31000201, 31000301) } }
host.set_skill_record(30000101, skill_record(30000101, 30, 60))
host.set_skill{ group = 310002, level = 1, record = skill_record(31000201, 0, 0) }
host.set_skill{ group = 310003, level = 1, record = skill_record(31000301, 0, 0) }

say("loading Itemwise: " .. host.load("Itemwise") .. " modules")
host.start()

-- The character data brings a 3 s cool-down of skill 30000101 and the
-- 10 s of its group 60.
host.deliver(3, host.pack("x111002Biiii", 2, 30000101, 30, 60, 100))
host.frame(1000)
local ratio = host.cooldown(30000101)
say(string.format("skill 30000101 after 1 s: %.2f past (its group's 10 s end after its own 3 s)", ratio))
host.frame(2500)
ratio = host.cooldown(30000101)
say(string.format("after 3.5 s its own 3 s are over, its group's 10 s are not: %.2f", ratio or -1))

-- The player's bar, a layout switched in, and the bar back.
local function bar()
  local cells = {}
  for i = 0, 2 do
    local item = host.item(2, i)
    cells[#cells + 1] = item and string.format("%d:%d", item.kind, item.id) or "-"
  end
  return table.concat(cells, " ")
end
host.put_item{ container = 2, index = 0, id = 2010052 }
local layout = lua_ShortcutMgr_SaveLayout(1)
say("the player's bar: " .. bar())
lua_ShortcutMgr_SwitchLayout(layout)
say("layout " .. layout .. " switched in: " .. bar())
lua_ShortcutMgr_SwitchLayout(-1)
say("restored: " .. bar())

-- Six new items (the one on the shortcut bar is not offered again): five
-- in the bar, one waiting; the first dragged out.
for i = 1, 6 do
  host.put_item{ container = 1, index = i, id = 2010052 + i, uid = 1000 + i }
  host.send_event(3300, 22, 0, 0, 1000 + i, 1)
end
local function arrivals()
  local cells = {}
  for i = 0, 4 do
    local item = host.item(68, i)
    cells[#cells + 1] = item and tostring(item.id) or "-"
  end
  return table.concat(cells, " ")
end
say("new-item bar: " .. arrivals())
host.callback(16, 1, host.pack("iiiiiiiiix16", 68, 0, 0, 0, 1, 10, 0, 0, -1))
say("the first dragged into the bag, the sixth takes its cell: " .. arrivals())
say(string.format("%d reminders shown", #host.calls("RemindSystem", "ShowText")))

-- The snapshot at the role entry; an item gained after it blinks.
host.deliver(3, "")
host.put_item{ container = 1, index = 10, id = 2010052, uid = 2000 }
host.clear()
host.draw_cell(1, 0)
host.draw_cell(1, 10)
local marks = 0
for _, call in ipairs(host.calls("Image", "Draw")) do
  if call.source:find("new_") then marks = marks + 1 end
end
say(string.format("bag cells 0 and 10 drawn: %d new-item mark", marks))

host.stop()
host.release()
say("released")

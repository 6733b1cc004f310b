-- The equipment tools: the road of one request, bless casting. The tools
-- start beside the item logic and find it; an NPC opens the dialog through
-- its script; an equipment is placed, a charm chosen, the cast confirmed
-- and sent as the 138-byte request of the host's request event; the
-- server's answer plays the effect and, at the first draw a second later,
-- shows the result; the latest bless is applied; closing and stopping leave
-- nothing behind.
--
-- The real item logic (libItemwise.so) does not yet make reference items
-- nor keep the player's money; from the placing on, the road runs with its
-- recording stand-in, which answers as the item logic will.

local function say(...) host.print(...) end
local function check(bOk, what)
  if not bOk then error("equipment demo: " .. what, 2) end
end

local EQUIP, CHARM_CELL, EQUIP_CELL = 15001001, 9, 5
local KEY1, KEY2 = 7701, 7702

-- An equipment whose bless is cast with charms of kind 197, with its two
-- bless range rows; one range row (attribute 21, base 50).
local function equip_record()
  local rec = host.item_record("equipment", { id = EQUIP, quality = 3, name = host.gbk("天青护甲") })
  return rec:sub(1, 1922) .. host.pack("hii", 197, KEY1, KEY2) .. rec:sub(1933)
end
local function range_row()
  return host.pack("i", KEY1) .. string.rep("\0", 42) .. host.pack("BBHI", 21, 0, 50, 0)
end
-- Item data with one current bless entry {attribute 21, percent, 7}.
local function equip_data()
  local data = string.rep("\0", 81) .. host.pack("bBBH", 1, 21, 2, 7)
  return data .. string.rep("\0", 299 - #data)
end

local shown = {}
function OnOpenGodBlessCastDlg(n) shown.open = n; lua_EquipGodBlessCast_OpenUI() end
function OnShowCurrentGodBless(text, tag) shown.current = text; shown.tag = tag end
function OnShowLatestGodBless(text) shown.latest = text end
function OnShowChooseCharm(text) shown.charm = text end
function OnShowGodBlessBtn(n) shown.btn = n end
function EnableGodBlessButton(n) shown.enable = n end

-- 1. Beside the real item logic.
host.clear()
host.add_standin("LoginMgr")
host.add_standin("DownloadLogic")
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = { equip_record() } }
host.add_table{ file = host.item_table_file("general"), row_size = 706,
                rows = { host.item_record("general", { id = 2030001, class = 58, sub_type = 197 }) } }
host.add_table{ type = 77, row_size = 366, rows = { range_row() } }
say("loading Itemwise: " .. host.load("Itemwise") .. " modules, Gearwright: " .. host.load("Gearwright") .. " modules")
host.start()
local found = {}
for _, call in ipairs(host.calls("ModuleMgr", "FindModule")) do found[call.key] = call.found end
check(found["Itemwise"] == 1 and found["Gearwright.HpMpContainer"] == 1, "the deliverables find each other")
local cell_callbacks, bless_functions = 0, 0
for _, call in ipairs(host.calls("UI", "RegisterCallback")) do
  if call.element == 1652 then cell_callbacks = cell_callbacks + 1 end
end
for _, call in ipairs(host.calls("UI", "RegisterScriptFunc")) do
  if call.name:find("^lua_EquipGodBlessCast_") then bless_functions = bless_functions + 1 end
end
check(cell_callbacks == 4 and bless_functions == 2, "the dialog's callbacks and script functions")
say(string.format("start: the bless casting registered %d callbacks on its cell and %d script functions; "
                  .. "it found the item logic, the item logic found the HP/MP reserve", cell_callbacks, bless_functions))
host.add_container(1, 0, 120)
host.send_event(3100, 9, 0, 90)
check(shown.open == 1, "the NPC function opens the dialog")
host.put_item{ container = 1, index = 3, id = 2030001 }
host.clear()
host.send_event(3300, 20, 1, 3, 1652)
local remind = host.calls("RemindSystem", "ShowRemind")
check(#remind == 1 and remind[1].id == 54136, "a consumable is refused")
say("NPC function 90 opened the dialog; a consumable dropped on its cell was refused with reminder " .. remind[1].id)
host.stop()
host.release()

-- 2. The road of one request, with the item logic's stand-in.
host.clear()
host.add_standin("Itemwise")
for op, value in pairs({ GetItemType = 2, GetMoney3 = 600, GetMoney4 = 400,
                         ["FindItemIndex.197.0"] = -1, ["FindItemIndex.197.1"] = CHARM_CELL }) do
  host.set_answer("Itemwise", op, value)
end
host.set_answer("Itemwise", "GetIdName", host.gbk("攻击"))
host.set_answer("Itemwise", "GetColoredItemName", host.gbk("/C05天赐铸造符/C00"))
host.add_table{ type = 77, row_size = 366, rows = { range_row() } }
host.load("Gearwright")
host.start()
host.add_container(1, 0, 120)
host.put_item{ container = 1, index = EQUIP_CELL, id = EQUIP, data = equip_data(), record = equip_record() }
host.send_event(3100, 9, 0, 90)
host.send_event(3300, 20, 1, EQUIP_CELL, 1652)
check(shown.current ~= nil and shown.current:find("(30-80)", 1, true), "the current bless with its range")
say("placed: " .. shown.current .. "  " .. shown.tag)
local prompt = host.calls("InfoSystem", "ShowChoice")
check(#prompt == 1 and prompt[1].id == -2, "the charm prompt")
host.answer_choice(-2, 0)
host.frame(16)
say("charm: " .. shown.charm)

host.clear()
host.send_event(2600, 1301, 66300)
local sent = host.equip_requests()
check(#sent == 1 and sent[1].route == 90, "one cast on route 90")
check(sent[1].body == host.pack("BBBBBBBBB", 15, 1, 255, CHARM_CELL, 1, 1, 255, EQUIP_CELL, 1) .. string.rep("\0", 129),
      "the cast's 138 bytes")
say("cast sent as (3800, 4, 90): " .. host.hex(sent[1].body:sub(1, 9)) .. " and 129 zero bytes")

host.deliver(22, host.pack("hB", 0, 15) .. host.pack("BBBH", 1, 21, 2, 9) .. string.rep("\0", 4))
local effect = host.calls("EffectMgr", "CreateEffect")
check(#effect == 1 and effect[1].file == "TX60_31103.eff", "the cast effect")
host.frame(500)
host.draw_cell(1652, 0, 100, 40, 36, 30)
check(shown.latest == "", "no result before a second has passed")
host.frame(600)
host.draw_cell(1652, 0, 100, 40, 36, 30)
check(shown.latest:find("9%", 1, true) and shown.btn == 2, "the result at the first draw after a second")
say("success: effect " .. effect[1].file .. " played; a second later: " .. shown.latest)

host.clear()
host.deliver(22, host.pack("hB", 12345, 15))
remind = host.calls("RemindSystem", "ShowRemind")
check(#remind == 1 and remind[1].id == 12345 and #host.calls("EffectMgr") == 0, "an error shows its reminder only")
say("an error reply showed reminder " .. remind[1].id .. " and nothing else")

host.clear()
host.send_event(2600, 1301, 66302)
sent = host.equip_requests()
check(#sent == 1 and sent[1].body:sub(1, 6) == host.pack("BBBBBB", 27, 1, 255, EQUIP_CELL, 1, 2), "the apply request")
say("apply sent: " .. host.hex(sent[1].body:sub(1, 6)))

lua_EquipGodBlessCast_CloseUI()
check(host.item(1, EQUIP_CELL).refs == 0, "closing gives the equipment back")
host.stop()
check(#host.entered_states() == 0, "no interaction state left")
check(host.item_counts().effects == 0, "no effect left playing")
host.release()
say("closed and stopped: the equipment is free again, no state entered, no effect playing")

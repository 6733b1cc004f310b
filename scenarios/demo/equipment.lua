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
host.add_container(1, 0, 120)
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
host.add_container(1, 0, 120)
host.start()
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

-- 3. The tools of the dialog cells beside the real item logic: a refine
-- with its stones found and locked, the safe-lock check and the drawn
-- animation before op 1 goes out; four gems composed (op 5); a gem
-- decomposed (op 16).
local REFINED, STONE, BOUND_STONE, GEM, GEM_BELOW = 15004001, 20346030, 20346031, 70304, 70294
local function with(bytes, at, packed) return bytes:sub(1, at) .. packed .. bytes:sub(at + 1 + #packed) end
local refined = host.item_record("equipment", { id = REFINED, name = host.gbk("玄铁战靴") })
refined = with(with(with(refined, 46, host.pack("h", 5)), 49, host.pack("b", 4)), 771, host.pack("B", 1))
refined = with(refined, 774, host.pack("B", 1))
local function card(id, level)
  local rec = with(host.item_record("card", { id = id }), 558, host.pack("h", level))
  return with(with(rec, 583, host.pack("B", 1)), 604 + 4, host.pack("B", 1))
end
local rules = {}
for target = 1, 16 do rules[#rules + 1] = host.pack("ihhhi", target, 0, 0, 4, 5000) .. string.rep("\0", 13) .. host.pack("hh", 10, 0) end
local function data(count, bound, block)
  local d = string.rep("\0", 10) .. host.pack("iBB", 0, count, bound and 1 or 0) .. (block or "")
  return d .. string.rep("\0", 299 - #d)
end
local updates = {}
function OnUpdateEquipRefine(all, p1, p2, p3, level) updates[#updates + 1] = { all, level } end

host.clear()
host.add_standin("LoginMgr")
host.add_standin("DownloadLogic")
host.add_table{ file = host.item_table_file("general"), row_size = 706,
                rows = { host.item_record("general", { id = STONE }), host.item_record("general", { id = BOUND_STONE }) } }
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = { refined } }
host.add_table{ file = host.item_table_file("card"), row_size = 625, rows = { card(GEM, 4), card(GEM_BELOW, 3) } }
host.add_table{ type = 25, row_size = 31, rows = rules }
host.load("Itemwise")
host.load("Gearwright")
host.start()
-- The server's bag-size reply (message 8, operation 11) gives the bag its 120 cells.
host.deliver(8, host.pack("hBii", 0, 11, 120, 0))
host.set_actor{ attrs = { [103] = 50 } }
host.put_item{ container = 1, index = 5, id = REFINED, data = data(1, true, host.pack("bbbbbbbbbb", 0, 0, 0, 0, 0, 0, 0, 0, 0, 3)) }
host.put_item{ container = 1, index = 10, id = STONE, count = 5, data = data(5) }
host.put_item{ container = 1, index = 11, id = BOUND_STONE, count = 2, data = data(2, true) }
lua_EquipRefine_ToggleDlg(1)
host.callback(16, 0, host.pack("iiiiiiiii", 1, 5, 0, 0, 7, 0, 0, 0, -1) .. string.rep("\0", 16))
check(host.item(1, 10).reserved == 5 and host.item(1, 11).reserved == 2, "the stones found and locked")
check(updates[#updates][1] == 1 and updates[#updates][2] == 3, "every stone in place at refine level 3")
say("refine: the equipment at level 3 in the dialog, its bound stones first, both stacks locked")
lua_EquipRefine_StartRefine()
check(#host.calls("SafeLock", "SendGuarded") == 1, "the safe-lock check asked")
host.frame(16)
for _ = 1, 12 do host.custom_draw(57) host.custom_draw(58) end
local sent = host.equip_requests()
check(#sent == 1 and sent[1].route == 5 and sent[1].body:sub(1, 17)
        == host.pack("BBBBBBBhBBBBBBBB", 1, 0, 0, 1, 255, 5, 1, 2, 1, 255, 11, 2, 1, 255, 10, 2), "op 1 and its stones")
say("after the check and the animation's draws op 1 went out: " .. host.hex(sent[1].body:sub(1, 17)))
host.deliver(22, host.pack("hBB", 0, 1, 5))
check(host.calls("RemindSystem", "ShowRemind")[1].id == 20022, "the success reminder")
lua_EquipRefine_ToggleDlg(0)
check(host.item(1, 10).reserved == 0 and host.item(1, 5).refs == 0, "closing gives the stones and the equipment back")
say("success shown with reminder 20022; closing unlocked the stones")

host.clear()
for cell, count in pairs({ [20] = 2, [21] = 1, [22] = 1 }) do
  host.put_item{ container = 1, index = cell, id = GEM_BELOW, count = count, data = data(count) }
end
lua_EquipCompose_ToggleDlg(1)
for _, cell in ipairs({ 20, 20, 21, 22 }) do host.callback(15, 0, host.pack("iiii", 1, cell, 0, 0)) end
lua_EquipCompose_Start(true, 0)
for _ = 1, 12 do host.custom_draw(57) host.custom_draw(58) end
sent = host.equip_requests(5)
check(#sent == 1 and sent[1].route == 14 and sent[1].body:sub(1, 16)
        == host.pack("BBhBBBBBBBBBBBB", 5, 1, 3, 1, 255, 20, 2, 1, 255, 21, 1, 1, 255, 22, 1), "op 5, one entry per stack")
say("compose: four level-3 gems from three stacks went out as op 5: " .. host.hex(sent[1].body:sub(1, 16)))
lua_EquipCompose_ToggleDlg(0)

host.put_item{ container = 1, index = 30, id = GEM, data = data(1) }
host.send_event(3100, 9, 0, 102)
host.callback(16, 0, host.pack("iiiiiiiii", 1, 30, 0, 0, 7, 4, 0, 0, -1) .. string.rep("\0", 16))
check(host.item(7, 0) ~= nil and host.item(7, 0).id == GEM_BELOW, "the yield previewed")
DecomposeCard()
sent = host.equip_requests(16)
check(#sent == 1 and sent[1].route == 102 and sent[1].body:sub(1, 9) == host.pack("BBBBBIB", 16, 1, 255, 30, 1, 0, 0):sub(1, 9),
      "op 16 without a charm")
say("decompose: a level-4 gem previews four of id " .. host.item(7, 0).id .. " and goes out as op 16")
DecomposeToggleStatus(0)
host.stop()
check(#host.entered_states() == 0, "no interaction state left")
host.release()
say("stopped: no stone locked, no state entered")

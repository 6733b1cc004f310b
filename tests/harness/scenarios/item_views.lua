-- Item tables with one item of each view type, for tests that reach the
-- item views through their cells. After Itemwise has started, put_views()
-- fills bag cells 11 to 19 and a reference to the sword in bag cell 0, and
-- returns the cells.
host.add_table{ file = host.item_table_file("general"), row_size = 706, rows = {
  host.item_record("general", { id = 2010055, class = 55, quality = 3, name = "box" }),
  host.item_record("general", { id = 2010201, class = 58, sub_type = 99, quality = 2, name = "potion", timed = 4 }),
  host.item_record("general", { id = 2010080, class = 51, use_skill = 31100203, key_hidden = 1, name = "charm" }),
  host.item_record("general", { id = 2010054, class = 54, quality = 3, key_hidden = 1, name = "horse" }),
} }
host.add_table{ file = host.item_table_file("equipment"), row_size = 1938, rows = {
  host.item_record("equipment", { id = 2110001, quality = 4, name = "sword", sub_type = 82, part = 2,
                                  max_durability = 5000, repairable = 1, sockets = 2 }),
} }
host.add_table{ file = host.item_table_file("skill"), row_size = 951, rows = {
  host.item_record("skill", { id = 31100203, name = "blaze", kind = 27, max_level = 5, skill_type = 1 }),
} }
host.add_table{ file = host.item_table_file("pet"), row_size = 637, rows = {
  host.item_record("pet", { id = 2410001, name = "fox", level = 12 }),
} }
host.add_table{ file = host.item_table_file("card"), row_size = 625, rows = {
  host.item_record("card", { id = 2320001, name = "card", quality = 2 }),
} }
host.add_table{ type = 129, row_size = 651, rows = {
  host.item_record("battle_mount", { id = 2610001, name = "steed", quality = 3 }),
} }

function put_views()
  local ids = { 2010055, 2010201, 2010080, 2010054, 31100203, 2110001, 2410001, 2320001, 2610001 }
  local cells = {}
  for i, id in ipairs(ids) do
    host.put_item{ container = 1, index = 10 + i, id = id, data = host.item_record("item_data", { id = id, count = 1, data_kind = 1,
                                                                                                  durability = 3000, max_durability = 5000 }) }
    cells[#cells + 1] = { 1, 10 + i }
  end
  host.put_ref_item(1, 16, 1, 0)
  cells[#cells + 1] = { 1, 0 }
  return cells
end

#pragma once
// Fields of the item tables, the item data and the resource tables that
// the equipment tools read (formats owned by the item tables and the item
// logic; the stand-in host builds its fixtures from the same names).
#include <cstddef>

#include "framework/Unscrambler.h"

namespace equip_tables {

// The equipment block: the item data from byte 16 to its end
// (item_data::kBlock, item_data::kBlockSize in protocol/items/Messages.h).
namespace equip_block {
// Bless attributes: signed count, then 4-byte entries. The entries have
// room for three before the gem count at byte 81.
constexpr std::size_t kBlessCount = 65;
constexpr std::size_t kBlessEntries = 66;
constexpr int kBlessRoom = 3;
}  // namespace equip_block

// A bless entry, the same in the item data and in the cast reply: byte
// attribute id, byte value kind (2 a percentage), uint16 value.
namespace bless_entry {
constexpr std::size_t kAttr = 0, kKind = 1, kValue = 2, kSize = 4;
constexpr int kKindPercent = 2;
}  // namespace bless_entry

// Fields of the equipment record (1938 bytes) the bless casting reads.
namespace equip_record {
constexpr std::size_t kBlessCharmSubType = 1922;  // int16, 0 = cannot be bless-cast
constexpr std::size_t kBlessRangeKey1 = 1924;     // int32 key of a table-77 row
constexpr std::size_t kBlessRangeKey2 = 1928;
}  // namespace equip_record

// Resource table 77: bless ranges. From byte 46, 40 entries of 8 bytes:
// byte attribute id, a byte, uint16 base value, four bytes.
namespace bless_range {
constexpr int kTable = 77;
constexpr std::size_t kKeyWidth = 4;
constexpr std::size_t kEntries = 46, kEntrySize = 8, kEntryAttr = 0, kEntryBase = 2;
constexpr int kEntryCount = 40;
constexpr std::size_t kRowSize = kEntries + kEntrySize * kEntryCount;
}  // namespace bless_range

// The other tools: the NPCs whose talk menu gets the tools' entries (a
// table of the record loader, keyed by the 4-byte NPC id at 0).
namespace npc_menu {
inline constexpr auto kFile = Scramble("ResBin\\Wrp\\mv5_npc_equipmenu.bin");
constexpr std::size_t kKeyWidth = 4;
}  // namespace npc_menu

// The ware-mode tool's record in resource table 3 (keyed by its 4-byte
// id): its cursor name is the text from byte 63.
namespace ware_record {
constexpr int kTable = 3;
constexpr std::size_t kKeyWidth = 4;
constexpr std::size_t kCursorName = 63;
}  // namespace ware_record

// The price of the ware tool on an equipment: the int32 at 780 of the
// equipment record, and the gem level (int16 at 558) of the gem records.
namespace ware_cost {
constexpr std::size_t kRecordPrice = 780;
constexpr std::size_t kGemLevel = 558;
}  // namespace ware_cost

}  // namespace equip_tables

#pragma once
// Fields of the item tables, the item data and the resource tables that
// the equipment tools read (formats owned by the item tables and the item
// logic; the stand-in host builds its fixtures from the same names).
#include <cstddef>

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

// Refining and inlay: fields of the equipment block.
namespace equip_block {
constexpr std::size_t kRefineLevel = 9;  // signed byte
// Sockets: a count, then 28-byte entries {socket index, int32 gem id, ...};
// seven fit in the block.
constexpr std::size_t kSocketCount = 81;
constexpr std::size_t kSockets = 82, kSocketSize = 28, kSocketIndex = 0, kSocketGemId = 1;
constexpr int kSocketRoom = 7;
}  // namespace equip_block

// Fields of the equipment's item data the refining reads.
namespace equip_data {
constexpr std::size_t kBindUnset = 90;  // 0: the equipment binds on refining
// The blessing progress: a count, then int32 values (three are shown).
constexpr std::size_t kProgressCount = 203, kProgress = 204;
constexpr int kProgressRoom = 3;
}  // namespace equip_data

// Fields of the equipment record the refining and the inlay read.
namespace equip_record {
constexpr std::size_t kGrade = 46;             // int16
constexpr std::size_t kWearPos = 49;           // signed byte, the position a gem must fit
constexpr std::size_t kRefinable = 771;        // byte
constexpr std::size_t kHasSockets = 772;       // byte
constexpr std::size_t kRepairable = 774;       // byte
constexpr std::size_t kLevelRequirement = 794; // int16
constexpr std::size_t kPrice = 854;            // int32
}  // namespace equip_record

// Resource table 25: refine rules, packed rows.
namespace refine_rule {
constexpr int kTable = 25;
constexpr std::size_t kTargetLevel = 0;  // int32
constexpr std::size_t kScriptValue = 6;  // int16, asked for by the dialog script
constexpr std::size_t kStones = 8;       // int16 stones needed
constexpr std::size_t kMoneyBase = 10;   // int32
constexpr std::size_t kMoneyPercent = 27;  // int16
constexpr std::size_t kGradeClass = 29;  // int16
constexpr std::size_t kRowSize = 31;
}  // namespace refine_rule

// Gem (card) records.
namespace gem_record {
constexpr std::size_t kName = 12, kNameWidth = 32;
constexpr std::size_t kSubType = 556;     // int16
constexpr std::size_t kLevel = 558;       // int16
constexpr std::size_t kNotComposable = 572;  // byte: refused as a composing input
constexpr std::size_t kDecomposable = 583;  // byte
constexpr std::size_t kResultBase = 584;  // int32: the composed result's id / 10
// Three attributes {byte id, byte kind, int16 value}; kind 2 a percentage.
constexpr std::size_t kAttrs = 592, kAttrSize = 4, kAttrId = 0, kAttrKind = 1, kAttrValue = 2;
constexpr int kAttrCount = 3;
// Nineteen equipment positions the gem fits.
constexpr std::size_t kFits = 604;
constexpr int kFitCount = 19;
}  // namespace gem_record

// A gem's own attributes in its data block (from item data byte 16): a
// count, then 4-byte entries {kind, byte, int16 value}; three fit before
// the card's lock time.
namespace gem_block {
constexpr std::size_t kAttrCount = 6, kAttrs = 7, kAttrSize = 4;
constexpr int kAttrRoom = 3;
}  // namespace gem_block

// Resource table 22: one row per gem level, keyed by the int32 level.
namespace gem_level {
constexpr int kTable = 22;
constexpr std::size_t kKeyWidth = 4;
constexpr std::size_t kComposeCost = 4, kDecomposeCost = 8, kInlayCost = 12;  // int32
constexpr std::size_t kRowSize = 16;
}  // namespace gem_level

// Resource table 10: the items a composing can yield, keyed by int32 id.
namespace compose_result {
constexpr int kTable = 10;
constexpr std::size_t kKeyWidth = 4;
}  // namespace compose_result

// A skill's level record (951 bytes, as the skill module keeps it): the
// third cost, and six 15-byte effect entries {int16 effect id, _, _, byte
// kind, int32 value}; kind 1 a flat value, 2 per mille.
namespace skill_level {
constexpr std::size_t kSize = 951;
constexpr std::size_t kThirdCost = 154;  // int32
constexpr std::size_t kEffects = 760, kEffectSize = 15, kEffectId = 0, kEffectKind = 3, kEffectValue = 4;
constexpr int kEffectCount = 6;
constexpr int kKindFlat = 1, kKindPerMille = 2;
}  // namespace skill_level

}  // namespace equip_tables

#pragma once
// Fields of the item tables, the item data and the resource tables that
// the equipment tools read (formats owned by the item tables and the item
// logic; the stand-in host builds its fixtures from the same names).
#include <cstddef>

#include "framework/Unscrambler.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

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

// Costumes: equipment whose class byte (item_records::equipment::kClass)
// is 6. The record gives the number of holes and whether the costume is
// permanent; the item data its seconds left, its hole entries and, for a
// rubbing tool, the attribute it carries.
namespace fashion {
constexpr int kClass = 6;
constexpr std::size_t kRecordHoles = 1936;      // uint8
constexpr std::size_t kRecordTimeLimited = 775;  // byte, 0 = permanent
constexpr std::size_t kDataSecondsLeft = 183;    // int32
constexpr std::size_t kDataHoleCount = 220;      // signed byte
constexpr std::size_t kDataHoles = 221;          // 6-byte entries
constexpr std::size_t kHoleSize = 6;
constexpr std::size_t kHoleAtIndex = 0, kHoleAtState = 1, kHoleAtAttr = 2, kHoleAtValue = 4;  // value uint16
constexpr int kHoleRoom = 3;
constexpr int kStateEmbroidered = 2;
constexpr std::size_t kDataToolAttr = 16;   // signed byte
constexpr std::size_t kDataToolValue = 17;  // int32
}  // namespace fashion

// Materials of the costume tools: general items of class ':' and these
// sub-types (item_records::general::kClass, kSubType).
namespace fashion_material {
constexpr int kClass = 58;
constexpr int kOpenHole = 210, kEmbroid = 211, kRubbing = 212, kClear = 213, kCut = 214;
}  // namespace fashion_material

// Resource table 64: what splitting an equipment yields, keyed by the one
// byte at 866 of its record (byte 765 set: it may be split into refine
// stones). Four materials {int32 id, int16 count} from byte 1, the refine
// stone's id at 25 and its count per refine level L (1 to 16) at 27 + 2L.
namespace split_row {
constexpr int kTable = 64;
constexpr std::size_t kKeyWidth = 1;
constexpr std::size_t kRecordKey = 866;
constexpr std::size_t kRecordRefinable = 765;
constexpr std::size_t kMaterials = 1, kMaterialSize = 6, kMaterialAtCount = 4;
constexpr int kMaterialCount = 4;
constexpr std::size_t kStoneId = 25, kStoneCounts = 27;
constexpr int kMinLevel = 1, kMaxLevel = 16;
constexpr std::size_t kRowSize = kStoneCounts + 2 * (kMaxLevel + 1);
}  // namespace split_row

// Gems set in an equipment: the item logic's filled-socket count, then its
// 28-byte socket records read as {byte socket, int32 gem id at 1}. The
// block has room for seven before its end.
namespace equip_gems {
constexpr std::size_t kCount = ::equip_data::kFilledSockets, kEntries = ::equip_data::kSocketRecords;
constexpr std::size_t kEntrySize = ::equip_data::kSocketSize, kAtSocket = 0, kAtGemId = 1;
constexpr int kRoom = 7;
constexpr int kShownSockets = 3;
}  // namespace equip_gems

// Gem splitting: the charm is a general item of sub-type 111; a gem that
// is lost when split has a non-zero byte at 572 of its record; the gem's
// level (int16 at 558 of its record) keys resource table 22, whose row
// holds the cost at 16.
namespace stone_split {
constexpr int kCharmSubType = 111;
constexpr std::size_t kGemRecordLost = 572;
constexpr std::size_t kGemRecordLevel = 558;
constexpr int kCostTable = 22;
constexpr std::size_t kCostKeyWidth = 4, kCostAt = 16;
}  // namespace stone_split
// Refining: the blessing progress in the equipment's item data, a count
// and int32 values (three are shown). The equipment block's own fields are
// the item logic's (::equip_data in protocol/items/Messages.h).
namespace refine_progress {
constexpr std::size_t kCount = 203, kValues = 204;
constexpr int kRoom = 3;
}  // namespace refine_progress

// A socket record of the equipment block (::equip_data::kSocketRecords,
// ::equip_data::kSocketRoom of them) as the inlay reads it: the socket's
// index, then the int32 id of its gem (0: free).
namespace socket_record {
constexpr std::size_t kIndex = 0, kGemId = 1;
}  // namespace socket_record

// Fields of the equipment record the refining and the inlay read, by the
// meaning they have for them.
namespace equip_record {
constexpr std::size_t kGrade = item_records::equipment::kValue46;     // int16
constexpr std::size_t kWearPos = item_records::equipment::kPart;      // signed byte
constexpr std::size_t kRefinable = item_records::equipment::kRestriction1;
constexpr std::size_t kHasSockets = item_records::equipment::kRestriction2;
constexpr std::size_t kRepairable = item_records::equipment::kRepairable;
constexpr std::size_t kLevelRequirement = item_records::equipment::kMinLevel;  // int16
constexpr std::size_t kPrice = 854;  // int32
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

// Gem (card) records, by the meaning their fields have for the tools.
namespace gem_record {
constexpr std::size_t kName = item_records::card::kName, kNameWidth = item_records::card::kNameWidth;
constexpr std::size_t kSubType = item_records::card::kSubType;  // read as an int16 here
constexpr std::size_t kLevel = 558;                             // int16
constexpr std::size_t kNotComposable = item_records::card::kVanishes;  // byte
constexpr std::size_t kDecomposable = 583;  // byte
constexpr std::size_t kResultBase = 584;    // int32: the composed result's id / 10
// Three attributes {signed byte id, byte kind, int16 value}; kind 2 a percentage.
constexpr std::size_t kAttrs = item_records::card::kAttrs;
constexpr int kAttrCount = item_records::card::kAttrCount;
// The equipment parts the gem fits: one byte per part, 0 to 18.
constexpr std::size_t kFits = item_records::card::kParts;
constexpr int kFitCount = item_records::card::kPartCount;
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
// equipment record, and the gem level of the gem records (stone_split).
namespace ware_cost {
constexpr std::size_t kRecordPrice = 780;
constexpr std::size_t kGemLevel = stone_split::kGemRecordLevel;
}  // namespace ware_cost

// The item data and equipment-block fields the upgrade tools read. Data
// byte 97 is the block's filled-socket count (block byte 81) and the int32
// at data byte 195 the block's god skill (block 179): the exchange page
// reports the first as the card number, the washing warns of a material
// that carries either.
namespace upgrade_data {
constexpr std::size_t kCardNumber = 97;    // signed byte of the item data
constexpr std::size_t kSecondMark = 195;   // int32 of the item data
}  // namespace upgrade_data
namespace upgrade_block {
constexpr std::size_t kGrade = 10;         // unsigned byte: the quality grade (1, 2), also the card kind
constexpr std::size_t kGodSkill = 179;     // int32 god-skill id, above 0 when the equipment has one
constexpr std::size_t kXianliLevel = 245;  // uint16 stack level
constexpr std::size_t kXianliProgress = 249;
constexpr std::size_t kXianliCount = 251;  // uint16
constexpr std::size_t kXianliEntries = 253;  // entries {byte attribute (0 empty), uint16 value, uint16 second}
constexpr std::size_t kXianliEntrySize = 5, kXianliEntryValue = 1, kXianliEntrySecond = 3;
}  // namespace upgrade_block

// Resource table 28: the requirements of an equipment, four entries of 12
// bytes from byte 4 {int32 item id, 4 bytes, int32 count}. Table 9 must
// hold a record of the equipment to receive. Table 40 holds the exchange
// rules (contracts/Gearwright.h, exchange_rule).
namespace exchange_tables {
constexpr int kRuleTable = 40, kRequirementTable = 28, kReceivableTable = 9;
constexpr std::size_t kKeyWidth = 4;
constexpr std::size_t kReqEntries = 4, kReqEntrySize = 12, kReqEntryId = 0, kReqEntryAmount = 8;
constexpr int kReqEntryCount = 4;
constexpr std::size_t kReqRowSize = kReqEntries + kReqEntrySize * kReqEntryCount;
}  // namespace exchange_tables

// Resource table 88: the equipment pairs of the attribute transfer: int32
// old equipment (the key), int32 new equipment, byte the default top
// grade, the scroll counts of grade steps 0 and 1.
namespace transfer_pair {
constexpr int kTable = 88;
constexpr std::size_t kOld = 0, kNew = 4, kTopGrade = 8, kSteps = 9, kSize = 11;
constexpr int kStepCount = 2;
constexpr int kScrollId = 20732010, kScrollSubType = 244;
}  // namespace transfer_pair

// Resource table 92: the washing and raising costs, in the row with the
// 16-bit key 48; int32 fields from byte 2.
namespace raise_row {
constexpr int kTable = 92, kKey = 48;
constexpr std::size_t kKeyWidth = 2;
constexpr std::size_t kWashMoney = 2, kRaiseMoney = 6, kWashItemNum = 10, kRaiseItemNum = 14, kWashLv1Rate = 18,
                      kWashLv2Rate = 22, kWashLv3Rate = 26, kWashAddRate = 30, kSize = 34;
constexpr int kStoneId = 20754000;
}  // namespace raise_row

// The god-skill table: int32 id (the key), int32 the next level's key plus
// 1, int16 the first number shown at 40, int32 silver at 42, five materials
// {int32 id at 46 + 38 k, int16 count at 82 + 38 k}.
namespace godskill_row {
constexpr const char* kFile = "resbin\\wrp\\mv5_godskilldesc.bin";
constexpr std::size_t kId = 0, kNextKey = 4, kShown = 40, kSilver = 42;
constexpr std::size_t kMaterialIds = 46, kMaterialCounts = 82, kMaterialStep = 38;
constexpr int kMaterialCount = 5;
constexpr std::size_t kSize = kMaterialCounts + kMaterialStep * (kMaterialCount - 1) + 2;
}  // namespace godskill_row

// The Xianli tables: the blank's description (80 bytes: int32 blank id,
// the materials of request types 3, 0 and 1 at 44, 48 and 52) and the
// attributes (24 bytes: int32 attribute id, int32 divisor at 8,
// multiplier at 12).
namespace xianli_rows {
constexpr const char* kAttrFile = "resbin\\wrp\\mv5_arm_xianli_attr.bin";
constexpr const char* kDescFile = "resbin\\wrp\\mv5_arm_xianli_desc.bin";
constexpr std::size_t kDescId = 0, kDescMaterial3 = 44, kDescWashMaterial = 48, kDescStackMaterial = 52, kDescSize = 80;
constexpr std::size_t kAttrId = 0, kAttrDivisor = 8, kAttrMultiplier = 12, kAttrSize = 24;
}  // namespace xianli_rows

}  // namespace equip_tables

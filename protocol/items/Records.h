#pragma once
// Layouts of the item record tables (file formats read through the host's
// record loader and resource tables): record sizes and the offsets of the
// fields the item logic reads. The stand-in host builds fixture records
// from the same names.
#include <cstddef>

namespace item_records {

// The general item table.
namespace general {
constexpr std::size_t kSize = 706;
constexpr std::size_t kId = 0;           // int32
constexpr std::size_t kIcon = 4;         // int32 icon number
constexpr std::size_t kAltIcon = 12;     // int16 alternative icon number
constexpr std::size_t kName = 28;        // text
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kDescription = 60;  // text
constexpr std::size_t kDescriptionWidth = 512;
constexpr std::size_t kClass = 572;      // signed byte
constexpr std::size_t kSubType = 573;    // int16
constexpr std::size_t kKeyNameHidden = 575;  // byte: 0 shows the sub-type's name
constexpr std::size_t kMaxStack = 576;   // byte
constexpr std::size_t kValue577 = 577;   // int16 (-1 = none), shown with its label
constexpr std::size_t kNoRestriction = 580;  // byte: 0 shows the restriction notice
constexpr std::size_t kBindOnUse = 582;  // byte
constexpr std::size_t kBindType = 584;   // byte; also the "list first" flag
constexpr std::size_t kGroupKey = 587;   // signed byte
constexpr std::size_t kExtraA = 588;     // int32
constexpr std::size_t kExtraB = 592;     // int32
constexpr std::size_t kMaxLevel = 597;   // int16
constexpr std::size_t kMinLevel = 599;   // int16
constexpr std::size_t kExtraKey = 601;   // int16
constexpr std::size_t kQuality = 605;    // signed byte
constexpr std::size_t kUseSkill = 616;   // int32 (0 = none)
constexpr std::size_t kTimed = 625;      // byte
constexpr std::size_t kTeleportValue = 700;  // int32
}  // namespace general

// The equipment table.
namespace equipment {
constexpr std::size_t kSize = 1938;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 4;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kClass = 36;      // signed byte
constexpr std::size_t kSubType = 37;    // int16
constexpr std::size_t kTexts = 55;      // six texts of 32 bytes
constexpr std::size_t kTextWidth = 32;
constexpr std::size_t kTextCount = 6;
constexpr std::size_t kIcon = 247;      // int32
constexpr std::size_t kQuality = 796;   // signed byte
// Equipment records with ids from 100000000 on take their empty fields
// from the record of id / 10.
constexpr int kFirstDerivedId = 100000000;
}  // namespace equipment

// The pet table.
namespace pet {
constexpr std::size_t kSize = 637;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 4;
constexpr std::size_t kNameWidth = 13;  // up to the quality byte
constexpr std::size_t kQuality = 17;    // signed byte
constexpr std::size_t kSubType = 19;    // int16
constexpr std::size_t kImageCount = 21; // int32, read through the second handle
constexpr std::size_t kIcon = 25;       // int32
}  // namespace pet

// The card table.
namespace card {
constexpr std::size_t kSize = 625;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 12;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kSubType = 556;   // int32 (the one reading of this field)
constexpr std::size_t kQuality = 560;   // signed byte
}  // namespace card

// The skill table.
namespace skill {
constexpr std::size_t kSize = 951;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 4;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kIcon = 36;       // int32
constexpr std::size_t kKind = 44;       // byte; 27 = a skill book (item type 18)
constexpr std::size_t kProfession = 180;  // int16 compared with the player's profession
constexpr int kKindBook = 27;
}  // namespace skill

// Battle mounts (resource table 129).
namespace battle_mount {
constexpr std::size_t kSize = 651;
constexpr std::size_t kIcon = 26;
}  // namespace battle_mount

// The table of fifteen values: records keyed 1 to 15, the int32 after the
// key read as a double.
namespace fifteen_values {
constexpr std::size_t kValue = 4;
constexpr int kCount = 15;
}  // namespace fifteen_values

// Resource table 106: a one-byte key, then the text.
namespace table_text {
constexpr int kTable = 106;
constexpr std::size_t kText = 1;
}  // namespace table_text

// The item-effect table file: item id and effect number.
namespace item_effect {
constexpr std::size_t kItemId = 0;
constexpr std::size_t kEffect = 4;
constexpr std::size_t kSize = 8;
}  // namespace item_effect

// Resource tables by number.
constexpr int kTableUseSkill = 7;      // general records by id: the use-skill at +616
constexpr int kTableType19 = 80;       // item type 19
constexpr int kTableBattleMount = 129; // item type 22
constexpr int kTable85 = 85;
constexpr int kTable106 = 106;
constexpr int kTable108 = 108;

// The general record that stands in for a missing one.
constexpr int kFallbackGeneralId = 20100001;
// Icon resource ids: the icon number's low 16 bits on these bases; a
// record without an icon number draws 1001.
constexpr int kSmallIconBase = 0xCA0000;
constexpr int kLargeIconBase = 0xCC0000;
constexpr int kNoIcon = 1001;

}  // namespace item_records

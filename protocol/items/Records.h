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
// The use rules of general items.
constexpr std::size_t kUseProfession = 630;   // byte, IItemwise::CheckProfession
constexpr std::size_t kUsableInState10 = 631;  // byte: 1 = usable while behaviour state 10 is active
constexpr std::size_t kSkipSmallMaps = 632;   // byte: 1 = the small-map rule does not apply
constexpr std::size_t kSkipLargeMaps = 633;   // byte: 1 = the large-map rule does not apply
constexpr std::size_t kSmallMapMode = 634;    // byte: 0 the list forbids, 1 the list allows
constexpr std::size_t kSmallMaps = 636;       // ten int16 map ids
constexpr std::size_t kLargeMapMode = 656;    // byte
constexpr std::size_t kLargeMaps = 658;       // ten int16 map groups (map id / 10000)
constexpr int kMapListSize = 10;
// The group key's values the use rules name.
constexpr int kGroupNeedsTarget = 8;  // also exempts sub-type 9 from the download check
constexpr int kGroupRune = 31;
constexpr int kGroupRestoresA = 104;
constexpr int kGroupRestoresB = 105;
constexpr int kGroupRestoresC = 106;
constexpr std::size_t kLockable = 704;  // byte: non-zero = may be locked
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
constexpr std::size_t kWornPart = 788;  // int32 posted with (4200, 15) when worn or taken off
constexpr std::size_t kRestrictionA = 771;  // byte, read by the tool condition 5
constexpr std::size_t kLockable = 1919;     // byte: non-zero = may be locked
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
constexpr std::size_t kLockable = 618;  // byte
}  // namespace pet

// The card table.
namespace card {
constexpr std::size_t kSize = 625;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 12;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kSubType = 556;   // int32 (the one reading of this field)
constexpr std::size_t kQuality = 560;   // signed byte
constexpr std::size_t kLockable = 623;  // byte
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
// The fields the use checks and the item skills read (the same record
// layout in resource table 3, the skill module and the cast module).
constexpr std::size_t kSkillType = 44;      // byte (also the kind above)
constexpr std::size_t kCoolDownClass = 45;  // byte: 9 shows its cool-down reminder
constexpr std::size_t kShortcutCastKind = 46;  // byte: 1 plain, 2 toggled (shortcut cells)
constexpr std::size_t kSkillProfession = 47;  // byte, class-61 items
constexpr std::size_t kRuleFlags = 178;     // int16: 0x10 any target, 0x100 gathering; 1 the effect list applies
constexpr std::size_t kTargetTemplate = 180;  // int32 the target the skill is meant for
constexpr std::size_t kCost = 199;          // int16 compared with attribute 105
constexpr std::size_t kRequiredItem = 206;  // int32 an item id of class 2 the bag must hold
constexpr std::size_t kCastFlags = 214;     // int16: 1024 usable in state 34, 16 needs operation 154
constexpr std::size_t kLimitValue = 764;    // int32 added to attribute 118 (class 58, sub-type 24)
constexpr std::size_t kEffectCodes = 760;   // six int16 every 15 bytes: 2001, 2002, 2003
constexpr std::size_t kEffectCodeStride = 15;
constexpr int kEffectCodeCount = 6;
constexpr int kRuleAnyTarget = 0x10;
constexpr int kRuleGathering = 0x100;
constexpr int kRuleEffectList = 1;
constexpr int kCastQuiet = 1024;
constexpr int kCastNeedsValue154 = 16;
}  // namespace skill

// NPC records (the resource manager's records by template id).
namespace npc {
constexpr std::size_t kId = 0;             // int32
constexpr std::size_t kValue74 = 74;       // int32: 0 refuses skill 37100201
constexpr std::size_t kRequiredSkill = 158;  // int32 the skill a gathering point needs (0: none)
}  // namespace npc

// Resource table 84: a behaviour state that refuses items of a sub-type.
namespace state_rule {
constexpr int kTable = 84;
constexpr std::size_t kState = 0;     // signed byte
constexpr std::size_t kSubType = 1;   // int16
constexpr std::size_t kReminder = 3;  // int32
}  // namespace state_rule

// Resource table 85: per item id two entries {kind; value1; value2}: kind 1
// a confirmation before use (value1 its reminder), kinds 2 and 3 the watch
// armed after use.
namespace use_watch {
constexpr int kTable = 85;
constexpr std::size_t kItemId = 0;   // int32
constexpr std::size_t kEntries = 4;  // two entries of 9 bytes
constexpr std::size_t kEntrySize = 9;
constexpr int kEntryCount = 2;
constexpr std::size_t kKind = 0;     // byte
constexpr std::size_t kValue1 = 1;   // int32
constexpr std::size_t kValue2 = 5;   // int32
constexpr int kKindConfirm = 1;
constexpr int kKindFieldWatch = 2;
constexpr int kKindGainEffect = 3;
}  // namespace use_watch

// Resource table 105: the rules of the item-on-item tools, rows of at
// least kMinRowSize bytes.
namespace tool_rule {
constexpr int kTable = 105;
// A row is for a tool whose class byte, sub-type or id is one of these
// (each when not 0).
constexpr std::size_t kToolClass = 0;    // byte
constexpr std::size_t kToolSubType = 1;  // int16
constexpr std::size_t kToolId = 3;       // int32
// The target: by id when set, else by sub-type, else by its data kind.
constexpr std::size_t kTargetDataKind = 7;  // byte
constexpr std::size_t kTargetSubType = 8;   // int16
constexpr std::size_t kTargetId = 10;       // int32
constexpr std::size_t kConfirmRemind = 14;  // int32, 0 = apply at once
constexpr std::size_t kCursor = 18;         // the cursor name while the tool is held
constexpr std::size_t kCursorWidth = 24;
// Six conditions {byte type; int32 parameter; the text shown when it fails}.
constexpr std::size_t kConditions = 42;
constexpr std::size_t kConditionSize = 133;
constexpr int kConditionCount = 6;
constexpr std::size_t kConditionType = 0;
constexpr std::size_t kConditionParam = 1;
constexpr std::size_t kConditionText = 5;
constexpr std::size_t kConditionTextWidth = 128;
// The watch copied when the tool is applied: the three watched fields of
// the target's next data change ({byte kind; 128-byte text} each).
constexpr std::size_t kWatch = 840;
constexpr std::size_t kWatchSize = 387;
constexpr std::size_t kMinRowSize = 1227;
}  // namespace tool_rule

// Resource table 3: skill records by id (the use checks and their texts).
constexpr int kTableSkills = 3;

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

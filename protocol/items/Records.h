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
constexpr std::size_t kShortcutFlag = 583;  // byte: may stand on the shortcut bar by itself
constexpr std::size_t kMayDrop = 585;     // byte: may be dropped on the ground
constexpr std::size_t kDestroyOnly = 586; // byte: may only be destroyed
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
// Read by the views and the tooltip builder.
constexpr std::size_t kPriceAllowed = kNoRestriction;  // the same byte: non-zero allows the price line
constexpr std::size_t kBindKind = kBindType;  // 0 none, 1, 2
constexpr std::size_t kStoneAttr = kGroupKey;  // the attribute of a stone gear's value
constexpr std::size_t kCurrency = 606;   // signed byte 0 to 3
constexpr std::size_t kPrice = 611;      // int32, when the trade module gives none
constexpr std::size_t kFlag704 = 704;    // byte (IItemwise::GetItemField 1)
constexpr std::size_t kLockShown = 705;  // byte: a passed lock time is still named
constexpr std::size_t kTerritoryLockHidden = 12;  // byte of a class-74 record: no lock time
constexpr std::size_t kTerritoryLock = 37;        // int32 lock time of a class-74 record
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
constexpr std::size_t kMayDrop = 763;   // byte
constexpr std::size_t kDestroyOnly = 764;  // byte
constexpr std::size_t kPickUpValue = 788;  // int32 posted with a pick-up
constexpr std::size_t kQuality = 796;   // signed byte
constexpr std::size_t kProfession = 39;     // byte
constexpr std::size_t kCategory = 40;       // byte, 0 = any
constexpr std::size_t kRequirement = 42;    // signed byte compared with the counting service's value
constexpr std::size_t kUnique = 45;         // byte: only one may be worn
constexpr std::size_t kValue46 = 46;        // int16
constexpr std::size_t kBindKind = 48;       // byte 1 or 2, for items without data
constexpr std::size_t kPart = 49;           // signed byte, the worn cell kind 0 to 18
constexpr std::size_t kMaxDurability = 50;  // int32 hundredths, -1 = none
constexpr std::size_t kSocketCount = 54;    // signed byte, for items without data
constexpr std::size_t kDismantlable = 765;  // byte, 0 = cannot be dismantled
constexpr std::size_t kSaleable = 767;      // byte, 0 = not for sale
constexpr std::size_t kBindOnUse = 769;     // byte, 1 = binds on use
constexpr std::size_t kRestriction1 = 771;  // byte, 0 shows its label; set enables the advance lines
constexpr std::size_t kRestriction2 = 772;  // byte, 0 shows its label
constexpr std::size_t kRepairable = 774;    // byte, 0 = cannot be repaired
constexpr std::size_t kTimeKind = 775;      // byte, 0 = no time limit
constexpr std::size_t kMaxLevel = 792;      // int16, below 1 = open
constexpr std::size_t kMinLevel = 794;      // int16, below 1 = open
constexpr std::size_t kSuitId = 797;        // int32, 0 or less = none
constexpr std::size_t kRefine = 801;        // signed byte, for items without data
constexpr std::size_t kBaseValues = 802;    // eight int16: kinds 16, 17, 19, 20, 25, 26, 5, 6
constexpr std::size_t kExtras = 822;        // three 4-byte attribute entries
constexpr int kExtraCount = 3;
constexpr std::size_t kAltIcon = 862;       // int16
constexpr std::size_t kFlag1919 = 1919;     // byte (IItemwise::GetItemField 1)
constexpr std::size_t kLockShown = 1920;    // byte: a passed lock time is still named
constexpr std::size_t kFashionKeys = 1924;  // int32 per fashion attribute: key of its maximum's record
constexpr std::size_t kGrowthMultiple = 1937;  // byte, hundredths
// The record that stands in for a missing one.
constexpr int kFallbackId = 10101000;
// The sub-type of head decorations.
constexpr int kSubTypeHeadDecoration = 107;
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
constexpr std::size_t kMayDrop = 564;   // byte (the tooltip's notice 1 too)
constexpr std::size_t kDestroyOnly = 565;  // byte (the tooltip's notice 2 too)
constexpr std::size_t kAltIcon = 29;     // int16
constexpr std::size_t kDescription = 33;  // text up to the restriction bytes
constexpr std::size_t kDescriptionWidth = 527;
constexpr std::size_t kRestrictions = 560;  // four bytes 560 to 563, 0 shows a label
constexpr std::size_t kBindOnUse = 563;  // byte, 1 = binds on use
constexpr std::size_t kNotice1 = 564;    // byte, 0 shows notice 1
constexpr std::size_t kNotice2 = 565;    // byte, 1 shows notice 2
constexpr std::size_t kLevelNeed = 569;  // int16
constexpr std::size_t kTalentKey = 571;  // int16, key of the talent text in resource table 48
constexpr std::size_t kValueA = 583;     // int32
constexpr std::size_t kValueB = 587;     // int32
constexpr std::size_t kFlag618 = 618;    // byte (IItemwise::GetItemField 1)
constexpr std::size_t kLockShown = 619;  // byte: a passed lock time is still named
constexpr std::size_t kDivine = 620;     // byte: the name is prefixed
constexpr std::size_t kLevel = 621;      // int16, for pets without data
}  // namespace pet

// The card table.
namespace card {
constexpr std::size_t kSize = 625;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 12;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kSubType = 556;   // int32 (the one reading of this field)
constexpr std::size_t kQuality = 560;   // signed byte
constexpr std::size_t kMaxStack = 561;  // byte
constexpr std::size_t kMayDrop = 570;   // byte
constexpr std::size_t kDestroyOnly = 571;  // byte
constexpr std::size_t kIcon = 4;        // int32
constexpr std::size_t kAltIcon = 8;     // int16
constexpr std::size_t kDescription = 44;  // text
constexpr std::size_t kDescriptionWidth = 512;
constexpr std::size_t kBindOnUse = 567;   // byte, 1 = binds on use
constexpr std::size_t kShowBinding = 569; // byte
constexpr std::size_t kVanishes = 572;    // byte: disappears when taken out
constexpr std::size_t kPrice = 577;       // int32
constexpr std::size_t kAttrs = 592;       // three 4-byte attribute entries
constexpr int kAttrCount = 3;
constexpr std::size_t kParts = 604;       // nineteen bytes: the equipment parts the card fits
constexpr int kPartCount = 19;
constexpr std::size_t kFlag623 = 623;     // byte (IItemwise::GetItemField 1)
constexpr std::size_t kLockShown = 624;   // byte: a passed lock time is still named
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
// The fields the use checks and the item skills read besides those above
// and below (the same record layout in resource table 3, the skill module
// and the cast module): the skill type of the use checks is the kind at 44,
// the profession of class-61 items the byte at 47, the cost the first cost.
constexpr std::size_t kCoolDownClass = 48;     // byte: 9 shows its cool-down reminder
constexpr std::size_t kShortcutCastKind = 49;  // byte: 1 plain, 2 toggled (shortcut cells)
constexpr std::size_t kRuleFlags = 178;     // int16 (the channel flag's field): 0x10 any target, 0x100 gathering; 1 the effect list applies
constexpr std::size_t kTargetTemplate = 180;  // int32 the target the skill is meant for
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
constexpr std::size_t kMaxLevel = 45;      // byte, 0 = no levels
constexpr std::size_t kProfessionByte = 47;  // byte, 0 = any
constexpr std::size_t kCostKind = 153;     // byte, 5 = the cost at 154 is spirit power
constexpr std::size_t kSpiritCost = 154;   // int32
constexpr std::size_t kChannelFlag = 178;  // int16, non-zero: a channel time
constexpr std::size_t kChannelTime = 184;  // int16 seconds
constexpr std::size_t kSecondCost = 197;   // int16
constexpr std::size_t kFirstCost = 199;    // int16
constexpr std::size_t kRequiredItem = 206; // int32, 0 or less = none
constexpr std::size_t kSkillType = 216;    // signed byte 1 to 3
constexpr std::size_t kCastTime = 220;     // int16 tenths of a second
constexpr std::size_t kCoolDown = 225;     // int32
constexpr std::size_t kDescription = 247;  // text
constexpr std::size_t kDescriptionWidth = 512;
constexpr int kCostKindSpirit = 5;
constexpr int kKindSoul = 26;  // a soul skill shows its notice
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
constexpr std::size_t kName = 4;
constexpr std::size_t kNameWidth = 13;  // up to the quality byte
constexpr std::size_t kQuality = 17;    // signed byte 1 to 8
constexpr std::size_t kAltIcon = 30;    // int16
constexpr std::size_t kRestrictions = 556;  // bytes 556 to 559, 0 shows a label
constexpr std::size_t kBindOnUse = 559;     // byte, 1 = binds on use
constexpr std::size_t kNotice1 = 560;       // byte, 0 shows notice 1
constexpr std::size_t kNotice2 = 561;       // byte, 1 shows notice 2
constexpr std::size_t kDivine = 641;        // byte: the name is prefixed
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

// The resource tables and record files the item views and the tooltip
// builder read (rows keyed by their leading int32 unless said otherwise).
namespace tip_tables {
constexpr int kSkillsById = 3;        // skill rows by id: the profession byte at +47
constexpr int kPetGrowth = 8;         // the growth record of a pet item
constexpr int kSuitPieces = 9;        // equipment names of suit pieces at +4
constexpr int kSuits = 24;            // suit records: the name at +4
constexpr int kRefineBonus = 25;      // keyed by refine level: int16 bonus at +4
constexpr int kSoulPrefixes = 39;     // the name prefix of a soul at +4
constexpr int kTable48 = 48;          // pet talent texts at +268, weapon-spirit owners' names at +4
constexpr int kBookParts = 63;        // keyed by skill: nineteen part bytes from +4
constexpr int kLevelValues = 73;      // int32 values by index from +4
constexpr int kFashionMaxima = 77;    // forty 8-byte entries from +46
constexpr int kWeaponSpirits = 102;   // spirit records
constexpr std::size_t kNameAt = 4;
constexpr std::size_t kNameWidth = 32;
// Resource table 25.
constexpr std::size_t kRefineBonusValue = 4;  // int16
// Resource table 77: the last entry of an attribute kind gives its maximum.
constexpr std::size_t kFashionEntries = 46;
constexpr std::size_t kFashionEntrySize = 8;  // kind byte, then an uint16 two bytes further
constexpr int kFashionEntryCount = 40;
// Resource table 8 (the growth record of a pet).
constexpr std::size_t kGrowthQuality = 17;   // signed byte 1 to 8
constexpr std::size_t kGrowthTalents = 591;  // int32 below level 40, 595 below 70, 599 from 70
constexpr std::size_t kGrowthKind = 603;     // int32: 0 ordinary, 34100000/34100001 the first kind
// Resource table 48.
constexpr std::size_t kTalentText = 268;
constexpr std::size_t kTalentTextWidth = 256;
// Resource table 63.
constexpr std::size_t kBookPartBytes = 4;
constexpr int kBookPartCount = 19;
// Resource table 73: the int32 of index i at +4 + 4 i.
constexpr std::size_t kLevelValuesAt = 4;
constexpr int kSpiritExperienceRow = 3131;  // + the spirit's grade
// Resource table 102: grade byte, then two attribute slots of 6 bytes
// {attribute byte, a spare byte, int16 base, int16 growth}; attribute 0 = none.
constexpr std::size_t kSpiritGrade = 8;
constexpr std::size_t kSpiritSlots = 14;
constexpr std::size_t kSpiritSlotSize = 6;
constexpr int kSpiritSlotCount = 2;
constexpr std::size_t kSpiritSlotBase = 2;
constexpr std::size_t kSpiritSlotGrowth = 4;
// The head-decoration upgrade file (item_tables::kFileHeadDecoration):
// rows keyed by the growth value (2 bytes), the maximum spirit power as
// int16 at +2.
constexpr int kHeadDecorationKeyWidth = 2;
constexpr std::size_t kHeadDecorationPower = 2;
}  // namespace tip_tables

// The item logic's own tables read by the tooltip builder: the essence
// table (the ninth table), the essence attribute table (the eleventh) and
// the HP/MP bead table (the twelfth).
namespace essence {
constexpr int kFieldCount = 12;        // int32 values from +4, copied into the data from +189
constexpr std::size_t kFields = 4;
}  // namespace essence
namespace essence_attr {
constexpr int kKeyWidth = 2;           // int16 attribute key at +0
constexpr std::size_t kName = 2;
constexpr std::size_t kNameWidth = 49;
constexpr std::size_t kShownValue = 51;  // int16, shown after each entry
constexpr std::size_t kDivisor = 53;     // int16
}  // namespace essence_attr
namespace bead {
// Capacities (int32) and regenerations (int16) of actor HP, actor MP, pet
// HP and pet MP, then the interval in seconds.
constexpr std::size_t kCapacities[4] = {4, 10, 16, 22};
constexpr std::size_t kRegenerations[4] = {8, 14, 20, 26};
constexpr std::size_t kInterval = 28;  // byte
}  // namespace bead

// The general record that stands in for a missing one.
constexpr int kFallbackGeneralId = 20100001;
// Icon resource ids: the icon number's low 16 bits on these bases; a
// record without an icon number draws 1001.
constexpr int kSmallIconBase = 0xCA0000;
constexpr int kLargeIconBase = 0xCC0000;
constexpr int kNoIcon = 1001;

}  // namespace item_records

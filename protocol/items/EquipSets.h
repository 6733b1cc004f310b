#pragma once
// Facts of equipment skills and sets, socket gems and item texts: the
// fields of the equipment's instance data and records they read, the
// resource tables and the event that switches a skill.
#include <cstddef>

// Offsets in the instance data (stItemData) of equipment (data kind 1).
namespace equip_text_data {
constexpr int kEquipmentKind = 1;        // the data kind byte (+9) of equipment
constexpr std::size_t kPrefixKind = 26;  // byte: 1 or 2 select a prefix of the item text
constexpr std::size_t kMarkValue = 92;   // int32: above 0 marks the item text
constexpr std::size_t kTextKey = 195;    // int32: key of the item's text in resource table 39 (0 = none)
constexpr std::size_t kSocketCount = 220;  // signed byte
constexpr std::size_t kSockets = 222;      // entries of 6 bytes: kind, then the gem's attribute (signed)
constexpr std::size_t kSocketSize = 6;
constexpr int kSocketsRead = 3;
constexpr int kGemSocket = 2;
}  // namespace equip_text_data

// Offsets in the equipment block (IEquipItem::GetEquipData).
namespace equip_skill_data {
constexpr std::size_t kDurability = 0;  // int32 hundredths
constexpr std::size_t kSetId = 76;      // int32, 0 or less = none
constexpr std::size_t kSkill = 179;     // int32, 0 or less = none; its family is the id / 100
}  // namespace equip_skill_data

namespace equip_set_tables {
// The equipment rows by id: the set of a member at +797.
constexpr int kMembers = 9;
constexpr std::size_t kMemberId = 0;
constexpr std::size_t kMemberSet = 797;
// Set records by set id: six A, B and C values, one of each per tier (tier
// k is reached with k + 1 members worn).
constexpr int kSets = 24;
constexpr std::size_t kA = 36;
constexpr std::size_t kB = 60;
constexpr std::size_t kC = 84;
constexpr int kTiers = 6;
// Item texts by key: the text at +4.
constexpr int kTexts = 39;
constexpr std::size_t kText = 4;
}  // namespace equip_set_tables

// The appearance list of the text module's operation 29: 19 entries of 288
// bytes from +6346, each beginning with an equipment id.
namespace appearance_list {
constexpr std::size_t kFirst = 6346;
constexpr std::size_t kEntrySize = 288;
constexpr int kEntries = 19;
constexpr std::size_t kSize = kFirst + kEntrySize * kEntries;
}  // namespace appearance_list

// The skill record's int16 that puts a newly gained skill into view.
namespace equip_skill_record {
constexpr std::size_t kShowGained = 178;
}  // namespace equip_skill_record

// (4100, 8, 1, skill, on, 0), sent globally: a skill switched on (1) or off (0).
namespace equip_skill_events {
constexpr int kClass = 4100;
constexpr int kSwitch = 8;
}  // namespace equip_skill_events

#pragma once
// Facts of equipment skills and sets, socket gems and item texts that the
// equipment block (protocol/items/Messages.h) and the tables of the views
// (protocol/items/Records.h) do not already name.
#include <cstddef>

#include "protocol/items/Messages.h"

// Offsets in the instance data (stItemData) of equipment (data kind 1) as
// the item texts and the gem notice read them.
namespace equip_text_data {
constexpr int kEquipmentKind = 1;        // the data kind byte (+9) of equipment
constexpr std::size_t kPrefixKind = 26;  // byte: 1 or 2 select a prefix of the item text
// int32: above 0 marks the item text (the item's set).
constexpr std::size_t kMarkValue = item_data::kBlock + equip_data::kSetId;
// int32: key of the item's text in resource table 39 (0 = none).
constexpr std::size_t kTextKey = item_data::kBlock + equip_data::kSoulId;
constexpr std::size_t kSocketCount = 220;  // signed byte
constexpr std::size_t kSockets = 222;      // entries of 6 bytes: kind, then the gem's attribute (signed)
constexpr std::size_t kSocketSize = 6;
constexpr int kSocketsRead = 3;
constexpr int kGemSocket = 2;
}  // namespace equip_text_data

// Set records by set id (resource table 24): six A, B and C values, one of
// each per tier (tier k is reached with k + 1 members worn).
namespace equip_set_record {
constexpr std::size_t kA = 36;
constexpr std::size_t kB = 60;
constexpr std::size_t kC = 84;
constexpr int kTiers = 6;
}  // namespace equip_set_record

// The appearance list of the text module's operation 29: 19 entries of 288
// bytes from +6346, each beginning with an equipment id.
namespace appearance_list {
constexpr std::size_t kFirst = 6346;
constexpr std::size_t kEntrySize = 288;
constexpr int kEntries = 19;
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

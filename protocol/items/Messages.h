#pragma once
// Item wire facts shared by the item logic, the stand-in host and the
// tests: the 299-byte instance data (stItemData) and its 319-byte wire form
// (stItemNetData), and the item events the item logic sends and takes.
#include <cstddef>

namespace item_data {
constexpr std::size_t kSize = 299;
// Offsets in stItemData.
constexpr std::size_t kUid = 0;          // int64 unique id
constexpr std::size_t kCell = 8;         // byte cell index
constexpr std::size_t kDataKind = 9;     // byte: 0 general, 1 equipment, 2 card, 3 pet, 4 battle mount
constexpr std::size_t kItemId = 10;      // int32 (0 = empty)
constexpr std::size_t kCount = 14;       // signed byte stack count
constexpr std::size_t kBound = 15;       // byte bound flag
constexpr std::size_t kBlock = 16;       // the kind-specific block
constexpr std::size_t kBlockSize = 283;
// General items: the time limit.
constexpr std::size_t kTimeLimited = 21;    // byte time-limit kind (0 = none)
constexpr std::size_t kRemainSeconds = 22;  // int32 remaining seconds
// The int32 lock time in server seconds, by data kind.
constexpr std::size_t kLockTimeGeneral = 38;
constexpr std::size_t kLockTimeEquip = 199;
constexpr std::size_t kLockTimeCard = 35;
constexpr std::size_t kLockTimePet = 218;
constexpr std::size_t kLockTimeBattleMount = 174;
// The two watched ints of IItemwise::CheckItemDataChange (kinds 1 and 2).
constexpr std::size_t kWatchedInt1 = 17;
constexpr std::size_t kWatchedInt2 = 50;
// The level a level-range item of sub-type 209 is used below (int32).
constexpr std::size_t kLevelLimit = 17;
// The two values the tool condition 12 compares.
constexpr std::size_t kToolValueA = 50;  // int32
constexpr std::size_t kToolValueB = 17;  // int32
// Fields of general items the views and the tooltip builder read.
constexpr std::size_t kParamKey = 16;     // byte
constexpr std::size_t kParamValue = 17;   // int32
constexpr std::size_t kSkillOfItem = 34;  // int32: the skill a skill book teaches (0 = the record's)
constexpr std::size_t kExpiryDate = 30;   // int32 C time of timed-use kinds 5 to 8
constexpr std::size_t kOriginKind = 42;   // byte
constexpr std::size_t kIdentified = 43;   // byte; also the weapon spirit's owner key (int32)
constexpr std::size_t kSpiritOwner = 43;  // int32
constexpr std::size_t kEntryCount = 44;   // signed byte; int16 energy of an unidentified essence
constexpr std::size_t kEntries = 45;      // 4-byte entries {attribute, byte, uint16 value}
constexpr std::size_t kEntrySize = 4;
constexpr int kEntryRoom = 63;            // entries that fit before the end of the data
constexpr std::size_t kSpiritLevel = 47;  // byte
constexpr std::size_t kSpiritExperience = 48;  // int32
// A stone gear's stones: three {kind, count} byte pairs (kinds outside 1
// to 3 are empty), all before the grade int at +50.
constexpr std::size_t kStoneEntries = 44;
constexpr std::size_t kStoneEntrySize = 2;
constexpr int kStoneEntryCount = 3;
constexpr std::size_t kStoneGrade = 50;   // int32
constexpr std::size_t kTerritoryText = 51;  // text of territory items (class 58, sub-type 268)
constexpr std::size_t kPlayerName = 52;     // text of weapon spirits; never read with the one at 51
constexpr std::size_t kInstanceTextWidth = 32;
constexpr std::size_t kSpiritPercent = 84;  // byte
// The HP/MP bead's values: current int32, capacity int32 and regeneration
// int16 of actor HP, actor MP, pet HP and pet MP.
constexpr std::size_t kBeadCurrents[4] = {43, 53, 63, 73};
constexpr std::size_t kBeadCapacities[4] = {47, 57, 67, 77};
constexpr std::size_t kBeadRegenerations[4] = {51, 61, 71, 81};
// A fresh essence's data: these two bytes, then the essence record's twelve
// int32 fields.
constexpr std::size_t kEssenceMarkA = 187;
constexpr std::size_t kEssenceMarkB = 188;
constexpr std::size_t kEssenceFields = 189;
// Where the timed-use and unlock fields lie, by the data kind (+9).
constexpr std::size_t kUnlockTime[4] = {93, 216, 39, 222};
constexpr std::size_t kTimedKindEquip = 182;
constexpr std::size_t kTimedSecondsEquip = 183;
constexpr std::size_t kTimedDateEquip = 191;
}  // namespace item_data

// The equipment block: the kind-specific block of equipment data, from
// item_data::kBlock; offsets within it. Counts are clamped to the room their
// arrays have.
namespace equip_data {
constexpr std::size_t kSize = item_data::kBlockSize;
constexpr std::size_t kDurability = 0;     // int32 hundredths
constexpr std::size_t kMaxDurability = 4;  // int32 hundredths
constexpr std::size_t kQuality = 8;        // signed byte, 0 = the record's
constexpr std::size_t kRefine = 9;         // signed byte
constexpr std::size_t kNameForm = 10;      // byte: 1 or 2 select a prefixed name
constexpr std::size_t kBaseAttrs = 11;     // eight 4-byte entries: pairs 0/1, 2/3, then 4 singles
constexpr int kBaseAttrCount = 8;
constexpr std::size_t kExtraCount = 43;    // signed byte
constexpr std::size_t kExtras = 44;
constexpr int kExtraRoom = 5;              // entries before the fashion count
constexpr std::size_t kFashionCount = 65;  // signed byte
constexpr std::size_t kFashions = 66;
constexpr int kFashionRoom = 2;            // entries before the bind kind
constexpr std::size_t kBindKind = 74;      // byte 1 or 2 (data +90)
constexpr std::size_t kBlockFlag = 75;     // byte
constexpr std::size_t kSetId = 76;         // int32: the item's equipment set, 0 or less = none
constexpr std::size_t kSockets = 80;       // signed byte
constexpr std::size_t kFilledSockets = 81; // signed byte
constexpr std::size_t kSocketRecords = 82; // 28-byte records: entry count byte, then 4-byte entries
constexpr std::size_t kSocketSize = 28;
constexpr int kSocketRoom = 3;             // records up to the time limit
constexpr int kSocketEntryRoom = 6;
constexpr std::size_t kTimeKind = 166;     // byte, 0 = none
constexpr std::size_t kRemainSeconds = 167;  // int32
constexpr std::size_t kRanOut = 171;       // int32, non-zero: shown when no seconds are left
constexpr std::size_t kExpiry = 175;       // int32 C time
constexpr std::size_t kSoulId = 179;       // int32, 0 = none; also the skill the equipment gives
constexpr std::size_t kAdvanceLevel = 223; // byte, 0 = take the refine level
constexpr std::size_t kAdvanceProgress = 224;  // byte percent
}  // namespace equip_data

// An attribute entry, wherever it stands: kind (signed, negative = empty),
// flag (2 = percentage) and an uint16 value.
namespace attr_entry {
constexpr std::size_t kSize = 4;
constexpr std::size_t kKind = 0;
constexpr std::size_t kFlag = 1;
constexpr std::size_t kValue = 2;
constexpr int kFlagPercent = 2;
}  // namespace attr_entry

// The pet variant of the instance data (offsets from its start).
namespace pet_data {
constexpr std::size_t kBandValue = 10;    // int32: / 100000 is the id band
constexpr std::size_t kLevel = 38;        // int16
constexpr std::size_t kStatValue = 44;    // int16
constexpr std::size_t kCategory = 50;     // byte 1 to 5
constexpr std::size_t kLastA = 52;        // int32
constexpr std::size_t kLastB = 56;        // int32
constexpr std::size_t kLearntCount = 60;  // byte
constexpr std::size_t kLearnt = 61;       // one byte each
constexpr int kLearntShown = 3;
constexpr std::size_t kRebirthCount = 64; // byte
constexpr std::size_t kRebirthValue = 65; // int16
constexpr std::size_t kShownLevel = 92;   // int16 (IPetItem::GetLevel)
constexpr std::size_t kGrowth[4] = {98, 110, 122, 134};    // int32
constexpr std::size_t kAptitude[4] = {102, 114, 126, 138};  // int32
// Seven 7-byte skill slots {flag byte, 1 = learnt; int32 skill id} from 145.
// The grade (185), the training level (186) and the evolution count (192)
// keep their places: a slot is read only while its flag and id lie before
// them, so slot 6, whose flag would be the training level's high byte, is
// never read.
constexpr std::size_t kSkillSlots = 145;
constexpr std::size_t kSkillSlotSize = 7;
constexpr int kSkillSlotsRead = 6;
constexpr std::size_t kGrade = 185;         // signed byte
constexpr std::size_t kTrainingLevel = 186; // int16
constexpr std::size_t kEvolutionCount = 192;  // byte
constexpr std::size_t kEvolutions = 193;      // 5-byte entries, int32 skill id first
constexpr std::size_t kEvolutionSize = 5;
constexpr int kEvolutionRoom = 5;             // entries before the lock time at 218
}  // namespace pet_data

// The battle-mount variant of the instance data.
namespace battle_mount_data {
constexpr std::size_t kLevel = 31;  // int16
}  // namespace battle_mount_data

namespace item_net_data {
constexpr std::size_t kSize = 319;
// Offsets in stItemNetData.
constexpr std::size_t kUid = 0;
constexpr std::size_t kItemId = 8;
constexpr std::size_t kUnmapped1 = 12;  // 4 bytes the conversions never touch
constexpr std::size_t kDataKind = 16;
constexpr std::size_t kCount = 17;
constexpr std::size_t kCell = 18;
constexpr std::size_t kBound = 19;
constexpr std::size_t kBlock = 20;
constexpr std::size_t kUnmapped2 = 303;  // 16 bytes the conversions never touch
}  // namespace item_net_data

// Item events the item logic sends or takes (class 3300 and the loading
// step every module reports).
namespace item_events {
constexpr int kItemClass = 3300;
constexpr int kItemExpired = 3;  // p1 = the view whose time ran out (sent)
constexpr int kViewGone = 9;     // p1 = a view to take out of the timed views (posted)
constexpr int kWornChanged = 8;  // global, p1 = a worn item whose time ran out, p4 = 1 (sent)
constexpr int kEquipExpired = 25;  // global: an equipment's time ran out (posted)
constexpr int kLoadingClass = 2200;
constexpr int kLoadingStep = 9;  // (2200, 9, 1, 1, 0, 0) once the start is done
}  // namespace item_events

#include "protocol/RequestSizes.h"
#include "protocol/items/CoolDowns.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/NewArrivals.h"
#include "protocol/items/UseReplies.h"

// Every (2700, number) the item deliverable handles, with the host's record
// of it. Messages 3 and 110 carry the character data the cool-downs read
// (the item logic takes the role block from the role-data module by p1).
namespace items_msg {
inline constexpr protocol::stReplySize kReplySizes[] = {
    {item_msg::kItemOp, item_reply::kRecordSize},
    {item_msg::kRoleEntry, cooldown_msg::kCharacterDataSize},
    {item_server::kDataReadyMsg, cooldown_msg::kCharacterDataSize},
    {item_server::kMoneyMsg, item_server::kMoneySize},
    {item_msg::kMisc, cooldown_msg::kUpdateSize},
    {item_server::kAttrMsg, item_server::kAttrSize},
    {cooldown_msg::kReply49, cooldown_msg::kReply49Size},
    {item_server::kReply123Msg, item_server::kReply123Size},
    {item_msg::kNpcRequest, rclick_reply::kSize},
    {item_msg::kItemText, name_check_reply::kSize},
    {new_arrival::kSkillsLearned, new_arrival::kSkillsLearnedSize},  // the new-item bar
};
}  // namespace items_msg

#pragma once
// Cool-down wire facts shared by the cool-down manager, the stand-in host
// and the tests: the cool-down parts of the character data (2700, 3) and
// its re-sync (2700, 110), the server's cool-down update (2700, 15), reply
// 49, the host's cast and attack-failure records, the cool-down events the
// manager posts, the group table and the skill record fields it reads.
#include <cstddef>
#include <cstdint>

#include "framework/Unscrambler.h"

namespace cooldown_msg {

// (2700, 3) and (2700, 110): offsets in the body.
constexpr int kCharacterData = 3;
constexpr int kResync = 110;
constexpr std::size_t kOwnerCount = 42611;     // int8
constexpr std::size_t kOwnerRecords = 42612;   // the pet records of the item section
constexpr std::size_t kOwnerRecordSize = 2998;
constexpr std::size_t kOwnerRecordEnd = 57606;  // the item section's trump section begins here
// The room the owner records have before the next section: 5 records.
constexpr int kOwnerRecordRoom = static_cast<int>((kOwnerRecordEnd - kOwnerRecords) / kOwnerRecordSize);
constexpr std::size_t kOwnerId = 0;            // int64, at the start of a record
constexpr std::size_t kOwnerEntries = 2902;    // 8 entries of 12 bytes
constexpr std::size_t kOwnerEntrySize = 12;
constexpr int kOwnerEntryCount = 8;
constexpr std::size_t kOwnerEntryId = 0;       // int32
constexpr std::size_t kOwnerEntryEndSec = 4;   // int32 seconds of the server clock
constexpr std::size_t kOwnerEntryEndUsec = 8;  // int32 microseconds
constexpr std::size_t kPlayerCount = 111002;   // int8
constexpr std::size_t kPlayerEntries = 111003;
constexpr std::size_t kPlayerEntrySize = 8;
constexpr std::size_t kPlayerEntryId = 0;      // int32
constexpr std::size_t kPlayerEntryTenths = 4;  // int32 remaining tenths of a second
// The body holds every player entry an int8 count can name.
constexpr std::size_t kCharacterDataSize = kPlayerEntries + 127 * kPlayerEntrySize;
// Owner times this far ahead of the server clock are ignored.
constexpr long long kMaxAheadSeconds = 2147483;

// (2700, 15) operation 59: the server's cool-down update.
constexpr int kMisc = 15;
constexpr int kUpdateOperation = 59;
constexpr std::size_t kUpdateOp = 0;       // uint8
constexpr std::size_t kUpdateCount = 1;    // int8
constexpr std::size_t kUpdateEntries = 2;  // entries of 8 bytes: int32 skill id, int32 remaining tenths
constexpr std::size_t kUpdateEntrySize = 8;
constexpr std::size_t kUpdateError = 10251;  // int16
constexpr std::size_t kUpdateSize = kUpdateError + 2;

// (2700, 49) result 0 with operation 9 clears skills of four types.
constexpr int kReply49 = 49;
constexpr std::size_t kReply49Result = 0;  // int16
constexpr std::size_t kReply49Op = 2;      // uint8
constexpr std::size_t kReply49Size = 3;
constexpr int kReply49ResetOp = 9;

}  // namespace cooldown_msg

namespace cooldown_events {

// (2600, 1814) p1: the host's cast record; (2600, 1815) p1: the packed
// attack-failure record.
constexpr int kActionClass = 2600;
constexpr int kSkillCast = 1814;
constexpr std::size_t kCastSerial = 0;   // int32
constexpr std::size_t kCastActor = 4;    // int32
constexpr std::size_t kCastSkill = 12;   // int32
constexpr std::size_t kCastRecordSize = 16;
// The item logic writes this record before a noticed cast; the cool-down
// manager reads it by the offsets above. One layout for both sides.
struct stSkillCastRecord {
  std::int32_t nSerial;
  std::int32_t nActor;  // the caster's net id
  std::int32_t nUnused;
  std::int32_t nSkill;
};
static_assert(offsetof(stSkillCastRecord, nSerial) == kCastSerial && offsetof(stSkillCastRecord, nActor) == kCastActor &&
                  offsetof(stSkillCastRecord, nSkill) == kCastSkill && sizeof(stSkillCastRecord) == kCastRecordSize,
              "the cast record's layout");
constexpr int kAttackFailed = 1815;
constexpr std::size_t kFailError = 0;    // int16
constexpr std::size_t kFailActorKind = 2;  // uint8: 1 the player, 2 the pet
constexpr std::size_t kFailSerial = 3;   // int32
constexpr std::size_t kFailRecordSize = 7;

// (2200, 12): the player left the map.
constexpr int kMapClass = 2200;
constexpr int kMapLeft = 12;

// Posted by the cool-down manager: (3300, 23 / 24, list, id, owner high,
// owner low). List 0 the skills, 1 the groups.
constexpr int kItemClass = 3300;
constexpr int kStarted = 23;
constexpr int kEnded = 24;
constexpr int kSkillList = 0;
constexpr int kGroupList = 1;

}  // namespace cooldown_events

// The cool-down group table (record loader file, keyed by the 4-byte id).
namespace cooldown_group {
constexpr std::size_t kId = 0;      // int32
constexpr std::size_t kNext = 4;    // int32: the group starting with this one (0 none)
constexpr std::size_t kKind = 8;    // uint8
constexpr std::size_t kTenths = 9;  // int32 fixed length
constexpr std::size_t kSize = 13;
constexpr int kKindAttribute = 1;   // length from the owner's attribute 11
constexpr int kKindMidnight = 2;    // until the next local midnight
constexpr int kAttributeLength = 11;
// Group 7 is always kept under the player's id.
constexpr int kPlayerGroup = 7;
}  // namespace cooldown_group

// The skill record fields the cool-downs read (the host's 951-byte record).
namespace cooldown_skill {
constexpr std::size_t kType = 44;            // int8
constexpr std::size_t kTenths = 225;         // int32
constexpr std::size_t kGroup = 229;          // int8
constexpr std::size_t kExtraTenths = 230;    // int32
constexpr std::size_t kExtraMode = 234;      // int8
constexpr std::size_t kStateCondition = 235;  // int16
constexpr std::size_t kRecordSize = 951;
constexpr int kRetiredModeA = 19;
constexpr int kRetiredModeB = 20;
constexpr int kMapLeftType = 20;
}  // namespace cooldown_skill

// The files the cool-down manager opens (stored scrambled): the group table
// and its eight images in the order it makes them.
namespace cooldown_files {
inline constexpr auto kGroupTable = Scramble("ResBin\\Wrp\\mv5_cooldown_group.bin");
inline constexpr auto kQuarterMask = Scramble("res\\uires\\cooldown\\quarter_mask.gsa");
inline constexpr auto kSweepEdge = Scramble("res\\uires\\cooldown\\sweep_edge.gsa");
inline constexpr auto kFinishFlash = Scramble("res\\uires\\cooldown\\finish_flash.gsa");
inline constexpr auto kAltDigits = Scramble("res\\uires\\cooldown\\digits_bright.gsa");
inline constexpr auto kDigits = Scramble("res\\uires\\cooldown\\digits.gsa");
inline constexpr auto kMinutes = Scramble("res\\uires\\cooldown\\unit_minutes.gsa");
inline constexpr auto kHours = Scramble("res\\uires\\cooldown\\unit_hours.gsa");
inline constexpr auto kDays = Scramble("res\\uires\\cooldown\\unit_days.gsa");
inline const char* const kImages[8] = {kQuarterMask.text, kSweepEdge.text, kFinishFlash.text, kAltDigits.text,
                                       kDigits.text,       kMinutes.text,   kHours.text,        kDays.text};
}  // namespace cooldown_files

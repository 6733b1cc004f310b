#pragma once
// Wire and table facts of the character-stat modules: reputation, the
// HP/MP reserve bead and the fighting capability.
#include <cstddef>
#include <cstdint>

#include "framework/Unscrambler.h"
#include "protocol/RequestSizes.h"

// Message 15 is shared: the option replies {55, 1 or 2, option, value} and
// the reputation updates {20, int16 type, int32 value, ..., int16 error at
// 10251}. The host's record is large enough for both.
namespace stat_msg {
constexpr int MSG_OPTION = 15;
constexpr std::size_t kOptionRecordSize = 10253;
}  // namespace stat_msg

namespace reputation {
constexpr std::uint8_t kGroupUpdate = 20;
constexpr std::size_t kAtGroup = 0, kAtType = 1, kAtValue = 3, kAtError = 10251;
constexpr int kTypeRoom = 100;
// Posted for every update (type, new, old) and for a level reached (type, new).
constexpr int EVC_REPUTATION = 4600, EV_REPUTATION_CHANGED = 3, EV_REPUTATION_LEVEL = 2;
constexpr int kStyleGain = 22400, kStyleLevel = 22401;
inline constexpr auto kTableFile = Scramble("ResBin\\Wrp\\mv5_reputation.bin");
}  // namespace reputation

namespace hpmp {
constexpr int MSG_BEAD = 121, MSG_NPC = 31;
// Message 121 requests and the reply {int16 error, signed byte type, byte data}.
constexpr std::uint8_t kReqRefill = 1, kReqSetBead = 2;
constexpr std::size_t kReplyAtError = 0, kReplyAtType = 2, kReplyAtData = 3, kReplySize = 4;
constexpr int kReplyRefilled = 1, kReplyBeadSet = 2, kReplyTakenOff = 3, kReplyRefilledAtNpc = 4;
// Message 31 {100, int NPC id, 121, 3 refill / 4 take off}.
constexpr std::uint8_t kNpcGroup = 100, kNpcFunction = 121, kNpcRefill = 3, kNpcTakeOff = 4;
constexpr std::size_t kNpcAtGroup = 0, kNpcAtId = 1, kNpcAtFunction = 5, kNpcAtKind = 6, kNpcReqSize = 7;
// The option reply: {55, 1 or 2, option, value}.
constexpr std::uint8_t kOptionGroup = 55, kOptionAutoRefill = 0;
constexpr std::size_t kOptionAtGroup = 0, kOptionAtKind = 1, kOptionAtOption = 2, kOptionAtValue = 3;
// The bead's record: class ':' at 572 and sub-type 262 at 573.
constexpr std::size_t kRecordAtClass = 572, kRecordAtSubType = 573;
constexpr std::uint8_t kBeadClass = ':';
constexpr int kBeadSubType = 262;
// The four reserves in the bead's item data: {int current, int capacity,
// uint16 largest single use} from 43, 10 bytes apart: actor HP, actor MP,
// pet HP, pet MP.
constexpr std::size_t kReserveAt = 43, kReserveSize = 10, kAtCurrent = 0, kAtCapacity = 4, kAtLargest = 8;
constexpr int kReserveCount = 4;
constexpr int kKindActorHp = 101, kKindActorMp = 102, kKindPetHp = 103, kKindPetMp = 104;
// The sweep table: resource table 108, 4-byte key, seconds at 28.
constexpr int kSweepTable = 108;
constexpr std::size_t kSweepAtSeconds = 28;
constexpr int kContainerBag = 1, kContainerBead = 109;
}  // namespace hpmp

namespace stat_msg {
// The replies the stat modules read, for the fuzz drivers.
inline constexpr protocol::stReplySize kReplySizes[] = {{MSG_OPTION, kOptionRecordSize},
                                                        {hpmp::MSG_BEAD, hpmp::kReplySize}};
}  // namespace stat_msg

namespace capability {
// The score tables (file names ours).
inline constexpr auto kFileQuality = Scramble("ResBin\\Wrp\\mv5_fc_quality.bin");
inline constexpr auto kFileLevel = Scramble("ResBin\\Wrp\\mv5_fc_level.bin");
inline constexpr auto kFileGrade = Scramble("ResBin\\Wrp\\mv5_fc_grade.bin");
inline constexpr auto kFileInlay = Scramble("ResBin\\Wrp\\mv5_fc_inlay.bin");
inline constexpr auto kFileKind2 = Scramble("ResBin\\Wrp\\mv5_fc_kind2.bin");
inline constexpr auto kFilePetAptitude = Scramble("ResBin\\Wrp\\mv5_fc_pet_aptitude.bin");
inline constexpr auto kFilePetGrowth = Scramble("ResBin\\Wrp\\mv5_fc_pet_growth.bin");
inline constexpr auto kFilePetSkillCount = Scramble("ResBin\\Wrp\\mv5_fc_pet_skills.bin");
inline constexpr auto kFilePetRank = Scramble("ResBin\\Wrp\\mv5_fc_pet_rank.bin");
inline constexpr auto kFileKind3 = Scramble("ResBin\\Wrp\\mv5_fc_kind3.bin");
inline constexpr auto kFilePoolGem = Scramble("ResBin\\Wrp\\mv5_fc_pool_gem.bin");
// Resource tables.
constexpr int kTablePet = 50, kTableRule = 77, kTableRuleBonus = 126, kTableKind20 = 102, kTableBonus = 125;
// Containers.
constexpr int kContainerWorn = 3, kContainerPets = 8, kContainerPool = 30, kContainerCollection = 123;
constexpr int kWornCells = 19, kPetCells = 5, kPoolCells = 5;
constexpr int kAttrLevel = 103, kAttrCapability = 147;
// UI elements and the event of a changed own score.
constexpr int kElementOwn = 1031, kElementOther = 1054;
constexpr int kUIUpdateCapability = 170;
}  // namespace capability

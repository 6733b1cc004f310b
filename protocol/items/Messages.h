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
// Equipment: the block's time limit (block bytes 166 and 167).
constexpr std::size_t kEquipTimeLimited = 182;    // byte time-limit kind (0 = none)
constexpr std::size_t kEquipRemainSeconds = 183;  // int32 remaining seconds
// The level a level-range item of sub-type 209 is used below (int32).
constexpr std::size_t kLevelLimit = 17;
// The two values the tool condition 12 compares.
constexpr std::size_t kToolValueA = 50;  // int32
constexpr std::size_t kToolValueB = 17;  // int32
}  // namespace item_data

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
constexpr int kLoadingClass = 2200;
constexpr int kLoadingStep = 9;  // (2200, 9, 1, 1, 0, 0) once the start is done
}  // namespace item_events

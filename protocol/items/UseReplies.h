#pragma once
// The replies of the item use: the name check (2700, 38), the other item
// replies of message 15 (2700, 15) and the right-click reply (2700, 31),
// with the record sizes their handlers read within.
#include <cstddef>

#include "protocol/items/ItemOps.h"

// (2700, 38): the result of a name check.
namespace name_check_reply {
constexpr int kMsg = item_msg::kItemText;
constexpr std::size_t kResult = 0;  // int16
constexpr std::size_t kSize = 2;
constexpr int kAccepted = 0;
constexpr int kTakenA = 1033, kTakenB = 21223;  // the first warning
constexpr int kRefused = 21228;                 // the second warning
}  // namespace name_check_reply

// (2700, 15): byte 0 the operation; the layout after it by operation.
namespace misc_reply {
constexpr int kMsg = item_msg::kMisc;
constexpr std::size_t kOp = 0;
constexpr std::size_t kError = 10251;  // int16, the error code of operations 41, 46 and 54
constexpr std::size_t kSize = 10253;
constexpr int kOpNameCommitted = 25;
constexpr int kOpLook = 41;
constexpr int kOpExpansionOffer = 44;
constexpr int kOpPetCells = 46;
constexpr int kOpActorValue = 54;
// Operation 25.
namespace name {
constexpr std::size_t kResult = 1;  // int32, 0 = committed
constexpr std::size_t kText = 5;    // the new name
constexpr std::size_t kTextWidth = 32;
constexpr std::size_t kActorLow = 37, kActorHigh = 41;  // int32 halves of the actor's 64-bit id
}  // namespace name
// Operation 41.
namespace look {
constexpr std::size_t kByte = 1;
constexpr std::size_t kValue = 2;  // int32
constexpr std::size_t kActorLow = 6, kActorHigh = 10;
}  // namespace look
// Operation 44.
namespace offer {
constexpr std::size_t kCells = 1;  // byte
}
// Operation 46.
namespace pet_cells {
constexpr std::size_t kCount = 1;  // byte, 4 or 5
}
// Operation 54.
namespace actor_value {
constexpr std::size_t kValue = 1;  // int32
constexpr std::size_t kActorLow = 5, kActorHigh = 9;
}  // namespace actor_value
}  // namespace misc_reply

// (2700, 31): the right-click reply; byte 2 = 1 drops a held tool.
namespace rclick_reply {
constexpr int kMsg = 31;
constexpr std::size_t kDrop = 2;
constexpr std::size_t kSize = 3;
}  // namespace rclick_reply

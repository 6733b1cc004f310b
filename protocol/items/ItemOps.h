#pragma once
// The item operation request (message 8) and the other item requests, the
// reply (2700, 8), the container sections the server sends at world entry
// and in that reply, and the role data the item logic reads: numbers,
// body offsets and record sizes, written once for the item logic, the
// stand-in host and the tests.
#include <cstddef>

#include "protocol/RequestSizes.h"

namespace item_msg {

enum : int {
  kItemOp = 8,             // requests of item_op below; the reply (2700, 8)
  kRoleEntry = 3,          // (2700, 3): the role data is ready
  kSkillCast = 13,         // an item skill cast
  kSkillCastSilent = 14,   // the same without the cast notice
  kMisc = 15,              // operations 1, 25 and 44 of item_misc
  kNpcRequest = 31,        // operation 100: an item handed to the current NPC
  kItemText = 38,          // a text of at most 32 bytes
};

// Bytes of each request body (the buffer keeps what it held beyond them).
constexpr int kItemOpBytes = 37;     // the longest body: operation 2, mode 7
// The longest body message 8 carries: the equipment suits' save
// (equip::suit::kRequestBytes).
constexpr int kItemMsgBytes = 282;
constexpr int kSkillCastBytes = 28;
constexpr int kNpcRequestBytes = 11;
inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kItemOp, kItemMsgBytes},
    {kSkillCast, kSkillCastBytes},
    {kSkillCastSilent, kSkillCastBytes},
};

// Every send on the normal path passes 10000 (framework/Request.h).
// Requests behind the player's safe lock: the guard kind and the two
// values handed to ISafeLock::SendGuarded.
struct stGuard {
  int nKind;
  int a;
  int b;
};
constexpr stGuard kGuardDiscard = {16, -1, -1};
constexpr stGuard kGuardBuyBagCells = {6, 4, -1};
constexpr stGuard kGuardLock = {30, -1, -1};
constexpr stGuard kGuardMisc = {22, -1, -1};

// A byte field written -1 is sent as 255; "none" for a sub-container.
constexpr int kNoSubContainer = 255;

// Client containers the server knows under another number: the four pages
// of each of the two storages are one server container with a
// sub-container byte.
struct stServerContainer {
  int nClient;
  int nServer;
  int nSub;
};
inline constexpr stServerContainer kContainerMap[] = {
    {24, 42, 0}, {25, 42, 1}, {26, 42, 2}, {27, 42, 3},
    {39, 39, 0}, {40, 39, 1}, {41, 39, 2}, {42, 39, 3},
};

}  // namespace item_msg

// Operation codes of message 8 (body byte 0) and the offsets of each body.
namespace item_op {

enum : int {
  kQuery = 0,
  kDiscard = 1,
  kUse = 2,
  kEquip = 3,
  kTakeOff = 4,
  kSetShortcut = 5,
  kClearShortcut = 6,
  kMove = 7,
  kItemExpired = 25,
  kSwapShortcut = 32,
  kBuyBagCells = 39,
  kLockItem = 41,
  kUnlockItem = 43,
  kApplyToMount = 58,
  kOpenExtCells = 66,
};

constexpr std::size_t kOp = 0;

namespace query {
constexpr std::size_t kValue = 1;  // int32
}
namespace discard {
constexpr std::size_t kContainer = 1, kSub = 2, kCell = 3, kCount = 4;
constexpr std::size_t kX = 5, kY = 9;  // int32 each: the ground position
}
// Operation 2 by mode (the byte at kMode).
namespace use {
constexpr std::size_t kContainer = 1, kCell = 2, kTargetOrSub = 3, kZero = 4, kMode = 8;
// Plain use: the mode byte is the use parameter, the byte after it 0.
constexpr std::size_t kPlainTail = 9;
// Mode 6, on an actor.
constexpr std::size_t kTargetActor = 9;  // int32
// Mode 5, on another item.
constexpr std::size_t kTargetContainer = 9, kTargetSub = 10, kTargetCell = 11, kOnItemFlag = 12;
// Modes 7 and 3, the casts.
constexpr std::size_t kCastParam = 6;   // int16
constexpr std::size_t kSequence = 9;    // int32
constexpr std::size_t kSkillValue = 13; // int32
constexpr std::size_t kCastZero = 17;   // int32 0
constexpr std::size_t kCastByte21 = 21, kCastByte22 = 22, kFacing = 23, kCastByte24 = 24;
constexpr std::size_t kPosX = 25, kPosY = 29, kRoleValue = 33;  // int32 each
enum : int { MODE_ON_ITEM = 5, MODE_ON_ACTOR = 6, MODE_CAST = 7, MODE_CAST_QUIET = 3 };
}  // namespace use
namespace equip {
constexpr std::size_t kContainer = 1, kCell = 2, kSub = 3, kWornCell = 4, kZero = 5;
}
namespace set_shortcut {
constexpr std::size_t kCell = 1, kSourceKind = 2, kId = 3;  // id: int32
}
namespace clear_shortcut {
constexpr std::size_t kCell = 1;
}
namespace move {
constexpr std::size_t kSrcContainer = 1, kDstContainer = 2, kSrcSub = 3, kSrcCell = 4, kDstSub = 5, kDstCell = 6;
constexpr std::size_t kCount = 7;  // int32
}
namespace expired {
constexpr std::size_t kContainer = 1, kSub = 2, kCell = 3, kOne = 4;
}
namespace swap_shortcut {
constexpr std::size_t kFirst = 1, kSecond = 2;
}
namespace buy_cells {
constexpr std::size_t kOne = 1, kCount = 2;
}
namespace lock {
constexpr std::size_t kContainer = 1, kSub = 2, kCell = 3, kOne = 4;
}
namespace apply_to_mount {
constexpr std::size_t kTargetContainer = 1, kTargetSub = 2, kTargetCell = 3, kTargetOne = 4;
constexpr std::size_t kSrcContainer = 5, kSrcSub = 6, kSrcCell = 7, kSrcOne = 8;
}
namespace open_ext {
constexpr std::size_t kCount = 1;
}

// Source kinds of a shortcut entry (operation 5 and the shortcut section).
enum : int {
  SHORTCUT_BAG_ITEM = 1,
  SHORTCUT_SKILL = 10,
  SHORTCUT_HOST_ENTRY = 41,
  SHORTCUT_MOUNT_ITEM = 46,
};

}  // namespace item_op

// The skill casts (messages 13 and 14, 28 bytes).
namespace item_cast {
constexpr std::size_t kSequence = 0, kSkillId = 4, kZero = 8;  // int32 each
constexpr std::size_t kByte12 = 12, kByte13 = 13, kFacing = 14, kByte15 = 15;
constexpr std::size_t kPosX = 16, kPosY = 20, kRoleValue = 24;  // int32 each
// A noticed cast sends (2600, 1814) first: cooldown_events::stSkillCastRecord.
}  // namespace item_cast

// Message 15, the operations of the item logic.
namespace item_misc {
enum : int { kStateNotice = 1, kNameCommit = 25, kLevelRange = 44 };
constexpr std::size_t kOp = 0;
constexpr std::size_t kRoleByte = 1;  // operation 1
// Operation 25.
constexpr std::size_t kOne = 1, kZero2 = 2, kLinkIndex = 3, kZero4 = 4, kText = 5;
constexpr std::size_t kTextWidth = 32;
}  // namespace item_misc

// Message 31, operation 100.
namespace item_npc {
enum : int { kSubmit = 100 };
constexpr std::size_t kOp = 0, kNpcId = 1;  // int32
constexpr std::size_t kByte5 = 5, kByte6 = 6, kByte7 = 7, kByte8 = 8, kBagCell = 9, kByte10 = 10;
}  // namespace item_npc

// Message 38.
namespace item_text {
constexpr std::size_t kWidth = 32;  // the text with its terminator
}

// The reply (2700, 8): the host's record for message 8.
namespace item_reply {
constexpr std::size_t kResult = 0;  // int16
constexpr std::size_t kOp = 2;      // byte
// Operation 0: container blocks.
constexpr std::size_t kBlockCount = 3;  // signed byte
constexpr std::size_t kBlocks = 4;
constexpr std::size_t kBlockSize = 35890;  // byte 0 the server's container kind, then the section
constexpr int kMaxBlocks = 4;
constexpr std::size_t kRecordSize = kBlocks + kMaxBlocks * kBlockSize;  // 143564
enum : int { BLOCK_BAG = 1, BLOCK_SHORTCUTS = 5, BLOCK_WORN = 30, BLOCK_PETS = 33, BLOCK_PET_STORE = 36 };
constexpr std::size_t kBlockFlag = 1;        // blocks 33 and 36: byte
constexpr std::size_t kPetBlockValue = 20;   // block 33: int32
constexpr std::size_t kStoreBlockValue = 12; // block 36: int32
// Operation 10: the trade pair's value.
constexpr std::size_t kPairValue = 7;  // int32
// Operation 11: the bag size.
constexpr std::size_t kBagSize = 3, kBagValue = 7;  // int32 each
// Operation 17: a value of worn cell 18.
constexpr std::size_t kWornValue = 3;  // int16
// Operation 19: the size of container 123.
constexpr std::size_t kExtSize = 3;  // signed byte
// Operation 1: a forwarded result, selected by the byte at kForwardKind.
constexpr std::size_t kForwardKind = 10;
constexpr std::size_t kForwardInner = 11;  // int16 inner result (kinds 2, 4, 8)
constexpr std::size_t kForwardInnerOp = 13;
constexpr std::size_t kForwardByte = 24;
constexpr std::size_t kForwardInt1 = 11, kForwardInt2 = 15, kForwardInt3 = 19;  // int32 each
// The forwarded message is a fresh record of this size.
constexpr std::size_t kForwardSize = kRecordSize;
enum : int {
  OP_CONTAINERS = 0, OP_FORWARD = 1, OP_EQUIP = 3, OP_TRADE_PAIR = 10, OP_BAG_SIZE = 11, OP_STATE = 12,
  OP_RENT = 13, OP_WORN_VALUE = 17, OP_EXT_SIZE = 19,
};
// Result codes the reply handles by themselves.
constexpr int kResultInState = 20703;
// Event (3700, 2): every reply to an equip request, body in p1.
constexpr int kEquipReplyClass = 3700;
constexpr int kEquipReplyId = 2;
}  // namespace item_reply

// Container sections (the server's wire form).
namespace item_section {
// Bag form: count, capacity, extra value, records.
constexpr std::size_t kBagCount = 0;  // signed byte
constexpr std::size_t kBagCapacity = 1, kBagExtra = 5;  // int32 each
constexpr std::size_t kBagRecords = 9;
// Plain form: count, records.
constexpr std::size_t kPlainCount = 0;
constexpr std::size_t kPlainRecords = 1;
constexpr std::size_t kRecordSize = 299;  // stItemData
// Shortcut form: count, entries {cell, signed kind, int32 id}.
constexpr std::size_t kShortcutCount = 0;
constexpr std::size_t kShortcutEntries = 1;
constexpr std::size_t kShortcutEntrySize = 6;
constexpr std::size_t kShortcutCell = 0, kShortcutKind = 1, kShortcutId = 2;
constexpr int kMaxShortcuts = 32;
// The bag has 120 cells of which the server opens 24 to 120.
constexpr int kBagCells = 120;
constexpr int kBagMinCells = 24;
}  // namespace item_section

// The role data block the host's role-data module gives for (2700, 3).
namespace item_role {
constexpr std::size_t kRoleRecord = 842;  // the character's role record; its item section starts here
constexpr std::size_t kTextRecord = 42413;
constexpr std::size_t kPairTime = 103593, kPairValue = 103597;  // int32 each
constexpr std::size_t kBeadFlag = 103591, kBeadIndex = 103592;  // bytes
constexpr std::size_t kMoney1 = 110938, kMoney2 = 110942, kMoney3 = 110946, kMoney4 = 110950;
constexpr std::size_t kFirstEntry = 111180;  // byte flag
constexpr std::size_t kFinalRecord = 111189;
constexpr std::size_t kFinalRecordSize = 400;
constexpr std::size_t kSize = kFinalRecord + kFinalRecordSize;

// The item section, from the role record's start.
namespace items {
constexpr std::size_t kBag = 0;
constexpr std::size_t kWorn = 35889;
constexpr std::size_t kShortcuts = 41575;
constexpr std::size_t kPetCapacity = 41768;  // byte
constexpr std::size_t kPetCount = 41769;     // signed byte
constexpr std::size_t kPetRecords = 41770;
constexpr std::size_t kPetRecordSize = 2998;  // each begins with the pet's stItemNetData
constexpr std::size_t kTrump = 56764;
constexpr std::size_t kBattleMounts = 102759;
// Records each part has room for.
constexpr int kBagRoom = static_cast<int>((kWorn - kBag - 9) / 299);
constexpr int kWornRoom = static_cast<int>((kShortcuts - kWorn - 1) / 299);
constexpr int kPetRoom = static_cast<int>((kTrump - kPetRecords) / kPetRecordSize);
}  // namespace items
}  // namespace item_role

// The other item messages from the server (their host records).
namespace item_server {
enum : int { kMoneyMsg = 25, kAttrMsg = 47, kReply123Msg = 123, kDataReadyMsg = 110 };
// (2700, 25): the character value, then money 1 to 4.
constexpr std::size_t kMoneyRole = 0, kMoney1 = 4, kMoney2 = 8, kMoney3 = 12, kMoney4 = 16;
constexpr std::size_t kMoneySize = 20;
// (2700, 47): a count, then records of 30 bytes.
constexpr std::size_t kAttrCount = 0, kAttrRecords = 1, kAttrRecordSize = 30;
constexpr std::size_t kAttrContainer = 0, kAttrCell = 2, kAttrChangeCount = 4, kAttrChanges = 5;
constexpr std::size_t kAttrChangeSize = 5;  // byte kind, int32 value
constexpr int kMaxAttrChanges = 5;
constexpr int kMaxAttrRecords = 255;
constexpr std::size_t kAttrSize = kAttrRecords + kMaxAttrRecords * kAttrRecordSize;
// (2700, 123).
constexpr std::size_t kReply123Result = 0, kReply123Kind = 2;
constexpr std::size_t kReply123Size = 3;
}  // namespace item_server

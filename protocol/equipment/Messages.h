#pragma once
// Wire facts of the equipment tools: the operation request (message 22),
// its item positions and reply, the three routes a request takes, the
// operation table, and the numbered answers the tools wait for.
#include <cstddef>
#include <cstdint>

#include "protocol/RequestSizes.h"
#include "protocol/items/ItemOps.h"

namespace equip {

// Message 22 carries every equipment operation, both ways.
constexpr int MSG_EQUIP_OP = 22;

// The host request event: (3800, 4, route kind, pointer to the request).
// The record lives on the sender's stack; the host copies it during the
// call and sends it as message 22.
constexpr int EVC_HOSTREQUEST = 3800;
constexpr int EV_HOSTREQUEST_EQUIP = 4;

// stEquipOpReq: byte 0 the operation code, then the operation's fields.
constexpr std::size_t kEquipOpReqSize = 138;
constexpr std::size_t kReqAtOp = 0;

inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {MSG_EQUIP_OP, static_cast<int>(kEquipOpReqSize)},  // the operation and its fields
    {121, 2},  // the HP/MP bead: {2, bag cell} or {1}
};

// stItemPos: 4 bytes {container, 0xFF, cell, count}.
constexpr std::size_t kItemPosSize = 4;
constexpr std::size_t kPosAtContainer = 0, kPosAtSub = 1, kPosAtIndex = 2, kPosAtCount = 3;
constexpr std::uint8_t kPosSub = 0xFF;
constexpr std::uint8_t kContainerBag = 1;

// stEquipOpAck, the body of (2700, 22): int16 error, byte operation, then
// the operation's data. The host's record is at least as large as the
// largest reply a tool reads (a 299-byte item image from byte 3).
constexpr std::size_t kAckAtErrCode = 0, kAckAtOp = 2, kAckAtData = 3;
constexpr std::size_t kEquipOpAckSize = 302;

// Operation codes. 2 and 3 are sent by no tool; 13 only arrives.
enum EquipOp : int {
  EQUIP_OP_REFINE = 1,
  EQUIP_OP_BESET = 4,
  EQUIP_OP_GEM_COMPOSE = 5,
  EQUIP_OP_STONE_SPLIT = 6,
  EQUIP_OP_CARD_COMPOSE = 7,
  EQUIP_OP_SUIT_WEAR = 8,
  EQUIP_OP_SPLIT_MATERIAL = 9,
  EQUIP_OP_SPLIT_REFINE = 10,
  EQUIP_OP_EXCHANGE_UPGRADE = 11,
  EQUIP_OP_EXCHANGE = 12,
  EQUIP_OP_REFINE_STATE = 13,
  EQUIP_OP_ATTR_REPAIR = 14,
  EQUIP_OP_GODBLESS_CAST = 15,
  EQUIP_OP_CARD_DECOMPOSE = 16,
  EQUIP_OP_EMBROID_SPLIT = 17,
  EQUIP_OP_EMBROID_OPEN = 18,
  EQUIP_OP_EMBROID = 19,
  EQUIP_OP_EMBROID_CLEAR = 20,
  EQUIP_OP_EMBROID_CUT = 21,
  EQUIP_OP_EMBROID_TRANSFER = 22,
  EQUIP_OP_EMBROID_ATTR = 23,
  EQUIP_OP_EMBROID_RESET = 24,
  EQUIP_OP_ATTR_MERGE = 25,
  EQUIP_OP_ATTR_MERGE_PREVIEW = 26,
  EQUIP_OP_GODBLESS_CHOOSE = 27,
  EQUIP_OP_WASH = 28,
  EQUIP_OP_RAISE = 29,
  EQUIP_OP_XIANLI = 30,
  EQUIP_OP_GODSKILL_UPGRADE = 31,
  EQUIP_OP_EMBROID_ATTR_CHANGE = 32,
};
constexpr int kEquipOpMax = 32;

// How a request leaves: the host request event with a route kind, the
// login manager's buffer sent directly, or that buffer behind the safe
// lock with a guard kind. Reply-only codes have no route.
enum class EquipRoute : std::uint8_t { None, HostEvent, Direct, Guarded };

// How an operation is sent.
struct stEquipOpInfo {
  int nOp;
  EquipRoute route;
  int nRouteKind;  // the route kind of (3800, 4), or the guard kind; 0 for the others
};

// The operation table. Op 30 goes with kind 154 for its sub-operation 1
// and 155 for the others (the tool passes its kind).
inline constexpr stEquipOpInfo kEquipOps[] = {
    {EQUIP_OP_REFINE, EquipRoute::HostEvent, 5},
    {EQUIP_OP_BESET, EquipRoute::HostEvent, 11},
    {EQUIP_OP_GEM_COMPOSE, EquipRoute::HostEvent, 14},
    {EQUIP_OP_STONE_SPLIT, EquipRoute::Guarded, 7},
    {EQUIP_OP_CARD_COMPOSE, EquipRoute::HostEvent, 5},
    {EQUIP_OP_SUIT_WEAR, EquipRoute::HostEvent, 6},
    {EQUIP_OP_SPLIT_MATERIAL, EquipRoute::HostEvent, 60},
    {EQUIP_OP_SPLIT_REFINE, EquipRoute::HostEvent, 61},
    {EQUIP_OP_EXCHANGE_UPGRADE, EquipRoute::HostEvent, 5},
    {EQUIP_OP_EXCHANGE, EquipRoute::HostEvent, 5},
    {EQUIP_OP_REFINE_STATE, EquipRoute::None, 0},
    {EQUIP_OP_ATTR_REPAIR, EquipRoute::Direct, 0},
    {EQUIP_OP_GODBLESS_CAST, EquipRoute::HostEvent, 90},
    {EQUIP_OP_CARD_DECOMPOSE, EquipRoute::HostEvent, 102},
    {EQUIP_OP_EMBROID_SPLIT, EquipRoute::HostEvent, 105},
    {EQUIP_OP_EMBROID_OPEN, EquipRoute::HostEvent, 106},
    {EQUIP_OP_EMBROID, EquipRoute::HostEvent, 107},
    {EQUIP_OP_EMBROID_CLEAR, EquipRoute::Guarded, 40},
    {EQUIP_OP_EMBROID_CUT, EquipRoute::Guarded, 39},
    {EQUIP_OP_EMBROID_TRANSFER, EquipRoute::Direct, 0},
    {EQUIP_OP_EMBROID_ATTR, EquipRoute::HostEvent, 107},
    {EQUIP_OP_EMBROID_RESET, EquipRoute::HostEvent, 107},
    {EQUIP_OP_ATTR_MERGE, EquipRoute::HostEvent, 121},
    {EQUIP_OP_ATTR_MERGE_PREVIEW, EquipRoute::HostEvent, 5},
    {EQUIP_OP_GODBLESS_CHOOSE, EquipRoute::HostEvent, 90},
    {EQUIP_OP_WASH, EquipRoute::HostEvent, 151},
    {EQUIP_OP_RAISE, EquipRoute::HostEvent, 152},
    {EQUIP_OP_XIANLI, EquipRoute::HostEvent, 155},
    {EQUIP_OP_GODSKILL_UPGRADE, EquipRoute::HostEvent, 156},
    {EQUIP_OP_EMBROID_ATTR_CHANGE, EquipRoute::HostEvent, 157},
};

// The row of an operation code, or null for a code no tool uses.
constexpr const stEquipOpInfo* FindEquipOp(int nOp) {
  for (const stEquipOpInfo& info : kEquipOps) {
    if (info.nOp == nOp) return &info;
  }
  return nullptr;
}

// Xianli sub-operation 1 goes with its own route kind.
constexpr int kXianliWashRouteKind = 154;

// The safe lock's check-only call: SendGuarded(24, 0, null, 0, 0, -1) sends
// nothing; the host answers (5400, 4, 24) when the check passed and
// (5400, 2, 24, ...) when it was refused.
constexpr int kGuardRefineCheck = 24;
constexpr int EVC_SAFELOCK = 5400;
constexpr int EV_SAFELOCK_PASSED = 4;
constexpr int EV_SAFELOCK_REFUSED = 2;
// Guarded item-use requests on message 8: the equipment lock and the
// equipment-skill modes.
constexpr int kGuardEquipLock = 13;
constexpr int kGuardEquipSkill = 21;

// The NPC function chosen, (3100, 9, _, function); the number opens a tool
// and is its route kind.
constexpr int EVC_NPC = 3100;
constexpr int EV_NPC_FUNCTION = 9;
constexpr int kNpcGodBlessCast = 90;

// The host's choice prompt: (3100, 5, id, choice) the player picked a
// choice, answered by the module with the posted (3100, 6, ok); then
// (3100, 7, id, choice) confirmed, or (3100, 8, id) closed.
constexpr int EV_CHOICE_PICKED = 5;
constexpr int EV_CHOICE_ACK = 6;
constexpr int EV_CHOICE_CONFIRMED = 7;
constexpr int EV_CHOICE_CLOSED = 8;

// Message-box answers of the dialog scripts, (2600, 1301, answer id).
constexpr int EVC_CONFIRM = 2600;
constexpr int EV_BOX_ANSWER = 1301;
constexpr int kAnswerSplitFirst = 66200, kAnswerSplitLast = 66298;
constexpr int kAnswerSplitRefine = 66201, kAnswerSplitMaterial = 66202;
constexpr int kAnswerGodBlessCast = 66300;
constexpr int kAnswerAttrMerge = 66301;
constexpr int kAnswerGodBlessApply = 66302;
constexpr int kAnswerWash = 66303;
constexpr int kAnswerRaise = 66304;

// Numbered confirmation reminders answered by (3900, 2, number, 1 = yes).
constexpr int EVC_REMIND = 3900;
constexpr int EV_REMIND_ANSWER = 2;

// Boxes answered through callback kind 33 by box id.
constexpr int kBoxRefine = 23;
constexpr int kBoxBeset = 24;
constexpr int kBoxEmbroider = 33;

// Item moved between UI elements: (3300, 20, source element, source
// index, target element).
constexpr int EVC_ITEM = 3300;
constexpr int EV_ITEM_MOVED = 20;
constexpr int kElementBag = 1;
// The bag changed, (3300, 12).
constexpr int EV_BAG_CHANGED = 12;

// Presentation cues, posted as (4200, 16, cue).
constexpr int EVC_PRESENTATION = 4200;
constexpr int EV_PRESENTATION_CUE = 16;
constexpr std::uint32_t kCueOpStart = 0xE7AD700Bu;
constexpr std::uint32_t kCueOpSuccess = 0x7A9981F0u;
constexpr std::uint32_t kCueOpError = 0x88187C4Cu;

// Bless casting. Op 15: charm position at 1, equipment position at 5. Op
// 27: equipment position at 1, the byte 2 at 5. The success reply of op 15
// carries the latest bless from byte 3: a count byte and two entries.
namespace godbless {
constexpr std::size_t kCastAtCharm = 1, kCastAtEquip = 5;
constexpr std::size_t kApplyAtEquip = 1, kApplyAtChoice = 5;
constexpr int kApplyChoice = 2;
constexpr std::size_t kReplyAtLatest = 3, kLatestSize = 9;
constexpr int kLatestRoom = 2;
}  // namespace godbless

// Costume embroidery. Every request names the costume at 1 and the hole
// at 5. Op 18: uint16 number of material cells at 6, one position per
// cell from 8 (at most 10). Ops 19 and 23: an embroidery material at 6;
// op 23 also a clear material at 10. Op 24: 2 (keep the offer) or 1 at 6.
// Ops 20, 21 and 22 (the costume tools) write only bytes 0 to 9: the tool
// at 6. Op 32: the giving costume at 1, the receiving one at 5.
namespace embroider {
constexpr int kNpcSplit = 105, kNpcOpenHole = 106, kNpcEmbroid = 107, kNpcAttrChange = 157;
constexpr std::size_t kAtFashion = 1, kAtHole = 5;
constexpr std::size_t kOpenAtCellCount = 6, kOpenAtCells = 8;
constexpr int kOpenCellRoom = 10;
constexpr std::size_t kAtMaterial = 6, kAttrAtClearMaterial = 10;
constexpr std::size_t kResetAtChoice = 6;
constexpr int kResetKeep = 2, kResetDrop = 1;
constexpr std::size_t kAtTool = 6;
constexpr std::size_t kChangeAtGiving = 1, kChangeAtReceiving = 5;
constexpr int kGuardA = -1, kGuardB = -1;
// The success reply of op 23 offers an attribute: signed byte at 3, uint16
// value at 5. That of op 32 carries the changed costume's item data from
// byte 3.
constexpr std::size_t kReplyAtOfferAttr = 3, kReplyAtOfferValue = 5;
constexpr std::size_t kReplyAtItemImage = 3;
}  // namespace embroider

// Equipment splitting: the equipment's position at 1, nothing else. The
// NPC functions that show the two windows are the route kinds.
namespace split {
constexpr int kNpcMaterial = 60, kNpcRefine = 61;
constexpr std::size_t kAtEquip = 1;
}  // namespace split

// Gem splitting, op 6 in the login manager's buffer behind the safe lock
// (guard values 13 and -1): the equipment at 1, the charm at 5, the socket
// at 9 and a zero at 10.
namespace stonesplit {
constexpr std::size_t kAtEquip = 1, kAtCharm = 5, kAtSocket = 9, kAtEnd = 10;
constexpr int kGuardA = 13, kGuardB = -1;
}  // namespace stonesplit

// ---- The other tools, repair, the lock and the suits.

// Events they take besides the reply and the item-use events below: an
// NPC menu entry chosen (3100, 2, group, entry), an item's data changed
// (3300, 3, item) and the scene changed (3500, 103). The take-up (3300,
// 17) carries the item's class and sub-type in p3 and p4.
constexpr int EV_NPC_MENU_CHOSEN = 2;
constexpr int EV_ITEM_DATA_CHANGED = 3;
constexpr int EVC_SCENE = 3500, EV_SCENE_CHANGED = 103;
// The item notice (2600, 1153, &stItemUseNotice), the use of an item the
// host's item-use service was told of (2600, 1501, item id), and a value
// handed on (2600, 1205, value).
constexpr int EV_ITEM_USE_NOTICE = 1153, EV_ITEM_USE_START = 1501, EV_VALUE_HANDED_ON = 1205;

// The NPC menu entries of the equipment tools are group 7; repair opens
// at NPC function 83.
constexpr int kNpcMenuGroup = 7;
constexpr int kNpcRepair = 83;

// An item used on another item (message 8, operation 2, mode 5), as the
// lock and the equipment-skill modes send it: the source at 1 to 3, the
// target at 9 to 11 (containers mapped to their server numbers, the extra
// bytes 0xFF), 1 at 12. The lock adds an int16 count at 6.
namespace use_on_item {
constexpr int kOp = 2, kMode = 5, kOne = 1;
constexpr std::size_t kAtOp = 0, kAtSrcContainer = 1, kAtSrcIndex = 2, kAtSrcExtra = 3, kAtZero = 4;
constexpr std::size_t kAtLockCount = 6;
constexpr std::size_t kAtMode = 8, kAtDstContainer = 9, kAtDstExtra = 10, kAtDstIndex = 11, kAtOne = 12;
// Client containers the server knows under another number.
struct stMappedContainer {
  int nClient;
  int nServer;
};
inline constexpr stMappedContainer kMappedContainers[] = {{3, 30}, {9, 36}, {8, 33}};
}  // namespace use_on_item

// Repair, op 14 on the direct route: the equipment's bag position at 1.
namespace repair {
constexpr std::size_t kAtEquip = 1;
}  // namespace repair

// Equipment suits, message 8 by sub-operation (byte 0): '"' the save with
// the suit's record, '#' one suit item put on {container, cell, 0, part,
// suit}, '$' the rename {suit, name}. The reply (2700, 8) {int16 0, byte
// 8, int32 sub at 3}: sub 36 the rename done, sub 37 the list (signed
// count at 7, records from 8). Op 8 (wear the pending item) carries its
// position at 1.
namespace suit {
constexpr int kSubSave = 34, kSubWear = 35, kSubRename = 36, kSubList = 37;
constexpr int kSuitCount = 5;
constexpr int kPartCount = 19;
// stSuitItem, 13 bytes: part, int32 item id, int64 unique id.
constexpr std::size_t kItemAtPart = 0, kItemAtId = 1, kItemAtUid = 5, kItemSize = 13;
// stSuitRecord, 281 bytes: index, name, count, 19 items.
constexpr std::size_t kRecAtIndex = 0, kRecAtName = 1, kNameWidth = 32, kRecAtCount = 33, kRecAtItems = 34;
constexpr std::size_t kRecordSize = kRecAtItems + kItemSize * kPartCount;
static_assert(kRecordSize == 281, "a suit record is 281 bytes");
// Requests: the sub-operation at 0, then its fields.
constexpr std::size_t kReqAtSub = 0, kSaveAtRecord = 1;
constexpr std::size_t kWearAtContainer = 1, kWearAtCell = 2, kWearAtZero = 3, kWearAtPart = 4, kWearAtSuit = 5;
constexpr std::size_t kRenameAtSuit = 1, kRenameAtName = 2;
// The longest request of message 8 is the save.
constexpr std::size_t kRequestBytes = kSaveAtRecord + kRecordSize;
// The reply.
constexpr std::size_t kReplyAtResult = 0, kReplyAtOp = 2, kReplyAtSub = 3, kReplyAtCount = 7, kReplyAtRecords = 8;
constexpr int kReplyOp = 8;
// Op 8, wear the pending item.
constexpr std::size_t kWearOpAtPos = 1;
}  // namespace suit

// Refining, op 1: the target level and the buy flag (automatic mode), the
// equipment, an int16 count and up to six stone entries, byte 33 the
// family mark. The reply names the bag cell of the refined equipment.
namespace refine {
constexpr std::size_t kAtTarget = 1, kAtBuy = 2, kAtEquip = 3, kAtCount = 7, kAtEntries = 9, kAtFamily = 33;
constexpr int kEntryRoom = 6;
constexpr int kFamilyMark = 3;
constexpr std::size_t kReplyAtCell = 3;
constexpr int kBagCells = 120;
}  // namespace refine

// Gem inlay, op 4: equipment, gem, charm, the first free socket (0xFF
// without a record) and the no-charm mark.
namespace beset {
constexpr std::size_t kAtEquip = 1, kAtGem = 5, kAtCharm = 9, kAtSocket = 13, kAtNoCharm = 14;
constexpr int kNoRecordSocket = 0xFF;
}  // namespace beset

// Gem composing, op 5: the mark 1, an int16 count, the entries (one per
// bag cell, then the charm) and byte 28 the family mark. Card composing,
// op 7: the inputs' level (0xFF when they have none in common).
namespace compose {
constexpr std::size_t kAtMark = 1, kAtCount = 2, kAtEntries = 4, kAtFamily = 28;
constexpr int kMark = 1, kFamilyMark = 2;
constexpr std::size_t kCardAtLevel = 1;
constexpr int kAnyLevel = 0xFF;
}  // namespace compose

// Gem decomposing, op 16: the gem and the charm.
namespace decompose {
constexpr std::size_t kAtGem = 1, kAtCharm = 5;
}  // namespace decompose

// The NPC function of decomposing (its route kind too).
constexpr int kNpcCardDecompose = 102;
// The host closes the composing and decomposing dialogs with (5400, 2, 6, 2).
constexpr int kToolCloseKind = 6, kToolCloseSub = 2;
// Other events the tools take: the item message (2700, 8), the bag changed
// (3300, 12, above), an item taken up for use on another (3300, 17, item,
// &{int container, int index}, class byte, sub-type), used on a target (3300, 18, item, _,
// target item, &{int container, int index}), the use ended (3300, 19), the
// mouse moved (501, 505: x in the low 16 bits of p2, y in the high ones)
// and (3100, 21).
constexpr int MSG_ITEM = 8;
constexpr int EV_ITEM_PICKED = 17, EV_ITEM_USED_ON = 18, EV_ITEM_USE_ENDED = 19;
constexpr int EVC_MOUSE = 501, EV_MOUSE_MOVED = 505;
constexpr int EV_NPC_21 = 21;

// Every (2700, number) the tools handle, with the record they read; the
// item message carries plain values.
inline constexpr protocol::stReplySize kReplySizes[] = {
    {MSG_EQUIP_OP, kEquipOpAckSize},
    {MSG_ITEM, item_reply::kRecordSize},  // the suits read their list and rename replies in it
    {3, 0, 0},  // the suits forget their character copy; nothing is read
};

// Equipment exchange, ops 11 and 12: the chosen item id at 1, the mark 1
// at 5, the given equipment's container (mapped for requests) at 6, its
// cell at 7, the mark 1 at 8. The success reply of op 12 carries the
// preview's item data from byte 3.
namespace exchange {
constexpr std::size_t kAtChosenId = 1, kAtMark1 = 5, kAtContainer = 6, kAtIndex = 7, kAtMark2 = 8;
constexpr int kMark = 1;
constexpr std::size_t kReplyAtItemImage = 3;
}  // namespace exchange

// Attribute transfer. Op 25: the old equipment at 1, the new one at 5, the
// number of scroll entries at 9, the entries from 10 (at most 32, to the
// end of the record). Op 26: the old and the new equipment alone. The
// success reply of op 26 carries the preview's item data from byte 3.
namespace attrmerge {
constexpr int kNpcFunction = 121;
constexpr std::size_t kAtOld = 1, kAtNew = 5, kAtScrollCount = 9, kAtScrolls = 10;
constexpr int kScrollRoom = 32;
constexpr std::size_t kReplyAtItemImage = 3;
constexpr int kPromptId = -1;
constexpr int kRemindNoScroll = 55304;  // the confirmation without scrolls
}  // namespace attrmerge

// Washing (op 28): the equipment at 1, the number of materials at 5, their
// positions from 6 (at most 5). Raising (op 29): the equipment at 1, the
// mark 1 at 5, the material at 6. The success reply of op 28 says at byte
// 3 (signed, above 0) that the wash succeeded.
namespace raise {
constexpr int kNpcWash = 151, kNpcRaise = 152;
constexpr std::size_t kAtEquip = 1, kWashAtCount = 5, kWashAtMaterials = 6;
constexpr int kMaterialRoom = 5;
constexpr std::size_t kRaiseAtMark = 5, kRaiseAtMaterial = 6;
constexpr int kRaiseMark = 1;
constexpr std::size_t kReplyAtWashResult = 3;
constexpr int kRemindWashMarked = 55448, kRemindRaiseMarked = 55449;  // confirmations of a marked material
}  // namespace raise

// God-skill upgrade, op 31: the marks 1 and 1 at 1 and 2, the equipment's
// container and cell at 3 and 4, the mark 1 at 5. Its success reply has
// the byte 1 at 3 and the int32 0 at 4.
namespace godskill {
constexpr int kNpcFunction = 156;
constexpr std::size_t kAtMark1 = 1, kAtMark2 = 2, kAtContainer = 3, kAtIndex = 4, kAtMark3 = 5;
constexpr int kMark = 1;
constexpr std::size_t kReplyAtDone = 3, kReplyAtResult = 4;
}  // namespace godskill

// Xianli, op 30 with its sub-operation at 1: the mark 1 at 2, the blank's
// (or the dragged material's) container and cell at 3 and 4, the mark 1 at
// 5; sub-operations 5 and 6 add the mark 1 at 6, the target's container
// and cell at 7 and 8 and the mark 1 at 9. The reply names the
// sub-operation at byte 3. Sub-operation 1 goes with route kind 154
// (kXianliWashRouteKind), the others with 155.
namespace xianli {
constexpr int kNpcWash = 154, kNpcStack = 155;
constexpr int kSubWash = 1, kSubStackFirst = 2, kSubBlankOnEquip = 5, kSubStoneOnEquip = 6;
constexpr std::size_t kAtSub = 1, kAtMark1 = 2, kAtContainer = 3, kAtIndex = 4, kAtMark2 = 5;
constexpr std::size_t kDragAtMark = 6, kDragAtTargetContainer = 7, kDragAtTargetIndex = 8, kDragAtTargetMark = 9;
constexpr int kMark = 1;
constexpr std::size_t kReplyAtSub = 3;
}  // namespace xianli

}  // namespace equip

#pragma once
// Wire facts of the instance-world hub and its members: message numbers,
// the requests the hub builds, the parts of the replies it reads, and the
// records the host hands over.
#include <cstddef>

#include "protocol/RequestSizes.h"

namespace hub_msg {

// Message numbers (requests and their replies (2700, n)).
constexpr int kMsgItemList = 8;          // reply: the item logic's list record
constexpr int kMsgMisc = 15;             // miscellaneous channel
constexpr int kMsgActorChanged = 16;     // reply
constexpr int kMsgFloor = 19;            // reply
constexpr int kMsgTeamPWorld = 27;       // reply
constexpr int kMsgNpcOp = 31;            // NPC operations
constexpr int kMsgChat = 32;             // chat broadcast; share text request
constexpr int kMsgAward = 41;            // reply: family-battle awards
constexpr int kMsgPWorld = 43;           // instance channel
constexpr int kMsgPvp = 49;
constexpr int kMsgFamilyBattle = 50;
constexpr int kMsgQuiz = 52;             // reply
constexpr int kMsgXos = 62;              // chaos battlefield
constexpr int kMsgActivity = 112;        // activity channel
constexpr int kMsgDraw = 117;            // reply: draw results
constexpr int kMsgPWorldTimer = 118;     // reply: the instance countdown
constexpr int kMsgMarriage = 124;
constexpr int kMsgCustomize = 160;       // customised messages
constexpr int kMsgReconnected = 2709;    // event id of the reconnection

// Instance requests (message 43): the operation byte, then its value.
constexpr int kPWorldAskEnter = 1;    // int16 value at 1
constexpr int kPWorldAskLeave = 2;    // int16 value at 1
constexpr int kPWorldItem = 6;        // int32 at 1
constexpr int kPWorldState = 8;       // nothing more
constexpr int kPWorldQuery = 10;      // nothing more
constexpr int kPWorldItemB = 11;      // int32 at 1
constexpr int kPWorldNpc = 12;        // nothing more
constexpr std::size_t kPWorldReqAtValue = 1;

// Activity requests (message 112) the hub itself sends.
constexpr int kActNpcOpen = 8;                          // {8}
constexpr int kActEnter = 11, kActEnterNpc = 5, kActEnterAirship = 1;  // {11, 5} / {11, 1}
constexpr int kActLevelGift = 15, kActLevelGiftSub = 2;                // {15, 2}
constexpr int kLevelGiftBelow = 75;  // attribute 103 below this

// The PVP invitation answer (message 49): {14, kind, 1, 255, cell, 1}.
constexpr int kPvpOpInviteAnswer = 14;
constexpr std::size_t kPvpAnswerSize = 6;

// The customised message (message 160): {1, int64 receiver @1, u8 type @9,
// 0 @10, u8 index @11, 1 @12, int32 message type @13}.
constexpr int kCustomizeSend = 1;
constexpr std::size_t kCustomizeAtReceiver = 1, kCustomizeAtPairType = 9, kCustomizeAtPairIndex = 11,
                      kCustomizeAtOne = 12, kCustomizeAtMsgType = 13, kCustomizeSize = 17;

// Reply of the instance channel (2700, 43): int16 result @0, int8 type @2,
// data from 3. The host's record is the size of a deferred copy.
constexpr std::size_t kPWorldAtResult = 0, kPWorldAtType = 2, kPWorldAtData = 3;
constexpr std::size_t kPWorldReplySize = 2396;
// Result codes the hub treats on its own.
constexpr int kCodeStageEnd = 31309, kCodeFlameReport = 31553, kCodeFullParty = 21343, kCodeNamed = 21380,
              kCodeSilentA = 21242, kCodeSilentB = 21324, kTipValue = 21392;
constexpr std::size_t kPWorldAtName = 11, kPWorldNameSize = 32;
// Type 12: int16 at 3. Type 17: int32 at 3, int32 at 7. Type 20: int32 at
// 7, byte at 11.
constexpr std::size_t kPWorldAtValue16 = 3, kPWorldAtValueA = 3, kPWorldAtValueB = 7, kPWorldAtFlag = 11;
// The post board (type 1), offsets from the payload's start.
constexpr std::size_t kBoardAtA = 8, kBoardAtKey = 12, kBoardAtFlags = 13, kBoardAtD = 14, kBoardAtE = 18,
                      kBoardAtF = 20, kBoardAtG = 22, kBoardAtH = 24, kBoardAtI = 26, kBoardAtJ = 30,
                      kBoardAtK = 32;
// Data table 16, the level rows: u16 map type @0, u16 key @2, B @44, C @52,
// limit @64.
constexpr int kLevelTable = 16;
constexpr std::size_t kLevelAtMapType = 0, kLevelAtKey = 2, kLevelAtB = 44, kLevelAtC = 52, kLevelAtLimit = 64,
                      kLevelRowMin = 68;

// The countdown (2700, 118): the 80-byte record, then an int32 at 80.
constexpr std::size_t kTimerAtActive = 2, kTimerAtRestart = 3, kTimerAtStart = 4, kTimerAtEnd = 8,
                      kTimerAtTitle = 12, kTimerTitleSize = 32, kTimerAtLineFlag = 44, kTimerAtLineNumber = 45,
                      kTimerAtLineText = 49, kTimerLineTextSize = 31, kTimerRecordSize = 80, kTimerAtExtra = 80,
                      kTimerReplySize = 84;

// The chat broadcast (2700, 32): u16 channel @0, int32 chat id @47, text
// from 53.
constexpr std::size_t kChatAtChannel = 0, kChatAtId = 47, kChatAtText = 53;
constexpr std::size_t kChatTextSize = 512;
constexpr std::size_t kChatReplySize = kChatAtText + kChatTextSize;
constexpr int kChatChannelActivity = 27;
constexpr int kChatFinanceA = 24971, kChatFinanceB = 46197, kChatVigour = 25078, kChatRechargePK = 31644,
              kChatFairyNotice = 31633, kChatFairyGain = 48103;

// The activity channel (2700, 112): u8 group @0, group 4: u16 sub-operation
// @3, data from 5; group 19: byte 3 chooses the member.
constexpr std::size_t kActAtGroup = 0, kActAtSubOp = 3, kActAtSubData = 5, kActAtKind = 3;
// Room for the largest reply: the carnival's rank block, 19006 bytes from 3.
constexpr std::size_t kActivityReplySize = 19009;

// The miscellaneous channel (2700, 15): byte 0 names the group.
constexpr std::size_t kMiscReplySize = 10253;

// The customised-message reply (2700, 160): u16 result @0, type @2; type 2:
// sender @11 (34 bytes), int32 @45, int32 @49.
constexpr std::size_t kCustAtResult = 0, kCustAtType = 2, kCustAtSender = 11, kCustSenderSize = 34,
                      kCustAtLine = 45, kCustAtKind = 49;
constexpr std::size_t kCustomizeReplySize = 53;
constexpr int kCustTipNoReceiver = 54142, kCustTipSent = 54143;

// (2700, 41): int32 at 3 names the award record (4004), 57240 bytes.
constexpr std::size_t kAwardAtKind = 3, kAwardRecordSize = 57240;
constexpr int kAwardKindFamily = 4004;
// (2700, 117): byte 2 is the draw type (5 lucky draw, 6 quiz roll, data from 3).
constexpr std::size_t kDrawAtType = 2, kDrawAtData = 3;
// (2700, 8): the item logic's list record, sent by the hub for (3100, 21)
// with byte 2 = 255.
constexpr std::size_t kItemListSize = 143564, kItemListAtOp = 2;
// (2700, 16): int32 actor id at 0. (2700, 62): int16 result at 0.
constexpr std::size_t kActorChangedSize = 4;

// The records the other members read: room enough for any of their layouts.
constexpr std::size_t kTeamPWorldReplySize = 12, kXosReplySize = 13826, kFamilyReplySize = 4656,
                      kPvpReplySize = 10222, kMarriageReplySize = 1999, kQuizReplySize = 2396,
                      kFloorReplySize = 64, kDrawReplySize = 2396, kEnterWorldReplySize = 64;

// Request sizes: the longest body any sender of the deliverable writes for
// each number. 15, 31, 50 and 112 are raised where their rows live.
inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kMsgChat, 560},       // the share text: 47 bytes of header, 512 of text, its terminator
    {kMsgPWorld, 7},       // instance requests: the largest is {4, NPC id, level, flags}
    {kMsgPvp, 47},         // PVP: the team score {10, size, 5 x {score, id}}
    {kMsgXos, 9},          // chaos battlefield: {4, 64-bit map id}
    {kMsgMarriage, 5},     // marriage: {12, 1, 0, cell, 1}
    {kMsgCustomize, 105},  // customised message (17) and the bless ticket (105)
};

// The replies the deliverable reads, with the host's record of each.
inline constexpr protocol::stReplySize kReplySizes[] = {
    {kMsgPWorld, kPWorldReplySize},
    {kMsgMisc, kMiscReplySize},
    {kMsgActivity, kActivityReplySize},
    {kMsgPWorldTimer, kTimerReplySize},
    {kMsgChat, kChatReplySize},
    {kMsgCustomize, kCustomizeReplySize},
    {kMsgActorChanged, kActorChangedSize},
    {kMsgXos, kXosReplySize},
    {kMsgFamilyBattle, kFamilyReplySize},
    {kMsgAward, kAwardRecordSize},
    {kMsgMarriage, kMarriageReplySize},
    {kMsgDraw, kDrawReplySize},
    {kMsgTeamPWorld, kTeamPWorldReplySize},
    {kMsgQuiz, kQuizReplySize},
    {kMsgFloor, kFloorReplySize},
    {kMsgPvp, kPvpReplySize},
    {3, kEnterWorldReplySize},
    {kMsgItemList, kItemListSize},
    {kMsgReconnected, 0, 0},  // plain values only
};

}  // namespace hub_msg

namespace hub_events {
// Host events of the hub's map (class, id).
constexpr int kNpcClass = 3100, kNpcMenu = 2, kNpcFunction = 9, kNpcBagOpen = 21;
constexpr int kSceneClass = 2200, kMapEnter = 14, kMapLeave = 12;
constexpr int kNoticeClass = 2600, kActorEffect = 1142, kXpGain = 1144, kLuckyNotice = 1815, kPreffleA = 1818,
              kPreffleB = 1816;
// Sent: the actor-effect wait (p1 3 when an effect starts, 1 when it ends).
constexpr int kEffectWaitClass = 3500, kEffectWaitId = 5, kEffectStarted = 3, kEffectWaitEnded = 1;
// The UI events the hub fires.
constexpr int kUiRefreshPostBoard = 244, kUiShowPWorldTimer = 433, kUiEnablePreffle = 593,
              kUiOpenRoseMessage = 271, kUiOpenQiXiZhiYue = 520;
}  // namespace hub_events

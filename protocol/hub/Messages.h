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

// The completion evaluation, its reward draws and the star chest (message 43
// ops and replies, the share text on message 32, and the records they carry).
namespace estimation_msg {
// Requests on message 43: the op byte, then its values.
constexpr int kOpClaimSetting = 2;  // nothing more (buffer cleared)
constexpr int kOpChooseLevel = 4;   // i32 NPC id @1, u8 level @5, u8 flags @6 (not cleared)
constexpr int kOpClaimReward = 5;   // i16 reward row id @1 (not cleared)
constexpr int kOpDraw = 7;          // u8 paid @1, u8 phase @2 (1 start, 2 stop)
constexpr int kOpDailyState = 8;    // nothing more
constexpr int kOpDice = 16;         // u8 decision @1
constexpr int kOpOpenChest = 17;    // u8 answer @1
constexpr int kDrawStart = 1, kDrawStop = 2;
constexpr std::size_t kChooseLevelSize = 7;

// Replies (payload offsets of (2700, 43)).
constexpr int kTypeEstimation = 1, kTypeLevelChosen = 5, kTypeRewardNotice = 6, kTypeLevelList = 7,
              kTypeLevelUpdate = 8, kTypeWheelItems = 10, kTypeWheelResult = 11, kTypeDrawState = 13,
              kTypeDice = 32, kTypeChestWinner = 33, kTypeChestOpened = 34;
constexpr std::size_t kChosenAtLevel = 7, kChosenAtFlags = 8;
constexpr std::size_t kNoticeAtRow = 5;
constexpr std::size_t kListAtCount = 31, kListAtEntries = 33;
constexpr std::size_t kStateAtLevel = 4, kStateAtFlags = 5, kStateAtUsed = 7, kStateAtAllowed = 8, kStateAtCost = 9,
                      kStateAtTime = 11;
constexpr std::size_t kWheelAtGroup = 3, kWheelAtItems = 4;
constexpr std::size_t kResultAtItem = 3, kResultAtUidLo = 7, kResultAtUidHi = 11;
constexpr std::size_t kDiceAtPoints = 3, kDiceAtIdLo = 4, kDiceAtIdHi = 8;
constexpr std::size_t kWinnerAtIdLo = 3, kWinnerAtIdHi = 7;
constexpr std::size_t kOpenedAtCount = 3, kOpenedAtItem = 4, kOpenedAtIdLo = 8, kOpenedAtIdHi = 12;

// The evaluation record (364 bytes, at payload offset 3 of type 1).
constexpr std::size_t kEstimationSize = 364;
constexpr std::size_t kEstAtState = 0, kEstAtBoss = 1, kEstAtTime = 5, kEstAtLevel = 9, kEstAtFlags = 10,
                      kEstAtResult = 11, kEstAtCount8 = 15, kEstAtWeight8 = 17, kEstAtCount6 = 19,
                      kEstAtWeight6 = 21, kEstAtCount7 = 23, kEstAtWeight7 = 27, kEstAtBoard = 29, kEstAtSingle = 33,
                      kEstAtSummaryA = 34, kEstAtSummaryB = 35, kEstAtFirstTime = 36, kEstAtFastest = 40,
                      kEstAtFirstNames = 44, kEstAtFastNames = 204, kEstNameSize = 32, kEstNameCount = 5;

// The level progress of one map type (12 bytes, types 7 and 8).
constexpr std::size_t kLevelInfoSize = 12;
constexpr std::size_t kInfoAtMapType = 0, kInfoAtFlags = 2, kInfoAtMark = 3, kInfoAtClaimed = 4, kInfoAtProgress = 8;
// Type 7: what fits into the reply after the count.
constexpr std::size_t kLevelListRoom = (hub_msg::kPWorldReplySize - kListAtEntries) / kLevelInfoSize;

// One reward item of a wheel (the item logic's 299-byte item data).
constexpr std::size_t kWheelItemSize = 299, kWheelItemCount = 8;
constexpr std::size_t kItemAtUidLo = 0, kItemAtUidHi = 4, kItemAtSlot = 8, kItemAtId = 10, kItemAtCount = 14;

// The share text on message 32 (guarded).
constexpr int kMsgShare = hub_msg::kMsgChat;
constexpr std::size_t kShareAtKind = 0, kShareAtFlag = 44, kShareAtLength = 45, kShareAtText = 47;
constexpr int kShareKind = 34;
constexpr std::size_t kShareTextMax = 511;

// Guard kind of the paid draw's check and the share text.
constexpr int kGuardKind = 6;
}  // namespace estimation_msg

// The record tables the evaluation reads (by type number).
namespace estimation_tables {
constexpr int kRewardTable = 15, kLevelTable = 16, kInstanceTable = 17, kChestTable = 73;
// Table 16: one row per map type and level.
constexpr std::size_t kLevelAtMapType = 0, kLevelAtLevel = 2, kLevelAtBase = 4, kLevelAtUnit6 = 40, kLevelAtCap6 = 44,
                      kLevelAtUnit7 = 48, kLevelAtCap7 = 52, kLevelAtUnit8 = 60, kLevelAtCap8 = 64,
                      kLevelAtTimeLimit = 68, kLevelAtExtra = 72, kLevelAtBoardEntries = 76, kLevelBoardEntrySize = 9,
                      kLevelBoardEntries = 5;
// Bonus of options 1..4.
constexpr std::size_t kLevelAtBonus[4] = {8, 16, 24, 32};
constexpr std::size_t kLevelRowSize = kLevelAtBoardEntries + kLevelBoardEntries * kLevelBoardEntrySize;
// Table 15: reward rows.
constexpr std::size_t kRewardAtId = 0, kRewardAtText = 4, kRewardAtMapType = 132, kRewardAtRequirement = 166,
                      kRewardRowSize = 170, kRewardTextSize = kRewardAtMapType - kRewardAtText;
// Table 17: the instance name of a map type (2-byte key).
constexpr std::size_t kInstanceAtName = 2;
// Table 73, row 3122: the chest's gold cost (int 32 + stars) and item (int 67 + stars).
constexpr int kChestRow = 3122, kChestCostInt = 32, kChestItemInt = 67, kChestStarLimit = 84;
constexpr std::size_t kChestRowSize = static_cast<std::size_t>(kChestItemInt + kChestStarLimit) * 4;
}  // namespace estimation_tables
// ---- The instance-map activities and the chaos battlefield.
namespace pworld_msg {

// Instance messages kept back while the UI is out of the game: whole copies.
constexpr std::size_t kDeferredSize = hub_msg::kPWorldReplySize;
// Request {9, int16 row id @1, int32 value @3} from data table 30 (int16 id
// @0, int32 key @34).
constexpr int kAskByKey = 9;
constexpr std::size_t kAskAtRow = 1, kAskAtValue = 3;
constexpr int kKeyTable = 30;
constexpr std::size_t kKeyRowAtId = 0, kKeyRowAtKey = 34;
// Result codes with a name at 11 (32 bytes).
constexpr int kCodeNamedA = 21380, kCodeNamedB = 21328, kCodeNamedC = 21396, kCodeNamedText = 21414,
              kCodeQuiet = 21242;

// Stage information (type 21), offsets from the message start.
constexpr int kStagePoints = 36;
constexpr std::size_t kStageAtPoints = 3, kStageAtCampB = 291, kStageAtCampA = 295, kStageAtCampC = 299,
                      kStageAtScore = 305, kStageAtCountdown = 309, kStageAtSendTime = 313, kStageAtFlagA = 317,
                      kStageAtCampMode = 318, kStageAtCampD = 319;
// Stage update (type 16).
constexpr std::size_t kUpdateAtStrike = 3, kUpdateAtScore = 5, kUpdateAtValueB = 10, kUpdateAtValueA = 14,
                      kUpdateAtMode = 18, kUpdateAtBomb = 19, kUpdateAtSecondScore = 21, kUpdateAtBarKind = 19,
                      kUpdateAtBar1 = 20, kUpdateAtBar2 = 24;
// Flame illusion: type 25 {i16 strike @3, i16 melts @5, i32 kills @7};
// type 24 {i16 @3, i32 @5, i32 @9, i32 @13}; type 26 {5 x i32 @3, i8 @23}.
constexpr std::size_t kFlameAtStrike = 3, kFlameAtMelts = 5, kFlameAtKills = 7;
constexpr std::size_t kBaseAtA = 3, kBaseAtB = 5, kBaseAtC = 9, kBaseAtD = 13;
constexpr std::size_t kGainAtValues = 3, kGainAtFlag = 23;

// The activity channel (2700, 112): u8 group @0, i16 result @1, data @3.
constexpr std::size_t kActAtGroup = 0, kActAtResult = 1, kActAtData = 3, kActAtSubType = 3, kActAtSubData = 4;
constexpr int kGroupNotice = 6, kGroupOldFriend = 7, kGroupDragon = 8, kGroupGarden = 10, kGroupAirship = 11,
              kGroupRelation = 20, kGroupSofa = 25, kGroupMultiDragon = 27, kGroupHero = 32;
constexpr int kNoticeRemind = 54145;

// Sofa rooms (group 25): sub-type 1 the room list, 2 the stage record.
constexpr std::size_t kSofaDataSize = 2610, kSofaStageSize = 52;
constexpr int kSofaRoomInfos = 50, kSofaRooms = 10, kSofaDraws = 3, kSofaPrizes = 5;
constexpr std::size_t kRoomInfoSize = 40, kRoomInfoAtNum = 4, kRoomInfoAtText = 8, kRoomInfoTextSize = 32;
constexpr std::size_t kSofaAtPrizes = 2000, kSofaAtRooms = 2020, kSofaRoomSize = 59, kRoomAtOwner = 0,
                      kRoomAtName = 8, kRoomNameSize = 34, kRoomAtValue = 42, kRoomAtZone = 58;
constexpr std::size_t kStageAtA = 0, kStageAtB = 4, kStageAtOwner = 8, kStageOwnerSize = 32, kStageAtC = 40,
                      kStageAtD = 44;
// Requests on 112: {25, 1} / {25, 2} / {25, 4, int32 n + 1 @2} / {25, 5}.
constexpr int kSofaAsk = 25, kSofaListRefresh = 1, kSofaList = 2, kSofaEnter = 4, kSofaLeave = 5;
constexpr std::size_t kSofaAtRoom = 2;
// Data table 92, row 38 (2-byte key): ten reward item ids from 2.
constexpr int kSofaRewardTable = 92, kSofaRewardRow = 38, kSofaRewards = 10;
constexpr std::size_t kSofaRewardAt = 2;
constexpr int kSofaLevel = 90, kSofaLevelRemind = 24632;

// The airship battlefield (group 11), offsets from the payload start.
constexpr std::size_t kShipAtStamp = 4, kShipAtCamp = 12, kShipAtFigureA = 5, kShipAtFigureB = 7,
                      kShipAtRoundA = 4, kShipAtRoundB = 6, kShipAtRank = 4;
constexpr std::size_t kShipRankSize = 8002, kShipRankAtCount = 0, kShipRankAtEntries = 2, kShipEntrySize = 80,
                      kShipEntryAtGid = 0, kShipEntryAtNick = 8, kShipEntryAtFamily = 40, kShipNameSize = 32,
                      kShipEntryAtLevel = 72, kShipEntryAtJob = 74, kShipEntryAtKing = 75, kShipEntryAtKills = 77;
constexpr int kShipRankEntries = 100;
constexpr std::size_t kSideAtRedCount = 4, kSideAtRed = 5, kSideAtRedScore = 757, kSideAtRedWin = 761,
                      kSideAtBlueCount = 767, kSideAtBlue = 768, kSideAtBlueScore = 1520, kSideAtBlueWin = 1524,
                      kMemberSize = 50, kMemberAtName = 8, kMemberNameSize = 32, kMemberAtKills = 40;
constexpr int kSideMembers = 15;

// The ranking blocks, copied from byte 3 of the reply.
constexpr std::size_t kOldFriendSize = 1724, kOldFriendListSize = 573, kOldFriendAtList0 = 5, kFriendEntrySize = 52,
                      kFriendAtName = 8, kFriendAtValue16 = 40, kFriendAtValue32 = 48;
constexpr int kOldFriendLists = 3, kOldFriendEntries = 11;
constexpr std::size_t kDragonSize = 2890, kDragonListSize = 963, kDragonAtList0 = 1, kDragonListAtCount = 1,
                      kDragonListAtEntries = 3, kDragonEntrySize = 48, kDragonAtName = 8, kDragonAtU16 = 40,
                      kDragonAtI16 = 42, kDragonAtSeconds = 44;
constexpr int kDragonLists = 3, kDragonEntries = 20;
constexpr std::size_t kGardenSize = 456, kGardenAtTime = 1, kGardenAtCount = 5, kGardenAtEntries = 6,
                      kGardenEntrySize = 45, kGardenAtValue = 0, kGardenAtName = 10, kGardenAtJob = 42,
                      kGardenAtI16 = 43;
constexpr int kGardenEntries = 10, kGardenOldRemind = 55147, kGardenMaxAge = 432000;
constexpr std::size_t kHeroSize = 11206, kHeroAtCount = 0, kHeroAtEntries = 2, kHeroEntrySize = 56, kHeroAtName = 12,
                      kHeroAtValue = 44, kHeroAtCode1 = 48, kHeroAtCode2 = 49, kTitleAtText = 18;
constexpr int kHeroEntries = 200;
constexpr std::size_t kRankNameSize = 32;
// Multi-dragon (group 27, sub-type 2): a, b, c @4, 8, 12. Relation (group
// 20): int64 player id @3.
constexpr std::size_t kDragonTimerAtA = 4, kDragonTimerAtB = 8, kDragonTimerAtC = 12, kRelationAtPlayer = 3;
constexpr int kDragonWindow = 1800, kRelationTip = 55412;

// Greetings: the gift item ids, and data table 41 (text @2).
constexpr int kGreetQiXi = 20747142, kGreetRose = 20747045, kGreetMoonA = 21902653, kGreetMoonB = 21902654;
constexpr int kGreetTable = 41;
constexpr std::size_t kGreetRowAtText = 2, kGreetSenderSize = 40;

}  // namespace pworld_msg

namespace xos_msg {

// Requests on 62: {1} queue, {2} leave the queue, {4, u64 map id @1}, {7}.
constexpr int kAskQueue = 1, kAskLeave = 2, kAskEnter = 4, kAskRefresh = 7;
constexpr std::size_t kAskAtMapId = 1;
// Replies (2700, 62): i16 result @0, type @2.
constexpr std::size_t kAtType = 2, kAtMapId = 3, kAtStartA = 3, kAtStartB = 5, kAtBest = 3, kAtScoreA = 5;
// Type 7.
constexpr std::size_t kAtPlayerCount = 3, kAtPlayers = 4, kPlayerSize = 40, kAtOwnScore = 2004, kAtOwnCount = 2006,
                      kAtOwnRows = 2007, kAtOtherScore = 2687, kAtOtherCount = 2689, kAtOtherRows = 2690,
                      kAtSpiritCount = 3370, kAtSpirits = 3371, kSpiritSize = 41, kScoreRowSize = 34;
constexpr int kMaxPlayers = 50, kMaxScoreRows = 20, kMaxSpirits = 255;
// A name of 32 bytes, then int32 x @32, int32 y @36 (spirits: kind @40);
// score rows: int16 @32.
constexpr std::size_t kNameSize = 32, kAtX = 32, kAtY = 36, kAtKind = 40, kAtRowScore = 32;
// Type 9.
constexpr std::size_t kAtRedWon = 3, kAtRedCount = 6, kAtRedRows = 7, kAtBlueWon = 1707, kAtBlueCount = 1710,
                      kAtBlueRows = 1711;
constexpr int kMaxResultRows = 50;
// Type 10.
constexpr std::size_t kAtLeaderCount = 3, kAtLeaders = 4;
constexpr int kMapType = 4010, kRedCamp = 4, kCampAttribute = 109;

}  // namespace xos_msg

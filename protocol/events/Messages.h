#pragma once
// Wire facts of the hub's events: the shared framings of messages 112
// (activities) and 15 (misc), the records the host hands over for their
// replies, and the groups, sub-operations and offsets of each event.
#include <cstddef>
#include <cstdint>

#include "protocol/RequestSizes.h"
#include "protocol/hub/Messages.h"

namespace events_msg {

// The hub's channels, as the events name them.
constexpr int kMsgMisc = hub_msg::kMsgMisc;
constexpr int kMsgShopBuy = hub_msg::kMsgNpcOp;
constexpr int kMsgFamily = hub_msg::kMsgFamilyBattle;
constexpr int kMsgQuiz = hub_msg::kMsgQuiz;
constexpr int kMsgActivity = hub_msg::kMsgActivity;

// Message 112. Group 2 requests: {2, uint16 sub-op, op, args}; other
// groups {group, op, args}.
constexpr int kGroupActivityOp = 2;
constexpr std::size_t kOpReqAtSubOp = 1, kOpReqAtOp = 3, kOpReqAtArgs = 4;
constexpr std::size_t kGroupReqAtOp = 1, kGroupReqAtArgs = 2;

// Replies (2700, 112): group 4 answers a group-2 operation
// {4, int16 result, uint16 sub-op, op, data}; other groups
// {group, int16 result, data}.
constexpr int kGroupActivityReply = 4;
constexpr std::size_t kReplyAtGroup = 0, kReplyAtResult = 1;
constexpr std::size_t kOpReplyAtSubOp = 3, kOpReplyAtOp = 5, kOpReplyAtData = 6;
constexpr std::size_t kGroupReplyAtData = 3;
// The host's record of message 112, which every reply is read within.
constexpr std::size_t kActivityReplySize = hub_msg::kActivityReplySize;

// Message 15 {group, op, args}; its reply {group, op, data, ...} carries
// its result at byte 10251 whatever the group.
constexpr std::size_t kMiscAtOp = 1, kMiscAtArgs = 2, kMiscReplyAtResult = 10251;
constexpr std::size_t kMiscReplySize = hub_msg::kMiscReplySize;

// The guard kinds of the safe lock, by what they spend.
constexpr int kGuardSpend = 6;         // message 112: donations, task issues, bought hammers
constexpr int kGuardGoldPurchase = 10;  // messages 15 and 31
constexpr int kGuardUndoTraining = 50;  // message 15

// Donation: group 30 {30, 1, int32 amount}, buffer cleared; reply
// {30, int16 result, op @3, int32 total @4}.
constexpr int kGroupDonate = 30, kDonateOp = 1;
constexpr std::size_t kDonateReqAtAmount = 2, kDonateReqSize = 6;
constexpr std::size_t kDonateAtOp = 3, kDonateAtTotal = 4;

// Counters, group 19 (mid-autumn byte 3 = 1, finance plan byte 3 = 2):
// request {19, 1, int16 39, 1, 1, int32 0}; reply {19, int16 error, kind @3,
// int16 counter @4, int32 value @8}.
constexpr int kGroupCounters = 19, kCounterKindMidAutumn = 1, kCounterKindFinance = 2;
constexpr int kMidAutumnCounter = 39;
constexpr std::size_t kCounterReqAtId = 2, kCounterReqAtKind = 4, kCounterReqAtCount = 5, kCounterReqAtValue = 6,
                      kMidAutumnReqSize = 10;
constexpr std::size_t kCounterAtKind = 3, kCounterAtId = 4, kCounterAtValue = 8;

// Happy7: sub-op 122, ops 1 state, 2 light, 3 seven-day reward, 4 weekly
// gift, 5 welfare state; reply data: signed today @6, lit flag @7.
constexpr int kSubOpHappy7 = 122;
enum : int { kHappy7State = 1, kHappy7Light = 2, kHappy7Reward = 3, kHappy7WeeklyGift = 4, kHappy7Welfare = 5 };
constexpr std::size_t kHappy7AtToday = 6, kHappy7AtLit = 7, kHappy7ReqSize = 4;

// Christmas gifts: sub-op 143, op 1 {2, 143, 1}, op 2 {2, 143, 2, n + 1};
// reply: byte 5 in 1..2, twenty signed states from byte 6.
constexpr int kSubOpChristmas = 143, kChristmasOpAll = 1, kChristmasOpOne = 2;
constexpr std::size_t kChristmasReqAtButton = 4, kChristmasReqSize = 5;
constexpr std::size_t kChristmasAtKind = 5, kChristmasAtStates = 6;
constexpr int kChristmasButtons = 20;

// Scheduled events, message 15: {51, n, ids} list / single query, {52, id}
// enter; message 50 {int16 28, 7} enters event 7. Reply group 51: n @3,
// pairs {id, state} from 4.
constexpr int kGroupPreffleQuery = 51, kGroupPreffleEnter = 52;
constexpr std::size_t kPreffleReqAtCount = 1, kPreffleReqAtIds = 2;
constexpr std::size_t kPreffleAtCount = 3, kPreffleAtPairs = 4;
constexpr int kPreffleFamilyGroup = 28, kPreffleFamilyEvent = 7;
constexpr std::size_t kPreffleFamilyReqSize = 3;
constexpr int kPreffleSlots = 50;
// The list query's largest body: group, count and fifty ids.
constexpr std::size_t kPreffleListReqSize = 2 + kPreffleSlots;

// ---- the draws and item-icon games

// Fairy smelting: the server's reset notice (2700, 8) {int16 24900}.
constexpr int kFairyResetCode = 24900;

// Brick dig: sub-op 136, ops 1 info, 2 dig {hammer, cell}, 3 buy {kind,
// payment, count}, 4 claim {award}, 5 ranking {type}; group 26 {26, 1,
// int16 136} asks the open state; message 15 {31, 1} the prestige.
constexpr int kSubOpBrick = 136;
enum : int { kBrickInfo = 1, kBrickDig = 2, kBrickBuy = 3, kBrickClaim = 4, kBrickRanking = 5 };
constexpr int kGroupOpenState = 26, kOpenStateQuery = 1, kGroupPrestige = 31, kPrestigeQuery = 1;
constexpr std::size_t kBrickReqSize = 7;
// Info reply: mask @6, points @14, hammer records {kind, int32 count,
// extra} @18 and @24, claimed flags @30, free flags @34.
constexpr std::size_t kBrickAtMask = 6, kBrickAtPoints = 14, kBrickAtHammers = 18, kBrickHammerSize = 6,
                      kBrickAtClaimed = 30, kBrickAtFree = 34;
// Dig reply: hammer @6, count @7, mask @11, points @19.
constexpr std::size_t kBrickDigAtHammer = 6, kBrickDigAtCount = 7, kBrickDigAtMask = 11, kBrickDigAtPoints = 19;
// Ranking reply: type @6, count @7, records from 8: ten 44-byte local
// rows {int64 id, name[32], int32 points}, or 105-byte rows {points @0,
// int64 id @16, world @24, zone @28, name @41 (64)}.
constexpr std::size_t kBrickRankAtType = 6, kBrickRankAtCount = 7, kBrickRankAtRows = 8;
constexpr std::size_t kBrickLocalRowSize = 44, kBrickLocalAtName = 8, kBrickLocalNameSize = 32, kBrickLocalAtPoints = 40;
constexpr std::size_t kBrickAllRowSize = 105, kBrickAllAtId = 16, kBrickAllAtWorld = 24, kBrickAllAtZone = 28,
                      kBrickAllAtName = 41, kBrickAllNameSize = 64;
constexpr int kBrickRankRows = 10;
// Group 26 reply: n @3, entries {uint16 sub-op, flag} from 4.
constexpr std::size_t kOpenStateAtCount = 3, kOpenStateAtEntries = 4, kOpenStateEntrySize = 3;
// Prestige reply (message 15 group 31): uint16 @160.
constexpr std::size_t kPrestigeAt = 160;

// Pray tree, message 15 group 48: {48, 2, int32 count, flag} buys pray
// times, {48, 4} finishes. Replies: op @3; ops 1 and 2 three int32 @4, @8,
// @12 and a flag @16; op 3 the prize id @4. Ranking: message 112 group 12,
// 2301 bytes from 3 {n, rows of 46 from 1: name @8 (32), int32 @40, byte
// @44, profession @45}.
constexpr int kGroupPray = 48;
enum : int { kPrayBuy = 2, kPrayFinish = 4 };
enum : int { kPrayOpen = 1, kPrayCounters = 2, kPrayPrize = 3 };
constexpr std::size_t kPrayReqAtCount = 2, kPrayReqAtFlag = 6, kPrayReqSize = 7;
constexpr std::size_t kPrayAtOp = 3, kPrayAtValues = 4, kPrayAtFlag = 16;
constexpr int kGroupPrayRanking = 12;
constexpr std::size_t kPrayRankingAt = 3, kPrayRankingSize = 2301, kPrayRankRowSize = 46, kPrayRankAtName = 8,
                      kPrayRankNameSize = 32, kPrayRankAtValue = 40, kPrayRankAtSecond = 44, kPrayRankAtProfession = 45;
constexpr int kPrayRankRows = 50;

// Recharge draw, message 15 group 47: {47, 2} draws. Replies: op @3; op 1
// n @4, n records {int32 time, int32 gold, int8 percent} from 5 (room for
// five), int32 total @50, notice flag @54; op 2 int32 @4, int32 @8, int8 @12.
constexpr int kGroupRechargeDraw = 47, kRechargeDrawOp = 2;
enum : int { kRechargeHistory = 1, kRechargeResult = 2 };
constexpr std::size_t kRechargeAtOp = 3, kRechargeAtCount = 4, kRechargeAtRecords = 5, kRechargeRecordSize = 9,
                      kRechargeAtTotal = 50, kRechargeAtNotice = 54;
constexpr int kRechargeRecords = 5;

// First-day draw: reply (2700, 117) type 5, the prize id @3.
constexpr std::size_t kLuckyAtPrize = 3;

// Pulse training, message 15: {58, op [, page]} with ops 1 query, 2 train,
// 3 un-activate {58, 3, stUnAct}, 4 open the hole; gem submission
// {56, stCommBatchCi}. Replies {58, op, data, ..., int16 result @10251}:
// op 1 n @2 and n page records from 3; ops 2..4 one page record @2; op 5
// page @2, int16 hole value @3.
constexpr int kGroupPulse = 58, kGroupBatchCommit = 56;
enum : int { kPulseQuery = 1, kPulseTrain = 2, kPulseUnActive = 3, kPulseOpenHole = 4, kPulseHoleNotify = 5 };
constexpr std::size_t kPulseReqAtPage = 2, kPulseReqSize = 3;
constexpr std::size_t kPulseAtCount = 2, kPulseAtPages = 3, kPulseAtRecord = 2;
constexpr std::size_t kPulseHoleAtPage = 2, kPulseHoleAtValue = 3;
constexpr int kPulsePages = 10;
// The page record: page @0, points left @1, n @2, n x {point, stars of
// kinds 0, 1, 2} from 3, hole open @35, uint16 hole value @36.
constexpr std::size_t kPageRecordSize = 38, kPageAtPage = 0, kPageAtLeft = 1, kPageAtCount = 2, kPageAtEntries = 3,
                      kPageEntrySize = 4, kPageAtHoleOpen = 35, kPageAtHoleValue = 36;
constexpr int kPageEntries = 8;
// stUnAct after {58, 3}: page @0, n @1, n x {point, kinds 0..2} from 2.
constexpr std::size_t kUnActSize = 34, kUnActAtPage = 0, kUnActAtCount = 1, kUnActAtEntries = 2;
constexpr int kUnActEntries = 8;
// stCommBatchCi after {56}: kind @0 (2 submit tab, 3 hole window), n @1,
// n x {1, 255, bag cell, count} from 2, page @122.
constexpr std::size_t kBatchSize = 123, kBatchAtKind = 0, kBatchAtCount = 1, kBatchAtEntries = 2, kBatchAtPage = 122;
constexpr int kBatchEntries = 30, kBatchKindSubmitTab = 2, kBatchKindHoleWindow = 3;
constexpr std::size_t kBatchReqSize = 1 + kBatchSize;

// Points carnival, message 112 group 2, sub-op 123: ops 1 join {stake @4},
// 2 invite {int64 id @4, stake @12}, 3 dice, 4 cheat, 5 shop {int32 item
// @4, int32 count @8}, 6 query, 7 quit joining, 8 invitation answer
// {int64 inviter @4, answer @12}, 12 rematch {int64 id @4, stake @12, flag
// @13}, 14 coupon exchange {int32 n @4}.
constexpr int kSubOpCarnival = 123;
enum : int {
  kCarnivalJoin = 1, kCarnivalInvite = 2, kCarnivalDice = 3, kCarnivalCheat = 4, kCarnivalShop = 5,
  kCarnivalQuery = 6, kCarnivalJoinQuit = 7, kCarnivalInviteNotify = 8, kCarnivalRematch = 12,
  kCarnivalExchange = 14,
};
constexpr std::size_t kCarnivalReqAtStake = 4, kCarnivalReqAtId = 4, kCarnivalReqAtIdStake = 12,
                      kCarnivalReqAtFlag = 13, kCarnivalReqAtItem = 4, kCarnivalReqAtCount = 8,
                      kCarnivalReqSize = 14;
// Replies (group 4): data from 6 by op. Dice record (op 3, 49 bytes):
// round @0, won @1, int64 player @2, six dice @10, cheats used @16, 32
// bytes. The cheat result (op 4) is its bytes 2..48. Ops 8 and 10: int64
// id @0, 32-byte name @8, stake type @40.
enum : int {
  kCarnivalJoined = 1, kCarnivalDiceRecord = 3, kCarnivalCheatResult = 4, kCarnivalPointsA = 5,
  kCarnivalPointsB = 6, kCarnivalInvited = 8, kCarnivalMatched = 10, kCarnivalResult = 11,
  kCarnivalNotice = 13, kCarnivalExchanged = 14,
};
constexpr std::size_t kDiceSize = 49, kDiceAtRound = 0, kDiceAtWon = 1, kDiceAtPlayer = 2, kDiceAtFaces = 10,
                      kDiceAtCheats = 16, kDiceTailFrom = 2;
constexpr std::size_t kCheatSize = 47;
constexpr std::size_t kOpponentSize = 41, kOpponentAtId = 0, kOpponentAtName = 8, kOpponentNameSize = 32,
                      kOpponentAtStake = 40;
constexpr std::size_t kNoticeAtFlag = 9;
constexpr std::size_t kPointsAtPoints = 0, kPointsAtCoupons = 4, kPointsAtGained = 8;
// The rank reply: group 17 {17, int16 result, 19006-byte block @3}. The
// block: rows @0, a byte @1, an int32 @2, 500 rows of 38 bytes from 6
// (32-byte name, int32 value @32, level @36, profession @37).
constexpr int kGroupCarnivalRank = 17;
constexpr std::size_t kRankBlockSize = 19006, kRankAtRows = 6, kRankRowSize = 38, kRankRowAtValue = 32,
                      kRankRowAtLevel = 36, kRankRowAtProfession = 37;
constexpr int kRankRows = 500;
static_assert(kGroupReplyAtData + kRankBlockSize <= kActivityReplySize, "the host's record holds the rank block");

// Mutual help: group 23 {23, op [, int32 task]}; the reply {23, int16
// result, op @3, ten int32 task states @4, int32 @44, int32 @48}.
constexpr int kGroupMutualHelp = 23, kMutualHelpIssue = 1, kMutualHelpTake = 2, kMutualHelpRefresh = 3;
constexpr std::size_t kMutualHelpReqAtTask = 2;
constexpr std::size_t kMutualHelpAtOp = 3, kMutualHelpAtStates = 4, kMutualHelpAtFirst = 44, kMutualHelpAtSecond = 48;
constexpr int kMutualHelpTasks = 10;

// The koi notice: group 4 sub-op 40 {.., int32 @5, int32 @9, name @13}.
constexpr int kSubOpKoi = 40;
constexpr std::size_t kKoiAtFirst = 5, kKoiAtSecond = 9, kKoiAtName = 13;

// The Milky-Way dating: sub-op 32, requests {2, 32, op [, byte, byte]}
// (cleared); the reply {4, result, 32, kind @5, three groups of 11 bytes
// from 6: int32 count, seven signed beans}.
constexpr int kSubOpMilky = 32, kMilkyQuery = 1, kMilkyPick = 2;
constexpr std::size_t kMilkyAtKind = 5, kMilkyAtGroups = 6, kMilkyGroupSize = 11, kMilkyGroupAtBeans = 4;
constexpr int kMilkyGroups = 3, kMilkyBeansPerGroup = 7;

}  // namespace events_msg

namespace events_msg {

// The finance plan. Counter queries of group 19 kind 2 {19, 2, int16 109,
// n, n x {key, int32 0}} (not cleared; eight keys at most); the reply
// {19, _, _, 2, int16 109 @4, n @6, n x {key, int32 value} @7}. The
// rebate collection is the activity operation {2, 109, 1, kind}.
constexpr int kFinanceCounterSet = 109, kFinanceCollectOp = 1;
constexpr std::size_t kFinanceQueryAtCount = 4, kFinanceQueryAtKeys = 5, kFinanceCounterSize = 5;
constexpr std::size_t kFinanceQueryReqSize = kFinanceQueryAtKeys + 8 * kFinanceCounterSize;
constexpr std::size_t kFinanceReplyAtSet = 4, kFinanceReplyAtCount = 6, kFinanceReplyAtRecords = 7;
// The ticket purchase, message 31 through the safe lock (10, 31), the body
// cleared: {100, int32 0, 41, 31, int32 11620, _, _, 1 @13, _, int32 goods
// @15, ..., int32 count @31, int32 0 @35}.
constexpr int kFinanceBuyOp = 100, kFinanceBuyShop = 41, kFinanceBuyKind = 31, kFinanceBuyNpc = 11620;
constexpr std::size_t kFinanceBuyAtZero = 1, kFinanceBuyAtShop = 5, kFinanceBuyAtKind = 6, kFinanceBuyAtNpc = 7,
                      kFinanceBuyAtFlag = 13, kFinanceBuyAtGoods = 15, kFinanceBuyAtCount = 31, kFinanceBuyAtTail = 35,
                      kFinanceBuyReqSize = 39;

// The notices of the finance plan (46197, the news) and the vigour shop
// (25078) as the members get them: the int32 id, then the text from byte 6.
constexpr std::size_t kNoticeAtText = 6;

// The vigour shop, group 29: INFO {29, 1}, BUY {29, 2, int32 index, int32
// goods id, count}. The reply {29, int16 error, op @3}: INFO carries the
// activity block @4 {n, 20 x {id, times}}, the goods block @45 and the
// uint16 vigour points @98; BUY the goods block @8. A goods block is
// {int32, n, n x {int32 goods id, int16 pieces left}}.
constexpr int kGroupVigour = 29, kVigourOpInfo = 1, kVigourOpBuy = 2;
constexpr std::size_t kVigourBuyAtIndex = 2, kVigourBuyAtGoods = 6, kVigourBuyAtCount = 10, kVigourBuyReqSize = 11;
constexpr std::size_t kVigourAtOp = 3, kVigourAtActs = 4, kVigourInfoAtGoods = 45, kVigourAtPoints = 98,
                      kVigourBuyAtGoodsBlock = 8;
constexpr int kVigourActPairs = 20, kVigourMaxGoods = 8;
constexpr std::size_t kGoodsAtCount = 4, kGoodsAtRecords = 5, kGoodsRecordSize = 6;

// The spring activity: the level reply (sub-op 117, handed over from byte
// 5: the level byte first) and the lucky roll, sub-op 145, the buffer
// cleared: {2, int16 145, int32 NPC id @3, op @7 [, int32 1 @8]}. Replies
// (group 4): ops 1 and 4 the board @6 (20 x {int32 item, count}) and the
// int32 @106; op 2 the signed total @6 and the int32 @11; op 3 104 bytes
// from 6.
constexpr int kSubOpSpringLevel = 117, kSubOpSpringRoll = 145;
constexpr std::size_t kRollReqAtNpc = 3, kRollReqAtOp = 7, kRollReqAtValue = 8, kRollReqSize = 12;
constexpr std::size_t kRollAtBoard = 6, kRollAtInfo = 106, kRollAtTotal = 6, kRollAtRollInfo = 11;
constexpr std::size_t kRollBoardSize = 100, kRollPendingSize = 104, kRollCellSize = 5;
constexpr int kRollCells = 20;

}  // namespace events_msg

namespace events_msg {

// The new-year quiz. The climbing query {2, int16 81} on message 112 has
// no operation byte (three bytes, not cleared); its reply reaches the
// member from body byte 5: int32 time value @0, uint16 second value @4.
constexpr int kSubOpClimbing = 81;
constexpr std::size_t kClimbingReqAtSubOp = 1, kClimbingReqSize = 3;
constexpr std::size_t kClimbingAtTime = 0, kClimbingAtSecond = 4;
// The floor reply (2700, 19): uint16 floor @2.
constexpr std::size_t kFloorAt = 2;
// The answer on message 52 {6, int32 quiz id, int32 option} (not cleared).
// The reply {op @0 (5 assigned, 6 right), int32 result @1, int32 quiz id
// @5, int16 @9}: only a reply carrying 52 there is the quiz's; 22305 is a
// wrong answer.
constexpr int kQuizOpAnswer = 6, kQuizAssigned = 5, kQuizRight = 6, kQuizMarker = 52, kQuizWrong = 22305;
constexpr std::size_t kQuizReqAtId = 1, kQuizReqAtOption = 5, kQuizReqSize = 9;
constexpr std::size_t kQuizAtOp = 0, kQuizAtResult = 1, kQuizAtId = 5, kQuizAtMarker = 9;
// The roll result (2700, 117) type 6, from byte 3: signed face @0, int32
// NPC id @1, signed text index @5.
constexpr int kDrawTypeNewYearRoll = 6;
constexpr std::size_t kNewYearRollAtFace = 0, kNewYearRollAtNpc = 1, kNewYearRollAtText = 5;
// Table 1, NPC rows by the 4-byte NPC id: int32 link id @8, name @66 to the
// row's end. Table 72, quiz rows by the 4-byte quiz id: four text
// references from 16 (the host's text store resolves them).
constexpr int kNpcTable = 1, kQuizTable = 72;
constexpr std::size_t kNpcAtLinkId = 8, kNpcAtName = 66, kQuizAtTexts = 16;
constexpr int kQuizTexts = 4;

// The school activity: sub-op 132, requests {2, 132, op [, box]} with the
// buffer cleared: op 1 queries, op 2 claims box 1..6 (byte 4). The reply
// {4, result, 132, kind @5 (1 or 2: data follows), int32 vibrancy @6,
// int32 online minutes @10, 17 signed counts from 14, six signed box
// states from 34}.
constexpr int kSubOpSchool = 132, kSchoolQuery = 1, kSchoolClaim = 2;
constexpr std::size_t kSchoolReqAtBox = 4, kSchoolReqSize = 5;
constexpr std::size_t kSchoolAtKind = 5, kSchoolAtVibrancy = 6, kSchoolAtOnline = 10, kSchoolAtCounts = 14,
                      kSchoolAtBoxes = 34;
constexpr int kSchoolRows = 17, kSchoolBoxes = 6;

// The anniversary's skill-mind game, group 24 {24, op, flag} (the buffer
// cleared): ops 1 open, 2 stop, 3 finish, 4 stop with the flag. The reply
// {24, int16 error, op @3}: op 1 the in-progress flag @4, the locked count
// @8 and three int32 values @12 (the last two the counters); ops 2 and 4
// the signed count of items the server locked @4.
constexpr int kGroupMind = 24;
enum : int { kMindOpen = 1, kMindStop = 2, kMindFinish = 3, kMindStopFlagged = 4 };
constexpr std::size_t kMindReqAtFlag = 2, kMindReqSize = 3;
constexpr std::size_t kMindAtOp = 3, kMindAtInProgress = 4, kMindAtLocked = 8, kMindAtValue = 12,
                      kMindAtFirstCounter = 16, kMindAtSecondCounter = 20, kMindAtCount = 4;
// Its awards, sub-op 124 {2, 124, op, band, award} (cleared): op 1 claims,
// 2 queries. The reply (group 4): kind @5 (2 the states follow, 1 ask
// again) and the int32 mask of claimed awards @6.
constexpr int kSubOpAwards = 124;
enum : int { kAwardsClaim = 1, kAwardsQuery = 2 };
constexpr std::size_t kAwardsReqAtBand = 4, kAwardsReqAtAward = 5, kAwardsReqSize = 6;
enum : int { kAwardsAskAgain = 1, kAwardsStates = 2 };
constexpr std::size_t kAwardsAtKind = 5, kAwardsAtMask = 6;

}  // namespace events_msg

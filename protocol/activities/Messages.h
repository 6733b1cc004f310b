#pragma once
// Wire facts, tables and the save file of the activity modules: requests,
// the replies they read, the record tables they take from the host and
// the alarm clock's file.
#include <cstddef>

#include "protocol/RequestSizes.h"
#include "protocol/hub/Messages.h"

namespace activity_msg {

// ---- message 112, the activity message (requests and replies share it)
constexpr int kMsgActivity = 112;
// Group 2 request {2, int16 sub-operation, operation}; group 4 its reply
// {4, int16 error, uint16 sub-operation, operation, data}.
constexpr int kGroupActivityOp = 2, kGroupActivityReply = 4;
constexpr std::size_t kOpReqAtSub = 1, kOpReqAtOp = 3;
constexpr std::size_t kReplyAtError = 1, kOpReplyAtSub = 3, kOpReplyAtOp = 5;

// Sign-in: the daily sign (sub-operation 90) and the 16-day sign (118).
constexpr int kSubDailySign = 90, kSubRepSign = 118;
constexpr int kSignOpSign = 1, kSignOpQuery = 2;
constexpr std::size_t kDailyAtMaskLo = 6, kDailyAtMaskHi = 10, kDailyAtSignedToday = 14;
constexpr std::size_t kRepAtMask = 6;
// The 16-day query and its answer travel in group 19:
// {19, 2, int16 118, 1, 0, int32 0} and {19, _, _, 2, int16 118, 1, 0, int32 mask}.
constexpr int kGroupCounters = 19;
constexpr std::size_t kRepQuerySize = 10;
constexpr std::size_t kCountersAtKind = 3, kCountersAtSub = 4, kCountersAtOne = 6, kCountersAtZero = 7,
                      kCountersAtMask = 8;

// Vote and lottery, group 14: byte 1 the request kind.
constexpr int kGroupLottery = 14;
constexpr int kLotVote = 1, kLotHistory = 2, kLotLottery = 3, kLotChoice = 4, kLotDraw = 5;
constexpr std::size_t kVoteReqSize = 11, kChoiceReqSize = 7;
constexpr int kDrawGuardKind = 6;
// Replies: {14, int16 error, kind, data from 4}.
constexpr std::size_t kLotReplyAtKind = 3;
constexpr std::size_t kVoteAtFlag = 4, kVoteAtAct = 5, kVoteAtValue = 6, kVoteAtSetCount = 10, kVoteAtSets = 11;
constexpr std::size_t kLotAtAct = 4, kLotAtDrawnCount = 5, kLotAtSetCount = 6, kLotAtSets = 7, kLotAtDrawnMask = 27,
                      kLotAtPrizes = 31, kLotAtSeconds = 47;
constexpr std::size_t kHistAtCount = 4, kHistAtEntries = 5, kHistEntrySize = 41;
constexpr std::size_t kHistEntryAtSets = 1, kHistEntryAtDrawnMask = 21, kHistEntryAtPrizes = 25;
constexpr int kVoteClosedError = 24635;

// The progress event, group 16: byte 1 the request kind.
constexpr int kGroupProgress = 16;
constexpr int kProgQuery = 1, kProgSubmit = 2, kProgRanking = 3, kProgOp4 = 4;
constexpr std::size_t kProgSubmitSize = 10;
// Replies: {16, int16 error, kind, data}: kind 1 {which @4, int32 @5};
// kind 3 the ranking block from 4.
constexpr std::size_t kProgReplyAtKind = 3, kProgAtWhich = 4, kProgAtValue = 5, kProgAtRanking = 4;
constexpr int kProgReplyValue = 1, kProgReplyRanking = 3;
// The ranking block: 4 unused bytes, uint8 count, 50 entries of 46 bytes
// {int64 id, char[32] name, int32 time, int16 level}.
constexpr std::size_t kRankingSize = 2305, kRankAtCount = 4, kRankAtEntries = 5, kRankEntrySize = 46;
constexpr std::size_t kRankAtName = 8, kRankNameSize = 32, kRankAtTime = 40, kRankAtLevel = 44;
constexpr int kRankMaxEntries = 50;

// ---- message 52, the exam: request and reply {op, ..., int16 marker @9}.
constexpr int kMsgExam = 52;
constexpr int kExamOpQuery = 5, kExamOpSubmit = 6;
constexpr std::size_t kExamSize = 11, kExamAtMarker = 9;
constexpr std::size_t kExamReqAtAct = 1, kExamReqAtNumber = 5;
constexpr std::size_t kExamAtResult = 1, kExamAtValue = 5;
constexpr int kExamMarkerFlagged = 96, kExamMarkerPlain = 95;
constexpr int kExamResultAnswered = 22305, kExamResultSilent = 22304;

// ---- message 155, the activity-state record (31 bytes): kind, a list of
// up to five int32 values and one of up to two.
constexpr int kMsgActivityState = 155;
constexpr std::size_t kActivityStateSize = 31;
constexpr std::size_t kStateAtKind = 0, kStateAtFirstCount = 1, kStateAtFirst = 2, kStateAtSecondCount = 22,
                      kStateAtSecond = 23;
constexpr int kStateFirstRoom = 5, kStateSecondRoom = 2;

// ---- other replies the activity bundle takes
constexpr int kMsgRoleEntered = 3;
constexpr int kMsgHideSummer = 19;

// The largest activity body of message 112 (the vote, 11 bytes) is
// counted in the one row of message 112 (protocol/maps/Messages.h).
inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kMsgExam, static_cast<int>(kExamSize)},  // the exam query and answer
};

// The host's record of message 112 as the bundle reads it: room for the
// largest of its layouts, the ranking block.
constexpr std::size_t kActivityReplySize = kProgAtRanking + kRankingSize;

// The replies the activity bundle reads, with the host's record of each.
inline constexpr protocol::stReplySize kReplySizes[] = {
    // One host record per number: the hub, in the same library, reads more of it.
    {kMsgActivity, kActivityReplySize > hub_msg::kActivityReplySize ? kActivityReplySize : hub_msg::kActivityReplySize},
    {kMsgExam, kExamSize},
    {kMsgRoleEntered, hub_msg::kEnterWorldReplySize},  // nothing of it is read here; the hub reads more
    {kMsgHideSummer, 4},   // nothing of it is read
};

}  // namespace activity_msg

namespace activity_events {
// Posted once per alarm shown; the value is the host's.
constexpr int kAlarmShownClass = 4200, kAlarmShownId = 16;
constexpr unsigned kAlarmShownValue = 0xA631BE58u;
// What IActivityNotice::Notify is told when the summer slot opens.
constexpr int kNoticeKind = 12, kNoticeValue = 1;
// UI script events.
constexpr int kUiSign = 587, kUiVote = 588, kUiLottery = 589, kUiHistory = 590, kUiExam = 592, kUiAlarm = 597;
// Kinds of UI event 592.
constexpr int kExamAccepted = 1, kExamAnswered = 2, kExamFinished = 3, kExamSlotLeft = 4, kExamQueried = 5,
              kExamRanking = 6;
}  // namespace activity_events

// The record tables of the activity bundle (IResourceMgr::GetTable).
namespace activity_tables {
constexpr int kItems = 1, kActivities = 97, kTexts = 72, kAlarms = 104, kConfig = 92;

// Table 1, items: the value two entries are compared by, a text and the name.
constexpr std::size_t kItemAtValue = 8, kItemAtText = 66, kItemAtName = 140;
// Table 97, activity rows: id, six packed dates, twenty entry ids.
constexpr std::size_t kActAtDates = 4, kActAtEntries = 28, kActRowSize = 108;
constexpr int kActDates = 6, kActEntries = 20;
// Table 72: five text references of the event's row.
constexpr std::size_t kTextsAtFirst = 16;
constexpr int kTextRefs = 5;
// Table 92, row 54 by a 2-byte key: the daily sign-in window as yyyymmdd.
constexpr int kSignRow = 54, kSignRowKeyWidth = 2;
constexpr std::size_t kSignAtStart = 2, kSignAtEnd = 6;
// Table 104, default alarms.
constexpr std::size_t kAlarmAtText = 4, kAlarmTextSize = 64, kAlarmAtDays = 68, kAlarmDaysSize = 16, kAlarmAtTime = 84,
                      kAlarmTimeSize = 8, kAlarmAtEnabled = 92, kAlarmAtCount = 93, kAlarmAtInterval = 94,
                      kAlarmAtLevel = 95, kAlarmAtText2 = 97;
}  // namespace activity_tables

// "./Config/Original/Alarm.dat": magic with its NUL, int32 version, the
// version's header, then the records.
namespace alarm_file {
inline constexpr char kPath[] = "./Config/Original/Alarm.dat";
inline constexpr char kMagic[] = "Mv5Alarm";
constexpr std::size_t kMagicSize = sizeof kMagic;  // 9, with the NUL
constexpr int kVersion1 = 1, kVersion2 = 2, kVersion3 = 3, kVersion4 = 4;
constexpr std::size_t kAtVersion = 9, kAtHeader = 13;
// Records of versions 1 to 3 (88 bytes) and 4 (156 bytes).
constexpr std::size_t kRecordSize = 88, kRecordSize4 = 156;
constexpr std::size_t kAtWDay = 0, kAtTime = 4, kAtText = 8, kTextSize = 64, kAtRemindCount = 72, kAtInterval = 76,
                      kAtMinLevel = 80, kAtLastDate = 84, kAtId = 88, kAtText2 = 92;
// Default rows before this id are the ones files of versions 1 and 2 knew.
constexpr int kFirstNewDefault = 33;
}  // namespace alarm_file

// ---- the VIP module: message 162, its fishing requests on message 15,
// its tables and the per-character run file
namespace vip_msg {
constexpr int kMsgVip = 162;
// Requests {group, op, ...}; the renewal is {4, int16 days}.
constexpr int kGroupRuns = 1, kGroupWelfare = 2, kGroupShop = 3, kGroupRenew = 4;
constexpr int kRunStart = 1, kRunStop = 2, kRunSpeedUp = 3, kFightStart = 5, kFightStop = 6, kRunAsk = 8;
constexpr int kWelfareClaim = 1;
constexpr int kShopBuy = 1, kShopRefresh = 2, kShopPickWish = 3, kShopAskWish = 4;
constexpr std::size_t kBuySize = 10;
// Replies {int16 error, int8 type, data from 3}.
constexpr std::size_t kReplyAtError = 0, kReplyAtType = 2, kReplyAtData = 3;
constexpr int kTypeRuns = 1, kTypeWelfare = 2, kTypeShop = 3, kTypeRenew = 4;
// The host's record of message 162.
constexpr std::size_t kReplySize = 1280;

// Message 15: stop the fishing action {7, int16 3327}; hand fish in
// {53, n, n x {1, 255, cell, count}}.
constexpr int kMsgMisc = 15;
constexpr int kStopActionGroup = 7, kFishAction = 3327;
constexpr int kFishSubmitGroup = 53;
constexpr int kFishCells = 30;
constexpr std::size_t kFishSubmitSize = 2 + 4 * kFishCells;

inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kMsgVip, static_cast<int>(kBuySize)},  // the shop purchase, the longest
};

inline constexpr protocol::stReplySize kReplySizes[] = {
    {kMsgVip, kReplySize},
};
}  // namespace vip_msg

namespace vip_tables {
constexpr int kLevels = 73, kRuns = 98, kWelfare = 99, kTexts = 100, kFish = 101, kRare = 78;
// Table 73: rows of int32 arrays.
constexpr int kRowThresholds = 3128, kRowRunSlots = 3129, kRowWishPeriod = 3127;
constexpr std::size_t kThresholdsAt = 8, kRunSlotsAt = 8, kWishPeriodAt = 4;
constexpr int kLevelCount = 150;
// Table 100, row 0: six texts of 1024 bytes from byte 1.
constexpr std::size_t kTextsAt = 1, kTextSize = 1024;
constexpr int kTextCount = 6;
// Table 101: level, then nine values by fish column.
constexpr std::size_t kFishAtLevel = 0, kFishAtValues = 6;
constexpr int kFishColumns = 9;
// Table 98: activity id, name, lowest level, double experience allowed.
constexpr std::size_t kRunAtId = 0, kRunAtName = 2, kRunNameSize = 32, kRunAtLevel = 35, kRunAtDouble = 37;
// Table 99: welfare rows.
constexpr std::size_t kWelAtId = 0, kWelAtName = 1, kWelNameSize = 32, kWelAtValues = 33, kWelAtHours = 57,
                      kWelAtUnit = 59, kWelUnitSize = 32, kWelAtMidnight = 91, kWelAtAction = 92;
constexpr int kWelValues = 6;
// Table 78, row 701246: ten 5-byte entries of item ids from byte 5.
constexpr int kRareRow = 701246, kRareCount = 10;
constexpr std::size_t kRareAt = 5, kRareEntry = 5;
// General item records: the sub-type and the fish column.
constexpr std::size_t kItemAtSubType = 573, kItemAtFishColumn = 592;
constexpr int kSubRod = 249, kSubBait = 250, kSubFish = 256;
}  // namespace vip_tables

// "./Config/Account/" + "#<low><high>" + "Substitute.dat": magic with its
// NUL, then three {int32 activity id, uint8 double, uint8 repeat}.
namespace substitute_file {
inline constexpr char kFolder[] = "./Config/Account";
inline constexpr char kName[] = "Substitute.dat";
inline constexpr char kMagic[] = "Mv5SubstituteInfo";
constexpr std::size_t kMagicSize = sizeof kMagic;  // 18
constexpr std::size_t kSlotAt = kMagicSize, kSlotSize = 6, kSize = kMagicSize + 3 * kSlotSize;
}  // namespace substitute_file
// ---- The activity side panel and the map trackers.
namespace panel_msg {
// (2700, 29) the actor buff list: int32 actor id, list form, entry count
// at 11, entries of 19 bytes from 12 (int16 buff id, int16 level).
constexpr int kMsgBuffList = 29;
constexpr std::size_t kBuffAtActor = 0, kBuffAtForm = 4, kBuffAtCount = 11, kBuffAtEntries = 12, kBuffEntrySize = 19,
                      kBuffEntryAtLevel = 2;
constexpr int kBuffMaxEntries = 32;
constexpr std::size_t kBuffListSize = kBuffAtEntries + kBuffMaxEntries * kBuffEntrySize;  // 620
// (2700, 2708): the connection is back after a reconnect.
constexpr int kMsgReconnected = 2708;
// (2700, 15) group 45, the activity notices: sub-operation at 1.
constexpr int kMsgMisc = 15;
constexpr int kGroupNotice = 45;
constexpr std::size_t kNoticeAtSub = 1, kNoticeAtForm = 2, kNoticeAtValue = 3, kNoticeAtLow = 2, kNoticeAtHigh = 6,
                      kNoticeAtA = 2, kNoticeAtB = 3;
constexpr std::size_t kNoticeSize = 10;
// Requests: 15 {7, int16 buff id} drops a buff; 43 {2, int16 map type or
// activity} asks to leave.
constexpr int kGroupDropBuff = 7;
constexpr std::size_t kDropBuffSize = 3;
constexpr int kMsgPWorld = 43;
constexpr int kPWorldLeaveOp = 2;
constexpr std::size_t kLeaveSize = 3;
// (2700, 43): int16 result, int8 reply kind, data from 3. The harvest
// reports are kinds 22 (119 bytes) and 23 (90 bytes).
constexpr std::size_t kPWorldAtResult = 0, kPWorldAtKind = 2, kPWorldAtData = 3;
constexpr int kKindHarvest = 22, kKindHarvestChange = 23;
constexpr std::size_t kHarvestSize = 119, kHarvestChangeSize = 90;
constexpr std::size_t kPWorldReplySize = kPWorldAtData + kHarvestSize;  // 122
// The harvest report: n, nine entries {int32 item, uint8 count, int32
// value}, m, six rewards {int32 item, uint8 count}, int16 value 2, int32
// value 1; the change report: n, nine entries, int32 value 1, int32 value 2.
constexpr std::size_t kHarvestAtEntries = 1, kHarvestEntrySize = 9, kHarvestEntryAtCount = 4,
                      kHarvestEntryAtValue = 5, kHarvestAtRewardCount = 82, kHarvestAtRewards = 83,
                      kHarvestRewardSize = 5, kHarvestAtValue2 = 113, kHarvestAtValue1 = 115;
constexpr std::size_t kChangeAtValue1 = 82, kChangeAtValue2 = 86;
constexpr int kHarvestEntries = 9, kHarvestRewards = 6;
// World Cup: 112 {2, int16 23, data kind, value}; its reply {4, int16
// result, uint16 23, data kind, data from 6}.
constexpr int kSubWorldCup = 23;
constexpr std::size_t kWorldCupReqSize = 5, kWorldCupAtKind = 5, kWorldCupAtData = 6;
constexpr int kWorldCupMaxMatches = 64;
constexpr std::size_t kWorldCupMatchSize = 5;
// The NPC request (message 31): {1, int32 NPC id, request kind, int32 value}.
constexpr int kMsgNpcRequest = 31;
constexpr std::size_t kNpcRequestSize = 10;
// The couple quiz: 112 {2, int16 30, kind, int32 question, answer, int32
// value}; its reply {4, int16 result, uint16 30, the 17-byte record}.
constexpr int kSubQuiz = 30;
constexpr std::size_t kQuizReqSize = 13, kQuizAtRecord = 5, kQuizRecordSize = 17;
constexpr std::size_t kQuizRecAtPartner = 1, kQuizRecAtFirst = 9, kQuizRecAtSecond = 13;
constexpr std::size_t kQuizReplySize = kQuizAtRecord + kQuizRecordSize;
// The replies of the panel and the trackers that no other row holds, with
// the host's record of each (messages 15, 43 and 112 have the hub's rows,
// which hold these layouts).
inline constexpr protocol::stReplySize kReplySizes[] = {
    {kMsgBuffList, kBuffListSize},
    {activity_msg::kMsgActivityState, activity_msg::kActivityStateSize},
    {kMsgReconnected, 0, 0},  // plain values only
};
}  // namespace panel_msg

namespace panel_events {
constexpr int kUiPanel = 408;
constexpr int kUiShiTuGain = 240, kUiSiZiGain = 237, kUiSiZiReport = 239, kUiHuShenReport = 364;
constexpr int kUiXianZongShow = 365, kUiXianZongUpdate = 366, kUiXianZongReport = 367, kUiMiZongShow = 368,
              kUiMiZongUpdate = 369, kUiRelation = 413, kUiQuiz = 435;
}  // namespace panel_events

// The record tables and files of the panel and the quiz.
namespace panel_tables {
constexpr int kItems = 2, kSchedule = 57, kTeamNotes = 58;
constexpr std::size_t kItemAtName = 9, kScheduleAtRound = 1, kScheduleAtDate = 2, kTeamNoteAtText = 33;
inline constexpr char kQuestionFile[] = "ResBin\\Wrp\\mv5_mizong_questiondesc.bin";
// A question row: id, question, short question, explanation, six answers,
// six explanations.
constexpr std::size_t kQAtAsk = 4, kQAskSize = 481, kQAtShort = 485, kQShortSize = 101, kQAtExplain = 586,
                      kQAtAnswers = 1068, kQAnswerSize = 101, kQAtAnswerExplains = 1674, kQRowSize = 4560;
constexpr int kQAnswers = 6;
}  // namespace panel_tables
// ---- the wave activities: message 43 and the race's events
namespace wave_msg {
constexpr int kMsgInstance = 43;
// Request: {uint8 2, int16 activity} (3 bytes).
constexpr int kInstanceOp = 2;
constexpr std::size_t kInstanceReqSize = 3;
constexpr int kArgHorseRace = 18, kArgDemons = 24;
// Reply: int16 error, int8 kind, then the kind's data.
constexpr std::size_t kAtError = 0, kAtKind = 2, kAtWave = 3;
constexpr int kKindHorseRace = 18, kKindDemons = 19;
// The race: the byte at 4 (waves for wave 0, else the next wave's time),
// the next wave's experience at 5.
constexpr std::size_t kRaceAtByte = 4, kRaceAtXP = 5;
// The demon challenge: experience at 4, the value at 8.
constexpr std::size_t kDemonAtXP = 4, kDemonAtValue = 8;
// The host's record of message 43 (the largest reader, the reports, 122 B).
constexpr std::size_t kInstanceReplySize = 122;
// Map message 19: two uint16 that must stay below 10000.
constexpr int kMsgMapCheck = 19;
constexpr std::size_t kMapCheckSize = 4;
constexpr int kMsgReconnected = 2708;
constexpr int kMapTypeRace = 18, kMapTypeDemons = 24;
// The shortcut layout row of the race.
constexpr int kRaceLayoutRow = 1101;
// The pet announcement.
constexpr int kPetEventClass = 5200, kPetEventId = 26, kPetEntered = 1, kPetLeft = 2;
// UI events.
constexpr int kUiRaceMap = 378, kUiRaceUpdate = 379, kUiDemonMap = 415, kUiDemonUpdate = 416;
constexpr int kMapEntered = 1, kMapLeft = 2;
inline constexpr protocol::stReplySize kReplySizes[] = {
    // One host record per number: the hub reads more of message 43.
    {kMsgInstance, kInstanceReplySize > hub_msg::kPWorldReplySize ? kInstanceReplySize : hub_msg::kPWorldReplySize},
    {kMsgReconnected, 0, 0},  // plain values only
};
}  // namespace wave_msg
// ---- the growth helper: its two requests and replies on message 112, the
// fight-index event, its widgets and the four record tables it reads
namespace growth_msg {
constexpr int kMsgActivity = activity_msg::kMsgActivity;
// Requests {21} (the fight-index record) and {22} (the activity counts),
// each written into the login manager's buffer cleared whole first.
constexpr int kGroupFightIndex = 21, kGroupActivityCounts = 22;
// Replies: {group, int16 result, data from 3}.
constexpr std::size_t kAtGroup = 0, kAtResult = 1, kAtData = 3;
// The fight-index record at 3: ten uint16 values (oldest first), the
// int64 character id, two char[32] texts and a uint16 number.
constexpr int kFightDays = 10;
constexpr std::size_t kFightAtValues = 0, kFightAtCharId = 20, kFightAtFirst = 28, kFightAtSecond = 60,
                      kFightTextSize = 32, kFightAtNumber = 92, kFightRecordSize = 94;
// The activity counts: uint8 n at 3, then n entries of 6 bytes from 4
// {int16 activity id, uint8 got today, 1 unread byte, int16 value x 100}.
constexpr std::size_t kCountsAtN = 3, kCountsAtEntries = 4, kCountEntrySize = 6, kCountAtGet = 2,
                      kCountAtValue = 4;
constexpr int kCountsMax = 255;
// The room the helper reads of the host's record of message 112.
constexpr std::size_t kReplySize = kCountsAtEntries + kCountEntrySize * kCountsMax;
static_assert(kReplySize <= activity_msg::kActivityReplySize, "the growth replies fit the one record of 112");
// UI event 629, OnUpdateFightIndex: the two texts, the character id, the number.
constexpr int kUiFightIndex = 629;
// The widgets: the chart and the four award item cells.
constexpr int kChartElement = 1940, kAwardElement = 1941;
constexpr int kAwardSlots = 4;
// An award's tooltip is cut to fit 1280 bytes of the record's text.
constexpr std::size_t kAwardTipSize = 1280;
}  // namespace growth_msg

// The growth helper's record tables, loaded by file name, in this order.
namespace growth_tables {
constexpr int kTableCount = 4;
constexpr int kGrowth = 0, kObtainWays = 1, kActivities = 2, kSummaries = 3;
inline constexpr const char* kFiles[kTableCount] = {
    "resbin\\wrp\\mv5_bp_grow_desc.bin", "resbin\\wrp\\mv5_item_gain_way_desc.bin",
    "resbin\\wrp\\mv5_act_list_desc.bin", "resbin\\wrp\\mv5_sys_brief_desc.bin"};
// The chart's point marker.
inline constexpr char kMarkerImage[] = "res\\uires\\sketchmap\\objectyellow_s.gsa";

// A growth row (copied whole): byte 0 the default sort value, then the
// fields the scripts read.
constexpr std::size_t kGrowRowSize = 813;
constexpr std::size_t kGrowAtSort = 0, kGrowAtName = 1, kGrowAtType = 33, kGrowAtIndex = 65, kGrowAtNeed = 66,
                      kGrowAtButton = 98, kGrowAtNpc = 130, kGrowAtDesc = 134, kGrowAtUiPath = 646,
                      kGrowAtHowTo = 774, kGrowAtHowId = 806, kGrowAtItem1 = 807, kGrowAtItem2 = 809,
                      kGrowAtItem3 = 811;
constexpr std::size_t kGrowTextSize = 32, kGrowDescSize = 512, kGrowUiPathSize = 128;

// An obtain-way row: int16 item id, the item name, four way texts and
// four int16 activity ids.
constexpr std::size_t kWayAtItem = 0, kWayAtName = 2, kWayAtTexts = 34, kWayAtActs = 162, kWayTextSize = 32;
constexpr int kWays = 4;

// A summary row: fourteen texts of 1024 bytes from 33.
constexpr std::size_t kSummaryAtTexts = 33, kSummaryTextSize = 1024;
constexpr int kSummaryTexts = 14;

// An activity row (its first 906 bytes are copied).
constexpr std::size_t kActRowSize = 906;
constexpr std::size_t kActAtId = 0, kActAtDays = 98, kActAtStart = 146, kActAtEnd = 148, kActAtLowLevel = 150,
                      kActAtHighLevel = 152, kActAtTab = 154, kActAtIcon = 155, kActAtSpecialDay = 159,
                      kActAtNote = 160, kActAtDouble = 192, kActAtValueFlag = 193, kActAtAward = 194,
                      kActAtLimit = 322, kActAtPriority = 323, kActAtItems = 324, kActAtName = 356,
                      kActAtInfo = 388, kActAtNeedCount = 904;
// The open-ended texts end where the next field starts.
constexpr std::size_t kActDaysSize = kActAtStart - kActAtDays, kActNoteSize = 32, kActAwardSize = 128,
                      kActNameSize = 32, kActInfoSize = kActAtNeedCount - kActAtInfo;
constexpr int kActTabs = 6, kActAwardItems = 4;
// Priority from which an activity is recommended; the end time of a day.
constexpr int kRecommendedPriority = 90, kEndOfDay = 2400;
}  // namespace growth_tables

// ---- the survival arena
namespace survivor_msg {
// (2700, 112) while in the arena: op @0, +1 and +2 not read, the op's data
// from 3. Op 1 the statistics, 2 the counters, 3 the end time.
constexpr int kOpStatistics = 1, kOpCounters = 2, kOpEndTime = 3;
constexpr std::size_t kStatAtPointsA = 3, kStatAtPointsB = 5, kStatAtC = 7, kStatAtD = 9, kStatAtG = 11,
                      kStatAtF = 15, kStatAtE = 19;
constexpr std::size_t kCountersAtFirst = 3, kCountersAtSecond = 7;
constexpr std::size_t kEndAtTime = 3, kEndAtFlag = 7;
constexpr std::size_t kArenaReplySize = kStatAtE + 1;
static_assert(kArenaReplySize <= activity_msg::kActivityReplySize, "inside the host's record of message 112");
// The end time that means none, and the margin the remaining time gets.
constexpr int kEndUnknown = -1, kKeyTimeMargin = 1500;
// (2700, 15) group 8: int32 actor @1, notice kind @5 (2: the actor died),
// the result at 10251 (hub_msg::kMiscReplySize holds it).
constexpr int kGroupAction = 8, kNoticeDied = 2;
constexpr std::size_t kActionAtActor = 1, kActionAtNotice = 5, kActionAtResult = 10251;
// Requests: 112 {1, 1} takes part; 15 {3} revives (one byte each); the
// leave request is message 43 {2, int16 arena number} (panel_msg).
constexpr int kGroupTakePart = 1, kTakePartOp = 1;
constexpr int kMsgMisc = 15, kGroupRevive = 3;
// Arenas: the number of the map within its type.
constexpr int kArenaNumberA = 6, kArenaNumberB = 30;
constexpr int kReviveItem = 20747027;
// Host events: the confirmation answer (3900, 2) of reminder 31312, the
// player's statistics changed (2600, 1155), a map loaded (3500, 101 / 103).
constexpr int kConfirmClass = 3900, kConfirmId = 2, kConfirmRemind = 31312, kConfirmYes = 1;
constexpr int kStatsClass = 2600, kStatsId = 1155;
constexpr int kMapLoadedClass = 3500, kMapLoadedA = 101, kMapLoadedB = 103;
// UI script events, and the kinds of 375.
constexpr int kUiEnter = 374, kUiKeyTime = 375, kUiLeave = 376, kUiStatistics = 377, kUiRevive = 90;
constexpr int kKeyTimeOnEntry = 2, kKeyTimeStatistics = 1;
// Script function 4: what its number asks for.
constexpr int kActLeave = 0, kActConfirm = 1, kActTakePart = 2;
// Table 36, one row per role, found by its 1-byte role key; row 1 also
// names the buff whose level selects the role.
constexpr int kRoleTable = 36, kRoleKeyWidth = 1, kBuffRowKey = 1;
constexpr std::size_t kRoleAtKey = 0, kRoleAtBuffLevel = 1, kRoleAtSwitchKey = 3, kRoleAtBuffId = 5, kRoleAtLevel = 7,
                      kRoleAtValue = 9, kRoleAtPoints = 13, kRoleAtText = 27;
// The level-up effect's place on the figure and its creation values.
constexpr int kLevelUpPoint = 3, kLevelUpLoop = -1, kLevelUpLayer = 100;
// The actors hidden on entry (IActorMgr::GetActorCount's mask).
constexpr int kPlayersMask = 1;
}  // namespace survivor_msg

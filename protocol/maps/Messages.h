#pragma once
// Wire facts of the map views: requests, the replies they read and the
// events they take.
#include <cstddef>

#include "protocol/RequestSizes.h"
#include "protocol/login/Messages.h"

namespace maps_msg {

// Radar labels shared with the team: request 15 {10, int32 x, int32 y};
// reply and broadcast (2700, 15) with operation 10.
constexpr int kMsgOption = login_msg::kOptions;
constexpr int kOpLabel = 10;
constexpr std::size_t kLabelReqAtX = 1, kLabelReqAtY = 5, kLabelReqSize = 9;
constexpr std::size_t kLabelAtSender = 1, kLabelAtX = 5, kLabelAtY = 9, kLabelAtError = 10251;
// The host's record of message 15 as the radar reads it.
constexpr std::size_t kOptionReplySize = 10253;

// The privileged move: message 10 {0, text of at most 255 characters},
// with a terminator at byte 4096 whatever the text.
constexpr int kMsgCommandText = login_msg::kGmText;
constexpr std::size_t kCommandAtText = 1, kCommandTextSize = 256, kCommandAtGuard = 4096;

// The scene map's periodic requests by scene class.
constexpr int kMsgScene = 50;
constexpr int kMsgActivity = 112;
constexpr int kGuildWarGroup = 28, kGuildWarQuery = 6;  // message 50: int16 group, byte query
constexpr int kActivityBattle = 11, kActivityBattleQuery = 2;  // message 112, scene class 2
constexpr int kActivityArena = 32;                             // message 112, scene class 4

// Reply (2700, 50): int16 result, int8 group, byte operation, data.
constexpr std::size_t kSceneAtResult = 0, kSceneAtGroup = 2, kSceneAtOp = 3, kSceneAtData = 4;
constexpr int kPatrolGroup = 26, kPatrolOpList = 1, kPatrolOpOne = 2;
constexpr int kGuildWarOpState = 6, kGuildWarOpRival = 10, kGuildWarOpTowers = 16;
// Patrol list: byte count at 4, 44-byte entries from 5.
constexpr std::size_t kPatrolAtCount = 4, kPatrolAtEntries = 5, kPatrolEntrySize = 44;
constexpr int kMaxPatrolEntries = 30;
constexpr std::size_t kPatrolEntryAtValue1 = 4, kPatrolEntryAtValue2 = 8, kPatrolEntryAtName = 12,
                      kPatrolNameSize = 32;

// The guild-war state record (at byte 4 of operation 6).
constexpr std::size_t kGuildWarStateSize = 1312;
constexpr std::size_t kGwAtOwnCount = 0, kGwAtOwnMembers = 1, kGwMemberSize = 40, kGwMemberNameSize = 32,
                      kGwMemberAtX = 32, kGwMemberAtY = 36;
constexpr int kGwMaxMembers = 30;
constexpr std::size_t kGwAtTowerCount = 1201, kGwAtTowers = 1202, kGwTowerSize = 3;
constexpr int kGwMaxTowers = 6;
constexpr std::size_t kGwAtOwnKills = 1220, kGwAtScoreA = 1224, kGwAtScoreB = 1226, kGwAtKillTotal = 1228,
                      kGwAtDeathTotal = 1230, kGwAtOwnKing = 1232, kGwKingNameSize = 32, kGwAtOwnKingKills = 1264,
                      kGwAtEnemyCount = 1266, kGwAtEnemyKing = 1267, kGwAtEnemyKingKills = 1299,
                      kGwAtResourceCount = 1301, kGwAtResources = 1302, kGwResourceSize = 2;
constexpr int kGwMaxResources = 5;
// The rival record (at byte 4 of operation 10): the enemy guild's name and
// the war's begin time in server seconds (0: not begun).
constexpr std::size_t kGuildWarRivalSize = 36, kRivalAtName = 0, kRivalNameSize = 32, kRivalAtBegin = 32;
// Operation 16: int8 tower count at 4, 3-byte entries from 5.
constexpr std::size_t kTowersAtCount = 4, kTowersAtEntries = 5;

// Messages 15 and 10 are the login manager's (protocol/login/Messages.h).
inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kMsgScene, 245},    // the scene map's guild-war query (3); the hub's family-battle requests (245)
    {kMsgActivity, 14},  // the scene map's battle and arena queries (2); the hub and its events (14: a rematch)
};

// The host's record of message 50: room for the largest of its layouts.
constexpr std::size_t kSceneReplySize =
    kPatrolAtEntries + kMaxPatrolEntries * kPatrolEntrySize > kSceneAtData + kGuildWarStateSize
        ? kPatrolAtEntries + kMaxPatrolEntries * kPatrolEntrySize
        : kSceneAtData + kGuildWarStateSize;

// The replies the map views read, with the host's record of each.
inline constexpr protocol::stReplySize kReplySizes[] = {
    {kMsgOption, kOptionReplySize},  // the radar's labels
    {kMsgScene, kSceneReplySize},
};

}  // namespace maps_msg

namespace maps_events {
// The NPC marks changed: the map data drops its NPC groups.
constexpr int kNpcMarksClass = 2900, kNpcMarksId = 16;
// Sent by the map data at the end of its start.
constexpr int kMapDataReadyClass = 2200, kMapDataReadyId = 9;
// Route following of the automatic walk starts (15, 17) and stops (14, 16).
constexpr int kRouteClass = 4000, kRouteStartA = 15, kRouteStartB = 17, kRouteStopA = 14, kRouteStopB = 16;
// The scene is left: map pictures and guild-war records go.
constexpr int kSceneResetClass = 3500, kSceneResetId = 103;
// Mouse: moved, button down, button up.
constexpr int kMouseClass = 501, kMouseMove = 505, kMouseDown = 509, kMouseUp = 510;
// UI events the scene map fires.
constexpr int kUiSelSceneMapNpc = 126, kUiUpdateSceneMapData = 455;
}  // namespace maps_events

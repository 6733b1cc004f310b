#pragma once
// The login deliverable's messages: request and reply numbers, the record
// sizes of its requests, and the server records it reads (the host's
// records for those numbers) with the offsets another side reads too.
#include <cstddef>

#include "protocol/RequestSizes.h"

namespace login_msg {

enum : int {
  kLogout = 2,
  kRoleEnter = 3,   // request; its reply is the enter-world record
  kLeaveWorld = 4,
  kRoleCreate = 5,
  kRoleDelete = 6,
  kGmText = 10,
  kOptions = 15,    // options and other small requests of every module
  kRoleName = 38,
  kLoadingDone = 82,
  kZoneAddr = 102,
  kZoneLine = 107,
  kQualityReport = 113,
  kRoleRequest = 115,
  kQuery = 116,
};

// The message buffer every request is written into (ILoginMgr::GetMsgBuffer).
constexpr int kMsgBufferSize = 15210;

inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kLogout, 1},        // the operation byte
    {kRoleEnter, 14},    // role id low, high, enter value, café level, quality code
    {kLeaveWorld, 1},    // the operation byte
    {kRoleCreate, 41},   // body, profession, 0, zone, look number, name (32), third choice
    {kRoleDelete, 8},    // role id low, high
    {kGmText, 501},      // byte 0, then a text of up to 499 characters and its terminator
    {kOptions, 124},     // options (login manager); the hub members' relay bodies, up to 124
    {kRoleName, 32},     // the name, terminated
    {kLoadingDone, 8},   // HP, 0
    {kZoneLine, 2},      // operation, value
    {kQualityReport, 28},  // seven values
    {kRoleRequest, 13},  // kind, three values
    {kQuery, 4},         // the buffer as it stands
};

// Replies.
constexpr std::size_t kDisconnectRecordSize = 2;
constexpr std::size_t kLeaveRecordSize = 2;
constexpr std::size_t kZoneLineRecordSize = 8;
constexpr std::size_t kQueryRecordSize = 4;
constexpr std::size_t kZoneAddrRecordSize = 225;
constexpr std::size_t kRoleEntrySize = 6146;      // one role of the role list block
constexpr std::size_t kMaxRoles = 12;
constexpr std::size_t kRoleListBlockSize = 73795;  // count, 12 entries, the rest of the block
constexpr std::size_t kCreateReplySize = 2 + kRoleEntrySize;  // code, the new role's entry
constexpr std::size_t kDeleteReplySize = 2 + 32;  // code, the deleted role's name
constexpr std::size_t kNameReplySize = 2;         // code
constexpr std::size_t kRoleReqReplySize = 25;     // flag, kind, values
constexpr std::size_t kLoginResultSize = 2 + kRoleListBlockSize;  // code, then the role list block

// The enter-world record (2700, 3): read by the character screen and by
// the game logic.
constexpr std::size_t kEnterWorldRecordSize = 111184;
constexpr std::size_t kEnterWorldMapHigh = 830;     // 16-bit halves of the map id
constexpr std::size_t kEnterWorldMapLow = 832;
constexpr std::size_t kEnterWorldFirstEntry = 111180;  // nonzero: the first entry of the character

// Every (2700, number) the login deliverable handles, with the record it
// reads: the login manager, the account login and the character screen.
constexpr int kConnectionId = 2701;  // from the network layer: p1 is the connection id
inline constexpr protocol::stReplySize kReplySizes[] = {
    {1, kLoginResultSize},
    {2, kDisconnectRecordSize},
    {kRoleEnter, kEnterWorldRecordSize},
    {kLeaveWorld, kLeaveRecordSize},
    {kRoleCreate, kCreateReplySize},
    {kRoleDelete, kDeleteReplySize},
    {kRoleName, kNameReplySize},
    {kZoneAddr, kZoneAddrRecordSize},
    {kZoneLine, kZoneLineRecordSize},
    {kRoleRequest, kRoleReqReplySize},
    {kQuery, kQueryRecordSize},
    {kConnectionId, 0, 0},
};

// Records the connection module takes from the account login.
constexpr std::size_t kAccountRecordSize = 378;
constexpr std::size_t kTicketRecordSize = 58;

}  // namespace login_msg

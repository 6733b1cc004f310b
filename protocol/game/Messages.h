#pragma once
// The game-logic deliverable's messages: request and reply numbers, the
// record sizes of its requests, and the server records it reads.
#include <cstddef>

#include "protocol/RequestSizes.h"
#include "protocol/login/Messages.h"

namespace game_msg {

enum : int {
  kAttrPoints = 11,
  kPosReset = 12,
  kMapChange = 19,   // reply
  kNpcAnswer = 31,
  kLinkButton = 44,
  kTimeSync = 100,
  kKeepAlive = 104,
  kAward = 106,
  kReEnter = 110,    // reply
  kAntiBot = 111,
  kQualitySetup = 113,  // reply
  kServerFlag = 124,  // reply
  kReadyMaps = 159,
};

inline constexpr protocol::stRequestSize kRequestSizes[] = {
    {kAttrPoints, 26},  // count, then up to four {attribute, amount}
    {kPosReset, 17},    // sequence number, 3, map, x, y
    {kNpcAnswer, 174},  // 100, NPC id, then an operation: the game logic's answer (8), the hub's marriage
                        // and venue operations (174)
    {kLinkButton, 30},  // kind, 1, values and the click time
    {kTimeSync, 1},     // 1
    {kKeepAlive, 1},    // 0
    {kAward, 300},      // award answer or claim
    {kAntiBot, 17},     // kind, sequence, question id, answer
    {kReadyMaps, 1029},  // flag, count, up to 512 16-bit map ids
};

// Replies.
constexpr std::size_t kMapChangeRecordSize = 64;
constexpr std::size_t kAwardRecordSize = 299;
constexpr int kMaxAwards = 50;  // room of the award reply
constexpr std::size_t kAwardReplySize = 5 + kMaxAwards * kAwardRecordSize;
constexpr std::size_t kLinkEntrySize = 276;
constexpr int kMaxLinkEntries = 50;
constexpr std::size_t kLinkRecordSize = 25 + kMaxLinkEntries * kLinkEntrySize;
constexpr std::size_t kSmallReplySize = 256;  // options, time sync, quality set-up, server flag
constexpr std::size_t kAntiBotRecordSize = 28735;  // a question or a refresh

// Every (2700, number) the game logic handles, with the record it reads.
// The link-button record comes in the first parameter; the connection
// events carry plain values.
constexpr int kConnectionLost = 2703;
constexpr int kReconnected = 2708;
inline constexpr protocol::stReplySize kReplySizes[] = {
    {login_msg::kRoleEnter, login_msg::kEnterWorldRecordSize},  // the world entry
    {login_msg::kOptions, kSmallReplySize},
    {kMapChange, kMapChangeRecordSize},
    {kLinkButton, kLinkRecordSize, 1},
    {kTimeSync, kSmallReplySize},
    {kKeepAlive, 0, 0},
    {kAward, kAwardReplySize},
    {kReEnter, login_msg::kEnterWorldRecordSize},
    {kAntiBot, kAntiBotRecordSize},
    {kQualitySetup, kSmallReplySize},
    {kServerFlag, kSmallReplySize},
    {kConnectionLost, 0, 0},
    {kReconnected, 0, 0},
};

}  // namespace game_msg

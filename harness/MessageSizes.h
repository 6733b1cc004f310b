#pragma once
// Record sizes of request bodies by message number. A body carries no
// length (the real network module encodes it by its message number), so
// the recording stand-ins copy this many bytes of each body they are
// handed. Add a row when a request of a new message number is built.
#include <cstddef>

namespace harness {

struct stMessageSize {
  int nMsgNo;
  int nBytes;
};

// Numbers without a row are copied with this many bytes.
constexpr int kDefaultMessageBytes = 64;

inline constexpr stMessageSize kMessageSizes[] = {
    {2, 1},     // logout: the operation byte
    {3, 14},    // role enter: role id low, high, enter value, café level, quality code
    {4, 1},     // leave the world: the operation byte
    {10, 501},  // privilege text: byte 0, then a text of up to 499 characters and its terminator
    {15, 40},   // options and other small requests: operation, sub-operation, values, a short text
    {82, 8},    // loading done: HP, 0
    {107, 2},   // zone line: operation, value
    {116, 4},   // query: the buffer as it stands
    // The character screen's requests.
    {5, 41},    // create a role: body, profession, 0, zone, look number, name (32), third choice
    {6, 8},     // delete a role: role id low, high
    {38, 32},   // name check: the name, terminated
    {115, 13},  // role-screen request: kind, three values
    // The game logic's requests.
    {11, 26},    // attribute points: count, then up to four {attribute, amount}
    {12, 17},    // position reset: sequence number, 3, map, x, y
    {31, 8},     // NPC answer: 100, NPC id, 106, 1, answer
    {44, 30},    // link button: kind, 1, values and the click time
    {100, 1},    // time sync: 1
    {104, 1},    // keep-alive: 0
    {106, 300},  // award answer or claim
    {111, 17},   // anti-bot answer: kind, sequence, question id, answer
    {113, 28},   // quality report: seven values
    {159, 1029}, // ready maps: flag, count, up to 512 16-bit map ids
};

constexpr int MessageBodyBytes(int nMsgNo) {
  for (const stMessageSize& row : kMessageSizes) {
    if (row.nMsgNo == nMsgNo) return row.nBytes;
  }
  return kDefaultMessageBytes;
}

}  // namespace harness

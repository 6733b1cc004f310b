#pragma once
// A request body carries no length: the host's network module encodes it
// by its message number. Each subsystem lists the record size of every
// request it builds in its protocol/<subsystem>/Messages.h, as rows of
// this shape; the stand-in host copies that many bytes of each body it is
// handed.
#include <cstddef>

namespace protocol {

struct stRequestSize {
  int nMsgNo;
  int nBytes;
};

// Numbers without a row are copied with this many bytes.
constexpr int kDefaultRequestBytes = 64;

// What a deliverable reads of each event (2700, number) it handles: the
// record the host hands over for that number and the parameter that
// points to it (2 for server messages; 0 when the event carries plain
// values only). The fuzz drivers feed every handled number from these rows.
struct stReplySize {
  int nMsgNo;
  std::size_t nBytes;
  int nBodyParam = 2;
};

}  // namespace protocol

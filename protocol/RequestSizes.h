#pragma once
// A request body carries no length: the host's network module encodes it
// by its message number. Each subsystem lists the record size of every
// request it builds in its protocol/<subsystem>/Messages.h, as rows of
// this shape; the stand-in host copies that many bytes of each body it is
// handed.
namespace protocol {

struct stRequestSize {
  int nMsgNo;
  int nBytes;
};

// Numbers without a row are copied with this many bytes.
constexpr int kDefaultRequestBytes = 64;

}  // namespace protocol

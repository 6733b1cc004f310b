#pragma once
// Reading the replies of the events: each body through a reader bounded by
// the host's record of its message (the hub hands over only the pointer),
// and the result codes shown the ways the events show them.
#include <cstddef>
#include <cstdint>

#include "framework/ByteReader.h"
#include "host/ui/RemindSystem.h"

// A (2700, 112) body, or the part of it from nSkip on (the quiz and the
// spring level reply get the body from byte 5).
CByteReader ActivityReplyBody(const void* pBody, std::size_t nSkip = 0);
// A (2700, 15) body; its result sits at byte 10251.
CByteReader MiscReplyBody(const void* pBody);

// {4, int16 result, uint16 sub-op, op, data} and {group, int16 result, data}.
inline int ReplyResult(const CByteReader& body) { return body.I16(1); }
inline int ReplyOpSubOp(const CByteReader& body) { return body.U16(3); }
inline int ReplyOp(const CByteReader& body) { return body.U8(5); }
int MiscReplyResult(const CByteReader& body);

// The counter reply of group 19 {19, int16 error, kind @3, int16 counter
// @4, int32 value @8} (the mid-autumn score, the finance plan's first
// counter).
struct stCounterReply {
  int nError = 0;
  int nKind = 0;
  int nCounter = 0;
  std::int32_t nValue = 0;
};
stCounterReply ReadCounterReply(const CByteReader& body);

// How a reply's result code is judged.
enum class EResultRule {
  kZeroIsSuccess,        // any other code is an error
  kZeroOrMinusOneIsSuccess,  // the server's "nothing to report" counts as success too
};

// True when the code is a success under the rule. Otherwise the code is
// shown as a numbered reminder (when the reminder module is there) and the
// caller ignores the reply's data: an error never changes state, whether
// or not it could be shown.
bool AcceptResult(IRemindSystem* pRemind, int nCode, EResultRule rule = EResultRule::kZeroIsSuccess);
// Replies of message 15 that carry two error fields: the result at 10251,
// then the int16 at byte 1; the first non-zero one is shown.
bool AcceptMiscResults(IRemindSystem* pRemind, const CByteReader& body);

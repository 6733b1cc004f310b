/*
 * Wraps raw reply pointers in bounded readers and turns their result codes into a yes or no for
 * the caller. An event takes a body reader first, passes its code through one of the Accept
 * functions, and reads on only when that returns true.
 */
#include "instances/events/common/EventReply.h"

#include "protocol/events/Messages.h"

CByteReader ActivityReplyBody(const void* pBody, std::size_t nSkip) {
  // A skip that leaves no bytes gives an empty reader; otherwise offsets count from nSkip.
  if (pBody == nullptr || nSkip >= events_msg::kActivityReplySize) return {};
  return CByteReader(static_cast<const unsigned char*>(pBody) + nSkip, events_msg::kActivityReplySize - nSkip);
}

CByteReader MiscReplyBody(const void* pBody) { return CByteReader(pBody, events_msg::kMiscReplySize); }

int MiscReplyResult(const CByteReader& body) { return body.I16(events_msg::kMiscReplyAtResult); }

stCounterReply ReadCounterReply(const CByteReader& body) {
  stCounterReply reply;
  reply.nError = ReplyResult(body);
  reply.nKind = body.U8(events_msg::kCounterAtKind);
  reply.nCounter = body.I16(events_msg::kCounterAtId);
  reply.nValue = body.I32(events_msg::kCounterAtValue);
  return reply;
}

bool AcceptResult(IRemindSystem* pRemind, int nCode, EResultRule rule) {
  if (nCode == 0 || (rule == EResultRule::kZeroOrMinusOneIsSuccess && nCode == -1)) return true;
  if (pRemind != nullptr) pRemind->ShowRemind(nCode, 0);
  return false;
}

bool AcceptMiscResults(IRemindSystem* pRemind, const CByteReader& body) {
  const int nFirst = MiscReplyResult(body);
  // Results 0 and 7 show 7; results 3 and 7 show 3.
  return AcceptResult(pRemind, nFirst != 0 ? nFirst : ReplyResult(body));
}

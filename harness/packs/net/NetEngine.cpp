/*
 * Records outgoing messages instead of sending them. The four send forms pass through Record under
 * their own names, so they share one trace layout and one configured result, while the remaining
 * calls are recorded directly.
 */
#include "harness/packs/net/NetEngine.h"

#include "harness/core/Recorder.h"
#include "harness/core/Registry.h"

namespace harness {

int CNetEngine::Record(const char* szOp, int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec,
                       int nUsec) {
  // The interface carries no body length, so it is looked up by message number in the registry. A
  // body must therefore be at least as long as the size registered for its message; a null body
  // records no bytes and skips the lookup.
  const std::size_t nBytes = pBody ? static_cast<std::size_t>(m_registry.RequestBytes(nMsgNo)) : 0;
  m_recorder.Call("NetEngine", szOp).Int("conn", nConnId).Int("msg", nMsgNo).Int("param", nParam)
      .Int("sec", nSec).Int("usec", nUsec).Bytes("body", pBody, nBytes);
  return m_nSendResult;
}

int CNetEngine::SendRaw(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) {
  return Record("SendRaw", nConnId, nMsgNo, pBody, nParam, nSec, nUsec);
}

// The forms without a connection record connection id -1.
int CNetEngine::SendNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) {
  return Record("SendNoConn", -1, nMsgNo, pBody, nParam, nSec, nUsec);
}

int CNetEngine::SendAlt(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) {
  return Record("SendAlt", nConnId, nMsgNo, pBody, nParam, nSec, nUsec);
}

int CNetEngine::SendAltNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) {
  return Record("SendAltNoConn", -1, nMsgNo, pBody, nParam, nSec, nUsec);
}

int CNetEngine::SetOption(int a, int b) {
  m_recorder.Call("NetEngine", "SetOption").Int("a", a).Int("b", b);
  // Fixed, unlike the sends, so a configured send failure does not affect it.
  return 0;
}

void CNetEngine::SetKeepAliveMsg(int nMsgNo) { m_recorder.Call("NetEngine", "SetKeepAliveMsg").Int("msg", nMsgNo); }
void CNetEngine::OnReEnter() { m_recorder.Call("NetEngine", "OnReEnter"); }
void CNetEngine::SetEntrySwitch(int nValue) { m_recorder.Call("NetEngine", "SetEntrySwitch").Int("value", nValue); }

}  // namespace harness

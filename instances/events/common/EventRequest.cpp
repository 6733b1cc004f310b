/*
 * Builds one request in the login manager's message buffer and sends it plainly or through the
 * safe lock. The constructor takes the buffer, the Op methods write the head, the caller adds
 * arguments through Body, and a send call ends it. A null buffer marks a request that cannot be
 * sent, and both send calls test it.
 */
#include "instances/events/common/EventRequest.h"

#include <cstring>

#include "framework/Request.h"
#include "protocol/events/Messages.h"
#include "protocol/login/Messages.h"

namespace {
char* TakeBuffer(ILoginMgr* pLogin, bool bClear) {
  char* pBuffer = pLogin != nullptr ? pLogin->GetMsgBuffer() : nullptr;
  if (pBuffer != nullptr && bClear) std::memset(pBuffer, 0, static_cast<std::size_t>(login_msg::kMsgBufferSize));
  return pBuffer;
}
}  // namespace

CEventRequest::CEventRequest(ILoginMgr* pLogin, bool bClear)
    : m_pLogin(pLogin), m_pBuffer(TakeBuffer(pLogin, bClear)),
      m_writer(m_pBuffer, static_cast<std::size_t>(login_msg::kMsgBufferSize)) {}

// Without the lock the buffer stays null, so not even the clearing touches the shared buffer.
// m_writer is built from m_pBuffer, so it must stay declared after it.
CEventRequest::CEventRequest(ILoginMgr* pLogin, ISafeLock* pSafeLock, bool bClear)
    : m_pLogin(pLogin), m_pSafeLock(pSafeLock), m_bGuarded(true),
      m_pBuffer(pSafeLock != nullptr ? TakeBuffer(pLogin, bClear) : nullptr),
      m_writer(m_pBuffer, static_cast<std::size_t>(login_msg::kMsgBufferSize)) {}

CEventRequest& CEventRequest::ActivityOp(int nSubOp, int nOp) {
  m_writer.U8(0, events_msg::kGroupActivityOp)
      .U16(events_msg::kOpReqAtSubOp, static_cast<unsigned>(nSubOp))
      .U8(events_msg::kOpReqAtOp, static_cast<unsigned>(nOp));
  return *this;
}

CEventRequest& CEventRequest::GroupOp(int nGroup, int nOp) {
  m_writer.U8(0, static_cast<unsigned>(nGroup)).U8(events_msg::kGroupReqAtOp, static_cast<unsigned>(nOp));
  return *this;
}

int CEventRequest::Send(int nMsgNo) {
  // A buffer implies a login manager, as TakeBuffer got it from there.
  if (m_pBuffer == nullptr || m_bGuarded) return -1;
  return m_pLogin->SendMsg(nMsgNo, kRequestParam, false, false);
}

int CEventRequest::SendGuarded(int nGuardKind, int nMsgNo) {
  if (m_pBuffer == nullptr || m_pSafeLock == nullptr) return -1;
  return m_pSafeLock->SendGuarded(nGuardKind, nMsgNo, m_pBuffer, 1, -1, -1);
}

#pragma once
// A request of the events, written into the login manager's one message
// buffer and sent there: plainly (SendMsg with the normal parameter) or
// through the safe lock. A request that cannot go its way writes nothing:
// a plain one needs the login manager, a guarded one also the safe lock.
#include <cstddef>

#include "contracts/Logonry.h"
#include "framework/ByteWriter.h"
#include "host/net/SafeLock.h"

class CEventRequest {
 public:
  // A plain request; bClear zeroes the whole buffer first.
  explicit CEventRequest(ILoginMgr* pLogin, bool bClear = false);
  // A request for the safe lock: nothing is written or sent without it.
  CEventRequest(ILoginMgr* pLogin, ISafeLock* pSafeLock, bool bClear = false);
  CEventRequest(const CEventRequest&) = delete;
  CEventRequest& operator=(const CEventRequest&) = delete;

  // True when the buffer is there (and, for a guarded request, the lock).
  bool Ok() const { return m_pBuffer != nullptr; }
  // Message 112 group 2: {2, uint16 sub-op, op}; arguments from byte 4.
  CEventRequest& ActivityOp(int nSubOp, int nOp);
  // {group, op}, arguments from byte 2: the other groups of message 112
  // and every group of message 15.
  CEventRequest& GroupOp(int nGroup, int nOp);
  // The whole buffer, for the arguments (bounded; nothing is written when
  // the request is not Ok).
  CByteWriter& Body() { return m_writer; }

  // SendMsg(nMsgNo, 10000, 0, 0): its result, -1 when nothing was written
  // or the request was meant for the safe lock.
  int Send(int nMsgNo);
  // ISafeLock::SendGuarded(nGuardKind, nMsgNo, buffer, 1, -1, -1): its
  // result, -1 without the safe lock or the buffer.
  int SendGuarded(int nGuardKind, int nMsgNo);

 private:
  ILoginMgr* m_pLogin = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
  bool m_bGuarded = false;
  char* m_pBuffer = nullptr;
  CByteWriter m_writer{nullptr, 0};
};

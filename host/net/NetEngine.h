#pragma once
// The host's network module ("NetEngine"). A request body carries no
// length: the module reads it as the record of its message number.
#include "host/core/Module.h"

class INetEngine : public IModule {
 public:
  // Each send: nParam is passed through (callers give 10000), nSec and
  // nUsec are the server time the request goes out with. A negative
  // result is a failed send.
  // On the connection nConnId.
  virtual int SendRaw(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) = 0;
  // Without a connection (before one is made).
  virtual int SendNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) = 0;
  // The second channel, on nConnId.
  virtual int SendAlt(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) = 0;
  // The second channel without a connection.
  virtual int SendAltNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) = 0;
  // The network delay in milliseconds.
  virtual int GetMs() = 0;
  // A connection option (meaning the host's).
  virtual int SetOption(int a, int b) = 0;
  // The message number of the keep-alive request.
  virtual void SetKeepAliveMsg(int nMsgNo) = 0;
  // The host's operation 57, run at every world entry after the first.
  virtual void OnReEnter() = 0;
  // The per-entry switch: 0 right after a world entry, 1 five seconds later.
  virtual void SetEntrySwitch(int nValue) = 0;

 protected:
  ~INetEngine() = default;
};

#pragma once
// The network module ("NetEngine"): records every send with a copy of the
// body (the request sizes of the registry) and answers a result the test sets.
#include "harness/core/StandInModule.h"
#include "host/net/NetEngine.h"

namespace harness {
class CRecorder;
class CRegistry;

class CNetEngine : public TStandInModule<INetEngine> {
 public:
  CNetEngine(CRecorder& recorder, const CRegistry& registry) : m_recorder(recorder), m_registry(registry) {}
  int SendRaw(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) override;
  int SendNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) override;
  int SendAlt(int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) override;
  int SendAltNoConn(int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec) override;
  int GetMs() override { return m_nMs; }
  int SetOption(int a, int b) override;
  void SetKeepAliveMsg(int nMsgNo) override;
  void OnReEnter() override;
  void SetEntrySwitch(int nValue) override;

  void SetSendResult(int n) { m_nSendResult = n; }
  void SetMs(int n) { m_nMs = n; }

 private:
  int Record(const char* szOp, int nConnId, int nMsgNo, const void* pBody, int nParam, int nSec, int nUsec);

  CRecorder& m_recorder;
  const CRegistry& m_registry;
  int m_nSendResult = 0;
  int m_nMs = 30;
};

}  // namespace harness

#pragma once
// The safe lock ("SafeLock"): records each guarded send with a copy of
// its body and answers what a test set.
#include "harness/core/StandInModule.h"
#include "host/net/SafeLock.h"

namespace harness {
class CRecorder;

class CSafeLockStandIn : public TStandInModule<ISafeLock> {
 public:
  explicit CSafeLockStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  // Records the guarded send with a copy of nBodyBytes of the body.
  int SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA, int nParamB) override;
  void SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }
  void SetBodyBytes(int nBytes) { m_nBodyBytes = nBytes; }

 private:
  CRecorder& m_recorder;
  int m_nAnswer = 0;
  int m_nBodyBytes = 256;
};

}  // namespace harness

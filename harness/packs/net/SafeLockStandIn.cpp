#include "harness/packs/net/SafeLockStandIn.h"

#include <string>

#include "harness/core/Recorder.h"

namespace harness {

int CSafeLockStandIn::SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA, int nParamB) {
  m_recorder.Call("SafeLock", "SendGuarded").Int("kind", nGuardKind).Int("msg", nMsgNo).Int("flag", nFlag)
      .Int("a", nParamA).Int("b", nParamB).Bytes("body", pBody, pBody ? static_cast<std::size_t>(m_nBodyBytes) : 0);
  return m_nAnswer;
}

}  // namespace harness

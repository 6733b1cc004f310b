#pragma once
// The server-time module ("Sync"): a server clock a test sets, moving on
// with the frames; every query, reset and send mark recorded.
#include <cstdint>

#include "harness/core/StandInModule.h"
#include "host/net/Sync.h"

namespace harness {
class CRecorder;

class CServerTimeStandIn : public TStandInModule<ISync> {
 public:
  explicit CServerTimeStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  int GetServerTime(std::int64_t* pSeconds, std::int64_t* pMicroseconds, int nFlag) override;
  void Reset() override;
  void MarkSend(unsigned nTick) override;
  void SetServerSeconds(std::int64_t nSeconds) override;
  void Normalize(std::int64_t* pSeconds, std::int64_t* pMicroseconds) override;
  int MarkSendCount() const { return m_nMarkSends; }
  void Set(std::int64_t nSeconds, std::int64_t nMicroseconds) {
    m_nSeconds = nSeconds;
    m_nMicros = nMicroseconds;
  }
  // Moves the server clock on with the frames.
  void Advance(std::uint32_t nMs);

 private:
  CRecorder& m_recorder;
  std::int64_t m_nSeconds = 1500000000;  // a fixed, known moment
  std::int64_t m_nMicros = 0;
  int m_nMarkSends = 0;
};

}  // namespace harness

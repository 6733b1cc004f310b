/*
 * Keeps a server clock as whole seconds plus microseconds, which a test sets and Advance moves on
 * by the frame time. Queries answer from these two fields, and Reset and MarkSend leave the clock
 * as it is.
 */
#include "harness/packs/net/ServerTimeStandIn.h"

#include "harness/core/Recorder.h"

namespace harness {

void CServerTimeStandIn::SetServerSeconds(std::int64_t nSeconds) {
  m_recorder.Call("Sync", "SetServerSeconds").Int("seconds", nSeconds);
  m_nSeconds = nSeconds;
  m_nMicros = 0;
}

void CServerTimeStandIn::Normalize(std::int64_t* pSeconds, std::int64_t* pMicroseconds) {
  if (pSeconds == nullptr || pMicroseconds == nullptr) return;
  *pSeconds += *pMicroseconds / 1000000;
  *pMicroseconds %= 1000000;
  // Division truncates toward zero, so a negative remainder has to borrow a second: 5 s and -1 us
  // become 4 s and 999999 us.
  if (*pMicroseconds < 0) {
    *pMicroseconds += 1000000;
    --*pSeconds;
  }
}

int CServerTimeStandIn::GetServerTime(std::int64_t* pSeconds, std::int64_t* pMicroseconds, int nFlag) {
  m_recorder.Call("Sync", "GetServerTime").Int("flag", nFlag).Int("seconds", m_nSeconds);
  if (pSeconds != nullptr) *pSeconds = m_nSeconds;
  if (pMicroseconds != nullptr) *pMicroseconds = m_nMicros;
  return 0;
}

void CServerTimeStandIn::Reset() { m_recorder.Call("Sync", "Reset"); }

void CServerTimeStandIn::MarkSend(unsigned nTick) {
  ++m_nMarkSends;
  m_recorder.Call("Sync", "MarkSend").Int("tick", nTick).Int("count", m_nMarkSends);
}

void CServerTimeStandIn::Advance(std::uint32_t nMs) {
  // Widened before the multiplication, since 32 bits would overflow above 4294967 ms.
  m_nMicros += static_cast<std::int64_t>(nMs) * 1000;
  // Carries whole seconds: 999000 us plus 16 ms gives 1015000 us, so one second is added and 15000
  // us stay.
  m_nSeconds += m_nMicros / 1000000;
  m_nMicros %= 1000000;
}

}  // namespace harness

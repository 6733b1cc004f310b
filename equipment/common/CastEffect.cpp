/*
 * Runs one success effect at a time and signals once when its result is due. Play starts the
 * effect and the delay, Step is called on each draw to move it and test the time, and Stop ends
 * both.
 */
#include "equipment/common/CastEffect.h"

#include "host/world/Effects.h"
#include "platform/Clock.h"

bool CCastEffect::Play(const char* szFile, int nLoop, int nLayer) {
  if (m_pEffectMgr == nullptr) return false;
  const int nHandle = m_pEffectMgr->CreateEffect(szFile, 0, nLoop, 0.0f, 0, nLayer);
  if (nHandle < 0) return false;
  IEffectFunc* pFunc = m_pEffectMgr->GetEffectFunc(nHandle);
  if (pFunc == nullptr) {
    // An effect that cannot be readied is not kept running.
    m_pEffectMgr->Stop(nHandle);
    return false;
  }
  pFunc->Prepare();
  // The old effect is stopped only now, so the failures above leave it running.
  if (m_nHandle != -1) m_pEffectMgr->Stop(m_nHandle);
  m_pEffectMgr->Play(nHandle, 0, 0, 0);
  m_nHandle = nHandle;
  m_nStart = platform::GetTickCount();
  m_bPending = true;
  return true;
}

bool CCastEffect::Step(int x, int y, int nWidth, int nHeight) {
  if (m_pEffectMgr == nullptr || m_nHandle == -1) return false;
  m_pEffectMgr->SetPos(m_nHandle, x + nWidth / 2, y + nHeight / 2);
  // Unsigned subtraction survives a tick counter wrap: from 0xFFFFFF00 to 0x300 is 1024 ms, which
  // is due.
  if (!m_bPending || static_cast<std::uint32_t>(platform::GetTickCount() - m_nStart) <= kResultDelayMs) return false;
  m_bPending = false;
  return true;
}

void CCastEffect::Stop() {
  if (m_pEffectMgr != nullptr && m_nHandle != -1) m_pEffectMgr->Stop(m_nHandle);
  m_nHandle = -1;
  m_bPending = false;
}

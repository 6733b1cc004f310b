#include "equipment/common/CastEffect.h"

#include "host/world/Effects.h"
#include "platform/Clock.h"

bool CCastEffect::Play(const char* szFile, int nRepeat, int nScale) {
  if (m_pEffectMgr == nullptr) return false;
  IEffect* pEffect = m_pEffectMgr->CreateEffect(szFile, 0, nRepeat, 0.0f, 0, nScale);
  if (pEffect == nullptr) return false;
  IEffectFunc* pFunc = pEffect->GetEffectFunc();
  if (pFunc == nullptr) {
    pEffect->Release();
    return false;
  }
  pFunc->Prepare();
  // The object of the previous cast is freed with it.
  if (m_pEffect != nullptr) m_pEffect->Release();
  m_pEffect = pEffect;
  if (m_nHandle != -1) m_pEffectMgr->Stop(m_nHandle);
  m_nHandle = m_pEffectMgr->Play(m_pEffect, 0, 0, 0);
  m_nStart = platform::GetTickCount();
  m_bPending = true;
  return true;
}

bool CCastEffect::Step(int x, int y, int nWidth, int nHeight) {
  if (m_pEffectMgr == nullptr || m_nHandle == -1) return false;
  m_pEffectMgr->SetPos(m_nHandle, x + nWidth / 2, y + nHeight / 2);
  if (!m_bPending || static_cast<std::uint32_t>(platform::GetTickCount() - m_nStart) <= kResultDelayMs) return false;
  m_bPending = false;
  return true;
}

void CCastEffect::Release() {
  if (m_pEffectMgr != nullptr && m_nHandle != -1) m_pEffectMgr->Stop(m_nHandle);
  m_nHandle = -1;
  m_bPending = false;
  if (m_pEffect != nullptr) m_pEffect->Release();
  m_pEffect = nullptr;
}

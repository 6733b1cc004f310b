/*
 * Holds one effect handle and drives it through whatever manager the caller passes in, keeping no
 * pointer to it.
 */
#include "instances/events/common/EffectSlot.h"

void CEffectSlot::Restart(IEffectMgr* pEffects, const stEffectStart& start) {
  if (pEffects == nullptr) return;
  // Stopped before the new effect is created, so a failed creation leaves the slot empty.
  Stop(pEffects);
  const int nHandle =
      pEffects->CreateEffect(start.szFile, start.nMode, start.nLoop, start.fDelay, start.nFlags, start.nScale);
  if (nHandle < 0) return;
  if (IEffectFunc* pFunc = start.bPrepare ? pEffects->GetEffectFunc(nHandle) : nullptr) pFunc->Prepare();
  pEffects->Play(nHandle, 0, 0, start.nPlayFlag);
  // Stored only after a successful creation, since a negative handle means none.
  m_nHandle = nHandle;
}

void CEffectSlot::MoveTo(IEffectMgr* pEffects, int x, int y) const {
  if (pEffects != nullptr && m_nHandle >= 0) pEffects->SetPos(m_nHandle, x, y);
}

void CEffectSlot::Stop(IEffectMgr* pEffects) {
  if (m_nHandle < 0) return;
  if (pEffects != nullptr) pEffects->Stop(m_nHandle);
  m_nHandle = -1;
}

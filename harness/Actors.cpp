/*
 * Answers attribute lookups, with 0 for an unset attribute, and records each quit-countdown
 * question together with its answer.
 */
#include "harness/Actors.h"

#include "harness/Recorder.h"

namespace harness {

int CActorStandIn::GetAttribute(int nAttr) {
  auto it = m_attributes.find(nAttr);
  return it == m_attributes.end() ? 0 : it->second;
}

bool CActorMgrStandIn::NeedsQuitCountdown() {
  m_recorder.Call("ActorMgr", "NeedsQuitCountdown").Int("answer", m_bQuitCountdown);
  return m_bQuitCountdown;
}

}  // namespace harness

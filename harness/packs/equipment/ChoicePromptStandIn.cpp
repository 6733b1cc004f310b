/*
 * Plays the player's side of a choice prompt: picks wait in a queue, and each answer from the
 * module settles the oldest.
 */
#include "harness/packs/equipment/ChoicePromptStandIn.h"

#include "harness/core/StandInHost.h"
#include "protocol/equipment/Messages.h"

namespace harness {

int CChoicePromptStandIn::Pick(int nPromptId, int nChoice) {
  // Queued before the send, so an answer that arrives during SendEvent already finds its pick.
  m_picked.push_back({nPromptId, nChoice});
  return m_host.SendEvent(equip::EVC_NPC, equip::EV_CHOICE_PICKED, nPromptId, nChoice);
}

int CChoicePromptStandIn::Close(int nPromptId) {
  return m_host.SendEvent(equip::EVC_NPC, equip::EV_CHOICE_CLOSED, nPromptId);
}

int CChoicePromptStandIn::DispatchEvent(stEvent* pEvent) {
  // The answer carries no prompt id: it belongs to the oldest pick.
  if (m_picked.empty()) return 0;
  const stPick pick = m_picked.front();
  m_picked.pop_front();
  if (pEvent->nParam1 == 1) m_host.SendEvent(equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED, pick.nPromptId, pick.nChoice);
  return 0;
}

}  // namespace harness

#pragma once
// The host's choice prompts (IInfoSystem::ShowChoice and
// IHintSystem::ShowChoice, answered by prompt id): the player's choice goes
// out as (3100, 5, id, choice); the module answers with the posted
// (3100, 6, ok), and only when ok is 1 the host confirms with
// (3100, 7, id, choice). A prompt closed without a choice is (3100, 8, id).
#include <deque>

#include "host/core/Module.h"

namespace harness {
class CStandInHost;

class CChoicePromptStandIn : public IEventListener {
 public:
  explicit CChoicePromptStandIn(CStandInHost& host) : m_host(host) {}
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  // The module's (3100, 6, ok).
  int DispatchEvent(stEvent* pEvent) override;

  // The player picks a choice; the answer of the picked event is returned.
  int Pick(int nPromptId, int nChoice);
  int Close(int nPromptId);
  void Reset() { m_picked.clear(); }

 private:
  struct stPick {
    int nPromptId;
    int nChoice;
  };
  CStandInHost& m_host;
  std::deque<stPick> m_picked;  // picks waiting for the module's answer
};

}  // namespace harness

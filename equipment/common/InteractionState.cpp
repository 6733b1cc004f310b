#include "equipment/common/InteractionState.h"

#include "host/world/Actors.h"

namespace {
IBehaviorState* MainBehaviorState(IActorMgr* pActorMgr) {
  IActor* pActor = pActorMgr != nullptr ? pActorMgr->GetMainActor() : nullptr;
  return pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
}
}  // namespace

CInteractionState::Result CInteractionState::Enter(int nAsk, int nEnter) {
  if (m_nEntered == nEnter) return Result::Entered;
  IBehaviorState* pState = MainBehaviorState(m_pActorMgr);
  if (pState == nullptr) return Result::NoActor;
  if (!pState->CanEnterState(nAsk)) return Result::Refused;
  Leave();
  pState->EnterState(nEnter);
  m_nEntered = nEnter;
  return Result::Entered;
}

void CInteractionState::Leave() {
  if (m_nEntered == kNone) return;
  const int nState = m_nEntered;
  m_nEntered = kNone;
  // The actor may have been replaced meanwhile; its state object is asked
  // now. Without one there is nothing left to leave.
  if (IBehaviorState* pState = MainBehaviorState(m_pActorMgr)) pState->LeaveState(nState);
}

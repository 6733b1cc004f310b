#include "equipment/common/ToolDialog.h"

#include "framework/Helpers.h"
#include "host/world/Actors.h"

bool EnterDialogState(CInteractionState& state, IActorMgr* pActorMgr, int nAsk, int nEnter) {
  IActor* pActor = pActorMgr != nullptr ? pActorMgr->GetMainActor() : nullptr;
  if (pActor == nullptr) return true;
  if (pActor->GetBehaviorState() == nullptr) return false;
  return state.Enter(nAsk, nEnter) == CInteractionState::Result::Entered;
}

void ReportMissingModules(IKernel* pKernel, std::initializer_list<const void*> modules, const char* szFile, int nLine) {
  for (const void* pModule : modules) {
    if (pModule == nullptr) {
      ReportFailedCheck(pKernel, szFile, nLine);
      return;
    }
  }
}

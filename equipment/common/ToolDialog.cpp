/*
 * Guards the opening of a dialog with the actor's behaviour state and gathers the host modules the
 * dialogs work with into one struct. Seven modules are looked up quietly and then checked as a
 * group, so several missing ones give a single report. A missing module stays null in the struct,
 * and users of the struct have to expect that.
 */
#include "equipment/common/ToolDialog.h"

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/Helpers.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"

bool EnterDialogState(CInteractionState& state, IActorMgr* pActorMgr, int nAsk, int nEnter) {
  IActor* pActor = pActorMgr != nullptr ? pActorMgr->GetMainActor() : nullptr;
  // Without an actor the state is not entered, so a true result alone does not prove that it was.
  if (pActor == nullptr) return true;
  if (pActor->GetBehaviorState() == nullptr) return false;
  return state.Enter(nAsk, nEnter) == CInteractionState::Result::Entered;
}

void ReportMissingModules(IKernel* pKernel, std::initializer_list<const void*> modules, const char* szFile, int nLine) {
  for (const void* pModule : modules) {
    if (pModule == nullptr) {
      ReportFailedCheck(pKernel, szFile, nLine);
      // Stops at the first null: the report carries just the file and line, and does not tell
      // which module is missing.
      return;
    }
  }
}

stDialogHostModules FindDialogHostModules(IKernel* pKernel, const char* szSource, int nLine, int nSafeLockLine) {
  stDialogHostModules m;
  m.pGameUI = FindModuleQuiet<IGameUI>(pKernel, MV_KEY(kGameUI));
  m.pItemwise = FindModuleQuiet<IItemwise>(pKernel, MV_KEY(kItemwiseSecond));
  m.pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, MV_KEY(kLoginMgr));
  m.pHintSystem = FindModuleQuiet<IHintSystem>(pKernel, MV_KEY(kHintSystem));
  m.pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr));
  m.pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, MV_KEY(kRemindSystem));
  m.pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, MV_KEY(kResourceMgr));
  ReportMissingModules(
      pKernel, {m.pGameUI, m.pItemwise, m.pLoginMgr, m.pHintSystem, m.pActorMgr, m.pRemindSystem, m.pResourceMgr},
      szSource, nLine);
  m.pSafeLock = FindModuleAs<ISafeLock>(pKernel, keys::kSafeLock, szSource, nSafeLockLine);
  m.pRecordLoader = FindModuleQuiet<IRecordLoader>(pKernel, keys::kRecordLoader);
  return m;
}

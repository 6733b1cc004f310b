/*
 * Looks the host services up once and tests each pointer at its use, so a tool can remind, hint or
 * ask for the actor even when a service was not found.
 */
#include "equipment/common/ToolServices.h"

#include "contracts/Itemwise.h"
#include "framework/Helpers.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"

// Until this has run the pointers are null: Remind and Hint do nothing and HasActor gives false.
void stToolServices::Find(IKernel* pKernel) {
  pUI = MV_FIND_MODULE(IGameUI, pKernel, keys::kGameUI);
  pActors = MV_FIND_MODULE(IActorMgr, pKernel, keys::kActorMgr);
  pItemwise = MV_FIND_MODULE(IItemwise, pKernel, keys::kItemwise);
  pRemind = MV_FIND_MODULE(IRemindSystem, pKernel, keys::kRemindSystem);
  pResources = MV_FIND_MODULE(IResourceMgr, pKernel, keys::kResourceMgr);
  pHint = MV_FIND_MODULE(IHintSystem, pKernel, MV_KEY(kHintSystem));
}

void stToolServices::Remind(int nRemindId) const {
  if (pRemind != nullptr) pRemind->ShowRemind(nRemindId, 0);
}

void stToolServices::Hint(const char* szText) const {
  if (pHint != nullptr && szText != nullptr) pHint->ShowHint(szText);
}

bool stToolServices::HasActor() const { return pActors != nullptr && pActors->GetMainActor() != nullptr; }

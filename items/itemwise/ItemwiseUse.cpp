// What the steps of the item use share: the player's behaviour states,
// the chosen target, the modules found through the module directory and
// the reminder that names a forbidding state.
#include "items/itemwise/ItemwiseUse.h"

#include "host/core/HostObject.h"
#include "host/world/World.h"
#include "items/itemwise/Itemwise.h"
#include "protocol/Keys.h"

namespace itemwise_use {

bool InState(IBehaviorState* pStates, int nState) { return pStates != nullptr && pStates->IsInState(nState); }

IBehaviorState* PlayerStates() {
  CItemwise* pSelf = CItemwise::GetSingleton();
  IActor* pPlayer = pSelf != nullptr ? pSelf->MainActor() : nullptr;
  return pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
}

IActor* ChosenTarget() {
  IActorMgr* pActors = ItemModules().pActorMgr;
  return pActors != nullptr ? pActors->FindActor(pActors->GetCurTargetId()) : nullptr;
}

IModule* DirectoryModule(const char* szKey) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  IKernel* pKernel = pSelf != nullptr ? pSelf->Kernel() : nullptr;
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  IModuleDirectory* pDirectory =
      pMgr != nullptr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  return pDirectory != nullptr ? pDirectory->FindModule(szKey) : nullptr;
}

void ShowBlockingState(int nState, const char* szWhat) {
  const stItemModules& m = ItemModules();
  const char* szName = m.pBehavior != nullptr ? m.pBehavior->GetStateName(nState, 0) : nullptr;
  if (m.pRemind != nullptr) m.pRemind->ShowText(0, 53001, MV_TEXT("%s中，%s"), szName != nullptr ? szName : "", szWhat);
}

}  // namespace itemwise_use

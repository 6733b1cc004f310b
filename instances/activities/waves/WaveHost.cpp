#include "instances/activities/waves/WaveHost.h"

#include "framework/Helpers.h"
#include "protocol/Keys.h"

void stWaveHost::Find(IKernel* pKernel) {
  pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  pRemind = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  pPetLogic = FindModuleQuiet<IPetruneLogic>(pKernel, keys::kPetruneLogic);
  pScript = FindModuleQuiet<IScript>(pKernel, keys::kScript);
  pRecordLoader = FindModuleQuiet<IRecordLoader>(pKernel, keys::kRecordLoader);
  pShortcutMgr = FindModuleQuiet<IShortCutMgr>(pKernel, keys::kShortcutMgr);
}

bool stWaveHost::All() const {
  return pGameUI != nullptr && pLoginMgr != nullptr && pActorMgr != nullptr && pRemind != nullptr &&
         pItemwise != nullptr && pPetLogic != nullptr && pScript != nullptr && pRecordLoader != nullptr &&
         pShortcutMgr != nullptr;
}

#include "instances/activities/waves/WaveHost.h"

#include "framework/Helpers.h"
#include "protocol/Keys.h"

bool CWaveHost::FindHost(IKernel* pKernel) {
  if (pKernel == nullptr || pKernel->GetModuleMgr() == nullptr) return false;
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  m_pRemind = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pPetLogic = FindModuleQuiet<IPetruneLogic>(pKernel, keys::kPetruneLogic);
  m_pScript = FindModuleQuiet<IScript>(pKernel, keys::kScript);
  m_pRecordLoader = FindModuleQuiet<IRecordLoader>(pKernel, keys::kRecordLoader);
  m_pShortcutMgr = FindModuleQuiet<IShortCutMgr>(pKernel, keys::kShortcutMgr);
  return true;
}

bool CWaveHost::HostComplete() const {
  return m_pGameUI != nullptr && m_pLoginMgr != nullptr && m_pActorMgr != nullptr && m_pRemind != nullptr &&
         m_pItemwise != nullptr && m_pPetLogic != nullptr && m_pScript != nullptr && m_pRecordLoader != nullptr &&
         m_pShortcutMgr != nullptr;
}

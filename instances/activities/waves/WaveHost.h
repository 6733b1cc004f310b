#pragma once
// The host modules both wave activities find at start, in their order
// (each null when missing; none is reported).
#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "host/core/Kernel.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/ItemTipModules.h"

class CWaveHost {
 protected:
  // False, with nothing looked up, without a kernel or its module manager.
  bool FindHost(IKernel* pKernel);
  // True when every module was found.
  bool HostComplete() const;

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IPetruneLogic* m_pPetLogic = nullptr;
  IScript* m_pScript = nullptr;
  IRecordLoader* m_pRecordLoader = nullptr;
  IShortCutMgr* m_pShortcutMgr = nullptr;
};

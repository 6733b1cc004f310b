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

struct stWaveHost {
  IGameUI* pGameUI = nullptr;
  ILoginMgr* pLoginMgr = nullptr;
  IActorMgr* pActorMgr = nullptr;
  IRemindSystem* pRemind = nullptr;
  IItemwise* pItemwise = nullptr;
  IPetruneLogic* pPetLogic = nullptr;
  IScript* pScript = nullptr;
  IRecordLoader* pRecordLoader = nullptr;
  IShortCutMgr* pShortcutMgr = nullptr;

  void Find(IKernel* pKernel);
  bool All() const;
};

#include "items/itemwise/ItemShared.h"

#include "framework/Helpers.h"
#include "host/core/HostObject.h"
#include "host/world/World.h"
#include "protocol/items/Keys.h"

namespace keys = itemwise_keys;

namespace {
// Failed lookups name the module's source as the host's log expects it.
constexpr const char* kSourceFile = ".\\Itemwise";

IModule* Lookup(IModuleMgr* pMgr, int nEntry) {
  if (pMgr == nullptr) return nullptr;
  const keys::stModuleKey& entry = keys::ModuleEntry(nEntry);
  const char* szKey = keys::ModuleKeyText(entry);
  if (!entry.bThroughDirectory) return pMgr->FindModule(szKey);
  IModuleDirectory* pDirectory =
      HostObjectAs<IModuleDirectory>(pMgr->FindObject(UnscrambleText(keys::kObjectDirectory)));
  return pDirectory != nullptr ? pDirectory->FindModule(szKey) : nullptr;
}

template <class I>
void Keep(I*& pOut, IModule* pModule) {
  pOut = ModuleAs<I>(pModule);
}
}  // namespace

stItemShared& ItemShared() {
  static stItemShared s_shared;
  return s_shared;
}

void FindItemModules(IKernel* pKernel, stItemShared& shared) {
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  stItemModules& m = shared.modules;
  IModule* apFound[keys::MOD_COUNT] = {};
  bool bGroup2739 = false;
  bool bGroup2761 = false;
  for (int i = 0; i < keys::MOD_COUNT; ++i) {
    if (i == keys::MOD_TRADE_NPC) {
      // Set before entry 40, as the start does.
      shared.toggleCleared.clear();
      shared.toggleEffects.clear();
      shared.nToggleEffect = -1;
      shared.pProgress = nullptr;
    }
    apFound[i] = Lookup(pMgr, i);
    const int nFailure = keys::ModuleEntry(i).nFailure;
    if (apFound[i] == nullptr) {
      if (nFailure == keys::FAIL_GROUP_2739) {
        bGroup2739 = true;
      } else if (nFailure == keys::FAIL_GROUP_2761) {
        bGroup2761 = true;
      } else if (nFailure != keys::FAIL_NONE) {
        ReportFailedCheck(pKernel, kSourceFile, nFailure);
      }
    }
    if (i == keys::MOD_BATTLE_RIDES && bGroup2739) ReportFailedCheck(pKernel, kSourceFile, keys::FAIL_GROUP_2739);
  }
  if (bGroup2761) ReportFailedCheck(pKernel, kSourceFile, keys::FAIL_GROUP_2761);

  Keep(m.pUI, apFound[keys::MOD_UI]);
  Keep(m.pItemSystem, apFound[keys::MOD_ITEM_SYSTEM]);
  m.pActorView = apFound[keys::MOD_ACTOR_VIEW];
  Keep(m.pLoginMgr, apFound[keys::MOD_LOGIN_MGR]);
  Keep(m.pText, apFound[keys::MOD_TEXT]);
  Keep(m.pDrawDevice, apFound[keys::MOD_DRAW_DEVICE]);
  Keep(m.pToggle, apFound[keys::MOD_TOGGLE]);
  Keep(m.pScript, apFound[keys::MOD_SCRIPT]);
  Keep(m.pTipA, apFound[keys::MOD_TIP_A]);
  Keep(m.pSkill, apFound[keys::MOD_SKILL]);
  Keep(m.pRemind, apFound[keys::MOD_REMIND]);
  Keep(m.pUseNotice, apFound[keys::MOD_USE_NOTICE]);
  Keep(m.pInput, apFound[keys::MOD_INPUT]);
  m.pObject = apFound[keys::MOD_OBJECT];
  Keep(m.pActorMgr, apFound[keys::MOD_ACTOR_MGR]);
  m.pActorEffects = apFound[keys::MOD_ACTOR_EFFECTS];
  Keep(m.pResources, apFound[keys::MOD_RESOURCES]);
  Keep(m.pTradeStall, apFound[keys::MOD_TRADE_STALL]);
  m.pMember = apFound[keys::MOD_MEMBER];
  Keep(m.pPosition, apFound[keys::MOD_POSITION]);
  m.pCellPainter = apFound[keys::MOD_CELL_PAINTER];
  m.pIdle = apFound[keys::MOD_IDLE];
  Keep(m.pEquipValue, apFound[keys::MOD_EQUIP_VALUE]);
  Keep(m.pSync, apFound[keys::MOD_SYNC]);
  Keep(m.pProgress, apFound[keys::MOD_PROGRESS]);
  Keep(m.pShortcutSide, apFound[keys::MOD_SHORTCUT_SIDE]);
  Keep(m.pTipB, apFound[keys::MOD_TIP_B]);
  Keep(m.pDownload, apFound[keys::MOD_DOWNLOAD]);
  Keep(m.pSkillEngine, apFound[keys::MOD_SKILL_ENGINE]);
  Keep(m.pEffects, apFound[keys::MOD_EFFECTS]);
  Keep(m.pDevice, apFound[keys::MOD_DEVICE]);
  Keep(m.pSafeLock, apFound[keys::MOD_SAFE_LOCK]);
  Keep(m.pRides, apFound[keys::MOD_RIDES]);
  Keep(m.pAchievements, apFound[keys::MOD_ACHIEVEMENTS]);
  Keep(m.pPetEquip, apFound[keys::MOD_PET_EQUIP]);
  Keep(m.pHpMp, apFound[keys::MOD_HPMP]);
  Keep(m.pTerritory, apFound[keys::MOD_TERRITORY]);
  Keep(m.pPetRebirth, apFound[keys::MOD_PET_REBIRTH]);
  Keep(m.pBattleRides, apFound[keys::MOD_BATTLE_RIDES]);
  Keep(m.pTradeNpc, apFound[keys::MOD_TRADE_NPC]);
  Keep(m.pTradeP2P, apFound[keys::MOD_TRADE_P2P]);
  Keep(m.pRecordLoader, apFound[keys::MOD_RECORD_LOADER]);
  Keep(m.pPK, apFound[keys::MOD_PK]);
  Keep(m.pBehavior, apFound[keys::MOD_BEHAVIOR]);
  Keep(m.pMentor, apFound[keys::MOD_MENTOR]);
  Keep(m.pTrump, apFound[keys::MOD_TRUMP]);
  Keep(m.pNet, apFound[keys::MOD_NET]);
  Keep(m.pNpc, apFound[keys::MOD_NPC]);
}

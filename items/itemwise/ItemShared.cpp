/*
 * Finds the host modules the item logic works with and keeps them in one table that lives as long
 * as the program part holding it. The search walks the key entries in order, gathers the raw
 * results in a local array, and then stores each one under its interface type. Missing modules are
 * reported by the failure number of their entry, either at once or one time for a whole group.
 * CItemwise::OnInit runs the search ahead of the start steps that test these pointers.
 */
#include "items/itemwise/ItemShared.h"

#include "framework/Helpers.h"
#include "host/core/HostObject.h"
#include "host/world/World.h"
#include "protocol/items/Keys.h"

namespace ik = itemwise_keys;

namespace {
// Failed lookups name the module's source as the host's log expects it.
constexpr const char* kSourceFile = ".\\Itemwise";

// An entry marked bThroughDirectory is asked of the module directory, which is itself an object
// found through the manager; other entries are asked of the manager directly. A null manager or a
// missing directory gives null, which the caller treats like a module that was not found.
IModule* Lookup(IModuleMgr* pMgr, int nEntry) {
  if (pMgr == nullptr) return nullptr;
  const ik::stModuleKey& entry = ik::ModuleEntry(nEntry);
  const char* szKey = ik::ModuleKeyText(entry);
  if (!entry.bThroughDirectory) return pMgr->FindModule(szKey);
  IModuleDirectory* pDirectory =
      HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory)));
  return pDirectory != nullptr ? pDirectory->FindModule(szKey) : nullptr;
}

// The interface is deduced from the type of the table field, so changing a field's type in
// stItemModules also changes the cast made here.
template <class I>
void Keep(I*& pOut, IModule* pModule) {
  pOut = ModuleAs<I>(pModule);
}
}  // namespace

stItemShared& ItemShared() {
  // A function-local static is built at the first call, so the table is ready even for code that
  // runs during static initialisation.
  static stItemShared s_shared;
  return s_shared;
}

void FindItemModules(IKernel* pKernel, stItemShared& shared) {
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  stItemModules& m = shared.modules;
  // Indexed by the MOD_ numbers and filled completely before the table is written, so the order of
  // the assignments further down carries no meaning.
  IModule* apFound[ik::MOD_COUNT] = {};
  bool bGroup2739 = false;
  bool bGroup2761 = false;
  for (int i = 0; i < ik::MOD_COUNT; ++i) {
    if (i == ik::MOD_TRADE_NPC) {
      // Set before entry 40, as the start does.
      shared.toggleCleared.clear();
      shared.toggleEffects.clear();
      shared.nToggleEffect = -1;
      shared.pProgress = nullptr;
    }
    apFound[i] = Lookup(pMgr, i);
    const int nFailure = ik::ModuleEntry(i).nFailure;
    if (apFound[i] == nullptr) {
      // Group failures are only remembered here, so several missing members lead to a single
      // report.
      if (nFailure == ik::FAIL_GROUP_2739) {
        bGroup2739 = true;
      } else if (nFailure == ik::FAIL_GROUP_2761) {
        bGroup2761 = true;
      } else if (nFailure != ik::FAIL_NONE) {
        MV_REPORT_FAILED_AT(pKernel, kSourceFile, nFailure);
      }
    }
    // This test is true in one turn only. A member of group 2739 placed after MOD_BATTLE_RIDES
    // would set the flag too late to be reported.
    if (i == ik::MOD_BATTLE_RIDES && bGroup2739) MV_REPORT_FAILED_AT(pKernel, kSourceFile, ik::FAIL_GROUP_2739);
  }
  // Reported after the loop, so members of this group may stand at any index.
  if (bGroup2761) MV_REPORT_FAILED_AT(pKernel, kSourceFile, ik::FAIL_GROUP_2761);

  Keep(m.pUI, apFound[ik::MOD_UI]);
  Keep(m.pItemSystem, apFound[ik::MOD_ITEM_SYSTEM]);
  // Fields of plain IModule type take the raw result without a cast.
  m.pActorView = apFound[ik::MOD_ACTOR_VIEW];
  Keep(m.pLoginMgr, apFound[ik::MOD_LOGIN_MGR]);
  Keep(m.pText, apFound[ik::MOD_TEXT]);
  Keep(m.pDrawDevice, apFound[ik::MOD_DRAW_DEVICE]);
  Keep(m.pToggle, apFound[ik::MOD_TOGGLE]);
  Keep(m.pScript, apFound[ik::MOD_SCRIPT]);
  Keep(m.pTipA, apFound[ik::MOD_TIP_A]);
  Keep(m.pSkill, apFound[ik::MOD_SKILL]);
  Keep(m.pRemind, apFound[ik::MOD_REMIND]);
  Keep(m.pUseNotice, apFound[ik::MOD_USE_NOTICE]);
  Keep(m.pInput, apFound[ik::MOD_INPUT]);
  m.pObject = apFound[ik::MOD_OBJECT];
  Keep(m.pActorMgr, apFound[ik::MOD_ACTOR_MGR]);
  m.pActorEffects = apFound[ik::MOD_ACTOR_EFFECTS];
  Keep(m.pResources, apFound[ik::MOD_RESOURCES]);
  Keep(m.pTradeStall, apFound[ik::MOD_TRADE_STALL]);
  m.pMember = apFound[ik::MOD_MEMBER];
  Keep(m.pPosition, apFound[ik::MOD_POSITION]);
  m.pCellPainter = apFound[ik::MOD_CELL_PAINTER];
  m.pIdle = apFound[ik::MOD_IDLE];
  Keep(m.pEquipValue, apFound[ik::MOD_EQUIP_VALUE]);
  Keep(m.pSync, apFound[ik::MOD_SYNC]);
  Keep(m.pProgress, apFound[ik::MOD_PROGRESS]);
  Keep(m.pShortcutSide, apFound[ik::MOD_SHORTCUT_SIDE]);
  Keep(m.pTipB, apFound[ik::MOD_TIP_B]);
  Keep(m.pDownload, apFound[ik::MOD_DOWNLOAD]);
  Keep(m.pSkillEngine, apFound[ik::MOD_SKILL_ENGINE]);
  Keep(m.pEffects, apFound[ik::MOD_EFFECTS]);
  Keep(m.pDevice, apFound[ik::MOD_DEVICE]);
  Keep(m.pSafeLock, apFound[ik::MOD_SAFE_LOCK]);
  Keep(m.pRides, apFound[ik::MOD_RIDES]);
  Keep(m.pAchievements, apFound[ik::MOD_ACHIEVEMENTS]);
  Keep(m.pPetEquip, apFound[ik::MOD_PET_EQUIP]);
  Keep(m.pHpMp, apFound[ik::MOD_HPMP]);
  Keep(m.pTerritory, apFound[ik::MOD_TERRITORY]);
  Keep(m.pPetRebirth, apFound[ik::MOD_PET_REBIRTH]);
  Keep(m.pBattleRides, apFound[ik::MOD_BATTLE_RIDES]);
  Keep(m.pTradeNpc, apFound[ik::MOD_TRADE_NPC]);
  Keep(m.pTradeP2P, apFound[ik::MOD_TRADE_P2P]);
  Keep(m.pRecordLoader, apFound[ik::MOD_RECORD_LOADER]);
  Keep(m.pPK, apFound[ik::MOD_PK]);
  Keep(m.pBehavior, apFound[ik::MOD_BEHAVIOR]);
  Keep(m.pMentor, apFound[ik::MOD_MENTOR]);
  Keep(m.pTrump, apFound[ik::MOD_TRUMP]);
  Keep(m.pNet, apFound[ik::MOD_NET]);
  Keep(m.pNpc, apFound[ik::MOD_NPC]);
}

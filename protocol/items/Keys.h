#pragma once
// The 48 host modules of the item logic's shared module table in the order
// the item-logic module looks them up, with how each key is kept and where
// a failed lookup is reported. The keys themselves are rows of
// protocol/Keys.h; the stand-in host registers its stand-ins from them.
#include "protocol/Keys.h"

namespace itemwise_keys {

// Where a failed lookup of the table is reported.
enum : int {
  FAIL_NONE = 0,
  FAIL_GROUP_2739 = 2739,  // one line after entry 39 for the whole group
  FAIL_GROUP_2761 = 2761,  // one line after entry 48 for the whole group
};

// One entry of the table.
struct stModuleKey {
  const char* szKey;       // scrambled when bScrambled
  bool bScrambled;
  bool bThroughDirectory;  // found through the module directory (keys::kModuleDirectory)
  int nFailure;            // FAIL_NONE, a group, or the line logged at once
};

// Positions in the table.
enum ItemModule : int {
  MOD_UI = 0, MOD_ITEM_SYSTEM, MOD_ACTOR_VIEW, MOD_LOGIN_MGR, MOD_TEXT, MOD_DRAW_DEVICE, MOD_TOGGLE,
  MOD_SCRIPT, MOD_TIP_A, MOD_SKILL, MOD_REMIND, MOD_USE_NOTICE, MOD_INPUT, MOD_OBJECT, MOD_ACTOR_MGR,
  MOD_ACTOR_EFFECTS, MOD_RESOURCES, MOD_TRADE_STALL, MOD_MEMBER, MOD_POSITION, MOD_CELL_PAINTER, MOD_IDLE,
  MOD_EQUIP_VALUE, MOD_SYNC, MOD_PROGRESS, MOD_SHORTCUT_SIDE, MOD_TIP_B, MOD_DOWNLOAD, MOD_SKILL_ENGINE,
  MOD_EFFECTS, MOD_DEVICE, MOD_SAFE_LOCK, MOD_RIDES, MOD_ACHIEVEMENTS, MOD_PET_EQUIP, MOD_HPMP, MOD_TERRITORY,
  MOD_PET_REBIRTH, MOD_BATTLE_RIDES, MOD_TRADE_NPC, MOD_TRADE_P2P, MOD_RECORD_LOADER, MOD_PK, MOD_BEHAVIOR,
  MOD_MENTOR, MOD_TRUMP, MOD_NET, MOD_NPC,
  MOD_COUNT
};

inline const stModuleKey& ModuleEntry(int nEntry) {
  static const stModuleKey s_entries[MOD_COUNT] = {
      {keys::scrambled::kGameUI.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kItemSystem.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kActorView.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kLoginMgr.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kTextModule.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kDrawDevice.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kToggleModule.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kScript.text, true, false, FAIL_NONE},
      {keys::scrambled::kTipModule.text, true, false, FAIL_NONE},
      {keys::scrambled::kSkillModule.text, true, false, FAIL_NONE},
      {keys::scrambled::kRemindSystem.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kUseNotice.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kInputMgr.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kObjectModule.text, true, true, FAIL_GROUP_2761},
      {keys::scrambled::kActorMgr.text, true, true, FAIL_GROUP_2761},
      {keys::scrambled::kActorEffects.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kResourceMgr.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kTradeStall.text, true, false, FAIL_NONE},
      {keys::scrambled::kMemberModule.text, true, false, FAIL_GROUP_2761},
      {keys::scrambled::kMapPosition.text, true, false, 2696},
      {keys::scrambled::kCellPainter.text, true, false, 2699},
      {keys::scrambled::kIdleModule.text, true, false, 2702},
      {keys::scrambled::kEquipValue.text, true, false, 2705},
      {keys::scrambled::kSync.text, true, false, 2708},
      {keys::scrambled::kProgressBar.text, true, false, 2711},
      {keys::scrambled::kShortcutSide.text, true, false, 2714},
      {keys::scrambled::kTipModuleB.text, true, false, 2717},
      {keys::kDownloadLogic, false, false, FAIL_NONE},
      {keys::kSkillEngine, false, false, FAIL_GROUP_2739},
      {keys::kEffectMgr, false, false, FAIL_NONE},
      {keys::kDevice, false, false, FAIL_GROUP_2739},
      {keys::kSafeLock, false, false, FAIL_GROUP_2739},
      {keys::kRideSystem, false, false, FAIL_NONE},
      {keys::kAchieveSystem, false, false, FAIL_GROUP_2739},
      {keys::kPetEquipLogic, false, false, FAIL_GROUP_2739},
      {keys::kHpMpContainer, false, false, FAIL_GROUP_2739},
      {keys::kTerritoryAnimal, false, false, FAIL_GROUP_2739},
      {keys::kPetRebirth, false, false, FAIL_NONE},
      {keys::kBattleRideSystem, false, false, FAIL_NONE},
      {keys::kTradeNPCSystem, false, false, FAIL_GROUP_2761},
      {keys::kTradeP2PSystem, false, false, FAIL_GROUP_2761},
      {keys::kRecordLoader, false, false, FAIL_GROUP_2761},
      {keys::kPKLogic, false, false, FAIL_GROUP_2761},
      {keys::kBehaviorStateMgr, false, false, FAIL_GROUP_2761},
      {keys::kMentorUILogic, false, false, FAIL_GROUP_2761},
      {keys::kTrumpSystem, false, false, FAIL_NONE},
      {keys::kNetEngine, false, false, FAIL_GROUP_2761},
      {keys::kNPCSystem, false, false, FAIL_GROUP_2761},
  };
  return s_entries[nEntry];
}

// The key as text (unscrambled when stored scrambled).
inline const char* ModuleKeyText(const stModuleKey& entry) {
  return entry.bScrambled ? UnscrambleText(entry.szKey) : entry.szKey;
}

}  // namespace itemwise_keys

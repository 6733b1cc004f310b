#pragma once
// Module keys of the item logic: the keys its own modules are registered
// under, and the 48 host modules of its shared module table in the order
// they are looked up. The stand-in host registers its stand-ins from the
// same table.
#include "framework/ScrambledTexts.h"
#include "framework/Unscrambler.h"

namespace itemwise_keys {
// The item-logic module and its second key (stored scrambled).
constexpr const char* kItemwise = "Itemwise";
inline constexpr auto kItemwiseSecond = Scramble("Itemwise.Itemwise");
// The shortcut-layout manager's plain key.
constexpr const char* kShortcutMgr = "ShortcutMgr";
// The host's icon module, made once per icon (IModuleMgr::CreateModule).
inline constexpr auto kIconModule = Scramble("Castmoor.ItemIcon");
// The host module asked whether an alternative icon's picture is present.
inline constexpr auto kResourcePresence = Scramble("Castmoor.ResourceCheck");
// The host object the two actor entries are found through.
inline constexpr auto kObjectDirectory = scrambled::kObjModuleDirectory;

// Where a failed lookup of the shared module table is reported.
enum : int {
  FAIL_NONE = 0,
  FAIL_GROUP_2739 = 2739,  // one line after entry 39 for the whole group
  FAIL_GROUP_2761 = 2761,  // one line after entry 48 for the whole group
};

// One entry of the shared module table.
struct stModuleKey {
  const char* szKey;        // scrambled when bScrambled
  bool bScrambled;
  bool bThroughDirectory;   // found through the directory object (kObjectDirectory)
  int nFailure;             // FAIL_NONE, a group, or the line logged at once
};

inline constexpr auto kKeyGameUI = Scramble("GameUI");
inline constexpr auto kKeyItemSystem = Scramble("ItemSystem");
inline constexpr auto kKeyActorView = Scramble("Castmoor.ActorView");
inline constexpr auto kKeyLoginMgr = Scramble("LoginMgr");
inline constexpr auto kKeyTextModule = Scramble("Castmoor.TextModule");
inline constexpr auto kKeyToggleModule = Scramble("Castmoor.ToggleModule");
inline constexpr auto kKeyScript = Scramble("Script");
inline constexpr auto kKeyTipModule = Scramble("Castmoor.TipModule");
inline constexpr auto kKeySkillModule = Scramble("Castmoor.SkillModule");
inline constexpr auto kKeyRemindSystem = Scramble("RemindSystem");
inline constexpr auto kKeyUseNotice = Scramble("Castmoor.UseNotice");
inline constexpr auto kKeyObjectModule = Scramble("Castmoor.ObjectModule");
inline constexpr auto kKeyActorMgr = Scramble("Castmoor.ActorMgr");
inline constexpr auto kKeyActorEffects = Scramble("Castmoor.ActorEffects");
inline constexpr auto kKeyResourceMgr = Scramble("ResourceMgr");
inline constexpr auto kKeyTradeStall = Scramble("Castmoor.TradeStall");
inline constexpr auto kKeyMemberModule = Scramble("Castmoor.MemberModule");
inline constexpr auto kKeyMapPosition = Scramble("Castmoor.MapPosition");
inline constexpr auto kKeyCellPainter = Scramble("Castmoor.CellPainter");
inline constexpr auto kKeyIdleModule = Scramble("Castmoor.IdleModule");
inline constexpr auto kKeyEquipValue = Scramble("Castmoor.EquipValue");
inline constexpr auto kKeyProgressBar = Scramble("Castmoor.ProgressBar");
inline constexpr auto kKeyShortcutSide = Scramble("Castmoor.ShortcutSide");
inline constexpr auto kKeyTipModuleB = Scramble("Castmoor.TipModuleB");

// Positions in the table (ModuleEntry).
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
      {kKeyGameUI, true, false, FAIL_GROUP_2761},
      {kKeyItemSystem, true, false, FAIL_GROUP_2761},
      {kKeyActorView, true, false, FAIL_GROUP_2761},
      {kKeyLoginMgr, true, false, FAIL_GROUP_2761},
      {kKeyTextModule, true, false, FAIL_GROUP_2761},
      {scrambled::kKeyDrawDevice, true, false, FAIL_GROUP_2761},
      {kKeyToggleModule, true, false, FAIL_GROUP_2761},
      {kKeyScript, true, false, FAIL_NONE},
      {kKeyTipModule, true, false, FAIL_NONE},
      {kKeySkillModule, true, false, FAIL_NONE},
      {kKeyRemindSystem, true, false, FAIL_GROUP_2761},
      {kKeyUseNotice, true, false, FAIL_GROUP_2761},
      {scrambled::kKeyInputMgr, true, false, FAIL_GROUP_2761},
      {kKeyObjectModule, true, true, FAIL_GROUP_2761},
      {kKeyActorMgr, true, true, FAIL_GROUP_2761},
      {kKeyActorEffects, true, false, FAIL_GROUP_2761},
      {kKeyResourceMgr, true, false, FAIL_GROUP_2761},
      {kKeyTradeStall, true, false, FAIL_NONE},
      {kKeyMemberModule, true, false, FAIL_GROUP_2761},
      {kKeyMapPosition, true, false, 2696},
      {kKeyCellPainter, true, false, 2699},
      {kKeyIdleModule, true, false, 2702},
      {kKeyEquipValue, true, false, 2705},
      {scrambled::kKeySync, true, false, 2708},
      {kKeyProgressBar, true, false, 2711},
      {kKeyShortcutSide, true, false, 2714},
      {kKeyTipModuleB, true, false, 2717},
      {"DownloadLogic", false, false, FAIL_NONE},
      {"SkillEngine", false, false, FAIL_GROUP_2739},
      {"EffectMgr", false, false, FAIL_NONE},
      {"Device", false, false, FAIL_GROUP_2739},
      {"SafeLock", false, false, FAIL_GROUP_2739},
      {"RideSystem", false, false, FAIL_NONE},
      {"AchieveSystem", false, false, FAIL_GROUP_2739},
      {"Petrune2.PetEquipLogic", false, false, FAIL_GROUP_2739},
      {"Gearwright.HpMpContainer", false, false, FAIL_GROUP_2739},
      {"Landgrave.TerritoryAnimal", false, false, FAIL_GROUP_2739},
      {"Petrune2.PetRebirth", false, false, FAIL_NONE},
      {"BattleRideSystem", false, false, FAIL_NONE},
      {"TradeNPCSystem", false, false, FAIL_GROUP_2761},
      {"TradeP2PSystem", false, false, FAIL_GROUP_2761},
      {"RecordLoader", false, false, FAIL_GROUP_2761},
      {"Castmoor.PKLogic", false, false, FAIL_GROUP_2761},
      {"Castmoor.BehaviorStateMgr", false, false, FAIL_GROUP_2761},
      {"Tiefold.MentorUILogic", false, false, FAIL_GROUP_2761},
      {"TrumpSystem", false, false, FAIL_NONE},
      {"NetEngine", false, false, FAIL_GROUP_2761},
      {"NPCSystem", false, false, FAIL_GROUP_2761},
  };
  return s_entries[nEntry];
}

// The key as text (unscrambled when stored scrambled).
inline const char* ModuleKeyText(const stModuleKey& entry) {
  return entry.bScrambled ? UnscrambleText(entry.szKey) : entry.szKey;
}
}  // namespace itemwise_keys

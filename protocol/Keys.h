#pragma once
// Every key the deliverables find a module or a host object by
// (IModuleMgr::FindModule, IModuleMgr::FindObject), written once.
//
// Each row gives the plain text, keys::kName, and the form kept scrambled
// in a binary, keys::scrambled::kName. A plug-in names a key it stores
// scrambled through MV_KEY(kName), so only the scrambled bytes reach its
// binary; the harness and the tests use the plain text. "stored" says how
// the plug-ins keep the key: plain, scrambled, or both (plain in one,
// scrambled in another). The library-file test holds the scrambled rows to
// that.
#include "framework/Unscrambler.h"

// ROW(name, text, stored)
#define MV_MODULE_KEYS(ROW)                                                   \
  /* The host's core, UI and files. */                                       \
  ROW(kGameUI, "GameUI", both)                                               \
  ROW(kScript, "Script", both)                                               \
  ROW(kRemindSystem, "RemindSystem", both)                                   \
  ROW(kItemSystem, "ItemSystem", both)                                       \
  ROW(kRecordLoader, "RecordLoader", both)                                   \
  ROW(kResourceMgr, "ResourceMgr", both)                                     \
  ROW(kVFile, "VFile", both)                                                \
  ROW(kImageLib, "ImageLib", plain)                                          \
  ROW(kDrawDevice, "Castmoor.DrawDevice", scrambled)                         \
  ROW(kDevice, "Device", both)                                               \
  ROW(kDisplay, "Display", both)                                             \
  ROW(kInputMgr, "InputMgr", both)                                           \
  ROW(kInfoSystem, "InfoSystem", scrambled)                                  \
  ROW(kDebugTools, "Castmoor.DebugTools", scrambled)                         \
  /* The host's network, time and lock. */                                   \
  ROW(kNetEngine, "NetEngine", both)                                         \
  ROW(kSync, "Sync", both)                                                   \
  ROW(kSafeLock, "SafeLock", both)                                           \
  ROW(kConnModule, "Castmoor.ConnModule", scrambled)                         \
  ROW(kDownloadLogic, "DownloadLogic", plain)                                \
  /* The host's world. */                                                    \
  ROW(kActorMgr, "Castmoor.ActorMgr", both)                                  \
  ROW(kEffectMgr, "EffectMgr", both)                                         \
  ROW(kAutoNavi, "AutoNavi", plain)                                          \
  ROW(kMapLoader, "Castmoor.MapLoader", scrambled)                           \
  ROW(kRegionBlock, "Castmoor.RegionBlock", scrambled)                       \
  ROW(kCamera, "Castmoor.Camera", scrambled)                                 \
  ROW(kMapEvent, "Castmoor.MapEvent", scrambled)                             \
  ROW(kScriptLoader, "Castmoor.ScriptLoader", scrambled)                     \
  ROW(kLogicMap, "LogicMap", plain)                                          \
  ROW(kHostValue, "Castmoor.HostValue", scrambled)                           \
  ROW(kEffectDisplay, "Castmoor.EffectDisplay", scrambled)                   \
  ROW(kAvatarDisplay, "Castmoor.AvatarDisplay", scrambled)                   \
  ROW(kPortrait, "Castmoor.Portrait", scrambled)                             \
  ROW(kItemService, "Castmoor.ItemService", scrambled)                       \
  ROW(kStatModule, "Castmoor.StatModule", scrambled)                         \
  ROW(kFamily, "Kinhearth.Family", both)                                     \
  ROW(kTerritory, "Landgrave.MyTerritory", scrambled)                        \
  ROW(kNPCSystem, "NPCSystem", both)                                         \
  ROW(kItemUseService, "Castmoor.ItemUseService", scrambled)                 \
  ROW(kWearCheck, "Castmoor.WearCheck", scrambled)                           \
  ROW(kSendParam, "Castmoor.SendParam", scrambled)                           \
  ROW(kEntityMgr, "Castmoor.EntityMgr", both)                                \
  ROW(kScoreSourceA, "Castmoor.ScoreSourceA", scrambled)                     \
  ROW(kScoreSourceB, "Castmoor.ScoreSourceB", scrambled)                     \
  ROW(kScoreSourceC, "Castmoor.ScoreSourceC", scrambled)                     \
  ROW(kKindSource, "Castmoor.KindSource", scrambled)                         \
  ROW(kTooltipPosition, "Castmoor.TooltipPosition", scrambled)               \
  /* The host modules of the activity modules. */                          \
  ROW(kMsgChannel, "Castmoor.MsgChannel", scrambled)                         \
  ROW(kSceneArea, "Castmoor.SceneArea", scrambled)                           \
  ROW(kActivityNotice, "Castmoor.ActivityNotice", scrambled)                 \
  ROW(kActivityHelperA, "Castmoor.ActivityHelperA", scrambled)               \
  ROW(kActivityHelperB, "Castmoor.ActivityHelperB", scrambled)               \
  ROW(kTextStore, "Castmoor.TextStore", scrambled)                           \
  ROW(kMon4Act, "Realmworks.Mon4Act", plain)                                 \
  /* The host modules of the item logic (protocol/items/Keys.h has their order). */ \
  ROW(kActorView, "Castmoor.ActorView", scrambled)                           \
  ROW(kTextModule, "Castmoor.TextModule", scrambled)                         \
  ROW(kToggleModule, "Castmoor.ToggleModule", scrambled)                     \
  ROW(kTipModule, "Castmoor.TipModule", scrambled)                           \
  ROW(kSkillModule, "Castmoor.SkillModule", scrambled)                       \
  ROW(kUseNotice, "Castmoor.UseNotice", scrambled)                           \
  ROW(kObjectModule, "Castmoor.ObjectModule", scrambled)                     \
  ROW(kActorEffects, "Castmoor.ActorEffects", scrambled)                     \
  ROW(kTradeStall, "Castmoor.TradeStall", scrambled)                         \
  ROW(kMemberModule, "Castmoor.MemberModule", scrambled)                     \
  ROW(kMapPosition, "Castmoor.MapPosition", scrambled)                       \
  ROW(kCellPainter, "Castmoor.CellPainter", scrambled)                       \
  ROW(kIdleModule, "Castmoor.IdleModule", scrambled)                         \
  ROW(kEquipValue, "Castmoor.EquipValue", scrambled)                         \
  ROW(kProgressBar, "Castmoor.ProgressBar", scrambled)                       \
  ROW(kShortcutSide, "Castmoor.ShortcutSide", scrambled)                     \
  ROW(kTipModuleB, "Castmoor.TipModuleB", scrambled)                         \
  ROW(kItemIcon, "Castmoor.ItemIcon", scrambled)                             \
  ROW(kResourceCheck, "Castmoor.ResourceCheck", scrambled)                   \
  ROW(kRoleData, "Castmoor.RoleData", scrambled)                             \
  ROW(kPetModule, "Castmoor.PetModule", scrambled)                           \
  ROW(kWornNotice, "Castmoor.WornNotice", scrambled)                         \
  ROW(kPetPanel, "Castmoor.PetPanel", scrambled)                             \
  ROW(kRidingModule, "Castmoor.Riding", scrambled)                           \
  ROW(kRoleExtra, "Castmoor.RoleExtra", scrambled)                           \
  ROW(kArrangeBlocker1, "Castmoor.ArrangeBlocker1", scrambled)               \
  ROW(kArrangeBlocker2, "Castmoor.ArrangeBlocker2", scrambled)               \
  ROW(kArrangeBlocker3, "Castmoor.ArrangeBlocker3", scrambled)               \
  ROW(kActionGuard, "Castmoor.ActionGuard", scrambled)                       \
  ROW(kTradeDialog, "Castmoor.TradeDialog", scrambled)                       \
  ROW(kEquipDialog, "Castmoor.EquipDialog", scrambled)                       \
  ROW(kElementEntries, "Castmoor.ElementEntries", scrambled)                 \
  ROW(kTipValue84, "Castmoor.TipValue84", scrambled)                         \
  ROW(kTipValue1204, "Castmoor.TipValue1204", scrambled)                     \
  ROW(kDragNotice, "Castmoor.DragNotice", scrambled)                         \
  ROW(kSkillEngine, "SkillEngine", plain)                                    \
  ROW(kRideSystem, "RideSystem", plain)                                      \
  ROW(kAchieveSystem, "AchieveSystem", plain)                                \
  ROW(kPetEquipLogic, "Petrune2.PetEquipLogic", plain)                       \
  ROW(kTerritoryAnimal, "Landgrave.TerritoryAnimal", plain)                  \
  ROW(kPetRebirth, "Petrune2.PetRebirth", plain)                             \
  ROW(kBattleRideSystem, "BattleRideSystem", plain)                          \
  ROW(kTradeNPCSystem, "TradeNPCSystem", plain)                              \
  ROW(kTradeP2PSystem, "TradeP2PSystem", plain)                              \
  ROW(kPKLogic, "Castmoor.PKLogic", plain)                                   \
  ROW(kBehaviorStateMgr, "Castmoor.BehaviorStateMgr", plain)                 \
  ROW(kMentorUILogic, "Tiefold.MentorUILogic", plain)                        \
  ROW(kTrumpSystem, "TrumpSystem", plain)                                    \
  /* The modules the item use asks (host/world/ItemHostModules.h). */        \
  ROW(kUseDialog1, "Castmoor.UseDialog1", scrambled)                         \
  ROW(kUseDialog2, "Castmoor.UseDialog2", scrambled)                         \
  ROW(kUseDialog3, "Castmoor.UseDialog3", scrambled)                         \
  ROW(kUseDialog4, "Castmoor.UseDialog4", scrambled)                         \
  ROW(kUseDialog5, "Castmoor.UseDialog5", scrambled)                         \
  ROW(kUseDialog6, "Castmoor.UseDialog6", scrambled)                         \
  ROW(kUseDialog7, "Castmoor.UseDialog7", scrambled)                         \
  ROW(kUseDialog8, "Castmoor.UseDialog8", scrambled)                         \
  ROW(kUseDialog9, "Castmoor.UseDialog9", scrambled)                         \
  ROW(kSkillSoulMgr, "SkillSoulMgr", plain)                                  \
  ROW(kEquipGuard, "Castmoor.EquipGuard", scrambled)                         \
  ROW(kMapView, "Castmoor.MapView", scrambled)                               \
  ROW(kItemSkillCast, "Castmoor.ItemSkillCast", scrambled)                   \
  ROW(kChoiceStore, "Castmoor.ChoiceStore", scrambled)                       \
  ROW(kPetruneLogic, "Petrune2.PetruneLogic", plain)                         \
  ROW(kPetSkill, "Petrune2.PetSkill", scrambled)                             \
  ROW(kItemCounter, "Castmoor.ItemCounter", scrambled)                       \
  ROW(kItemList, "Castmoor.ItemList", scrambled)                             \
  ROW(kTipCounters, "Castmoor.TipCounters", scrambled)                       \
  ROW(kDecoration, "Castmoor.Decoration", scrambled)                         \
  /* The host's modules of the map views. */                                 \
  ROW(kDebugLog, "Castmoor.DebugLog", scrambled)                             \
  ROW(kTeam, "Castmoor.Team", scrambled)                                     \
  ROW(kNpcMark, "Castmoor.NpcMark", scrambled)                               \
  ROW(kFormSwitch, "Castmoor.FormSwitch", scrambled)                         \
  ROW(kMiniMap, "Castmoor.MiniMap", scrambled)                               \
  ROW(kAreaMarker, "Castmoor.AreaMarker", scrambled)                         \
  ROW(kPathModule, "Castmoor.PathModule", scrambled)                         \
  ROW(kGuild, "Castmoor.Guild", scrambled)                                   \
  ROW(kIconFactory, "Castmoor.IconFactory", scrambled)                       \
  ROW(kIconKindMap, "MapIcon", scrambled)                                    \
  /* The host modules the item cells ask. */                                 \
  ROW(kSubBagState, "Castmoor.SubBagState", scrambled)                       \
  ROW(kShownItem, "Castmoor.ShownItem", scrambled)                           \
  ROW(kItemMarker, "Castmoor.ItemMarker", scrambled)                         \
  /* The host modules of the item logic's satellite modules. */              \
  ROW(kSkillTimeOverride, "Castmoor.SkillTimeOverride", scrambled)           \
  ROW(kNameLookup, "Castmoor.NameLookup", scrambled)                         \
  ROW(kPlayerNumber, "Castmoor.PlayerNumber", scrambled)                     \
  ROW(kAnimationMgr, "Castmoor.AnimationMgr", scrambled)                     \
  ROW(kScreenPosition, "Castmoor.ScreenPosition", scrambled)                 \
  ROW(kTimer, "Castmoor.Timer", scrambled)                                   \
  ROW(kItemData, "Castmoor.ItemData", scrambled)                             \
  ROW(kDigitKeys, "Castmoor.DigitKeys", scrambled)                           \
  /* The host's loading page and character screen. */                        \
  ROW(kFirstDraw, "Castmoor.SceneNotify", scrambled)                         \
  ROW(kScenePump, "Castmoor.ScenePump", scrambled)                           \
  ROW(kRoleScene, "Castmoor.RoleScene", scrambled)                           \
  ROW(kModelSource, "Castmoor.ModelSource", scrambled)                       \
  ROW(kEnterSink, "Castmoor.WorldEntry", scrambled)                          \
  ROW(kBrimlet, "Brimlet", plain)                                            \
  /* Host objects (IModuleMgr::FindObject) and the model kind they make. */  \
  ROW(kModuleDirectory, "ModuleDirectory", scrambled)                        \
  ROW(kCounters, "Castmoor.Counters", scrambled)                             \
  ROW(kModelFactory, "Castmoor.ModelFactory", scrambled)                     \
  ROW(kRoleModel, "RoleModel", scrambled)                                    \
  /* The deliverables' own modules (contracts/). */                          \
  ROW(kLoginMgr, "LoginMgr", both)                                           \
  ROW(kLoginMgrSecond, "Logonry.LoginMgr", scrambled)                        \
  ROW(kServerLogin, "Logonry.ServerLogin", plain)                            \
  ROW(kLoadingMgr, "Logonry.LoadingMgr", plain)                              \
  ROW(kAccountLogin, "Logonry.AccountLogin", plain)                          \
  ROW(kVarloLogin, "Logonry.VarloLogin", plain)                              \
  ROW(kActorLogin, "Logonry.ActorLogin", plain)                              \
  ROW(kPlaycore, "Playcore", both)                                          \
  ROW(kClientDownload, "ClientDownload", plain)                              \
  ROW(kMapData, "Chartwise.MapData", scrambled)                              \
  ROW(kRadarMap, "Chartwise.RadarMap", plain)                                \
  ROW(kSceneMap, "Chartwise.SceneMap", plain)                                \
  ROW(kWorldMap, "Chartwise.WorldMap", plain)                                \
  ROW(kFightingCapabilitySystem, "Gearwright.FightingCapabilitySystem", both) \
  ROW(kEquipSplit, "Gearwright.EquipSplit", both)                            \
  ROW(kEquipGodBlessCast, "Gearwright.EquipGodBlessCast", both)              \
  ROW(kEquipAttrMerge, "Gearwright.EquipAttrMerge", both)                    \
  ROW(kEquipRaise, "Gearwright.EquipRaise", both)                            \
  ROW(kHpMpContainer, "Gearwright.HpMpContainer", both)                      \
  ROW(kEquipSuitSystem, "Gearwright.EquipSuitSystem", both)                  \
  ROW(kEquipRefine, "Gearwright.EquipRefine", scrambled)                     \
  ROW(kEquipBeset, "Gearwright.EquipBeset", scrambled)                       \
  ROW(kEquipCardCompose, "Gearwright.EquipCardCompose", scrambled)           \
  ROW(kEquipCardDecompose, "Gearwright.EquipCardDecompose", scrambled)       \
  ROW(kEquipEmbroider, "Gearwright.EquipEmbroider", scrambled)               \
  ROW(kEquipExchange, "Gearwright.EquipExchange", scrambled)                 \
  ROW(kReputationSystem, "Gearwright.ReputationSystem", scrambled)           \
  ROW(kStoneSplit, "Gearwright.StoneSplit", scrambled)                       \
  ROW(kEquipUpdateSkill, "Gearwright.EquipUpdateSkill", scrambled)           \
  ROW(kEquipXianli, "Gearwright.EquipXianli", scrambled)                     \
  ROW(kEquipOther, "Gearwright.EquipOther", scrambled)                       \
  ROW(kEquipAttrRepair, "Gearwright.EquipAttrRepair", scrambled)             \
  ROW(kEquipLock, "Gearwright.EquipLock", scrambled)                         \
  ROW(kHintSystem, "Castmoor.HintSystem", scrambled)                         \
  ROW(kTradePage, "Castmoor.TradePage", scrambled)                           \
  ROW(kItemwise, "Itemwise", both)                                           \
  ROW(kItemwiseSecond, "Itemwise.Itemwise", scrambled)                       \
  ROW(kCoolDownMgr2, "Itemwise.CoolDownMgr2", plain)                         \
  ROW(kShortcutMgr, "ShortcutMgr", plain)                                    \
  ROW(kNewArrivalBarLogic, "Itemwise.NewArrivalBarLogic", plain)             \
  ROW(kItemDrawLastLogic, "Itemwise.ItemDrawLastLogic", plain)               \
  ROW(kMV5VIP, "Realmworks.MV5VIP", plain)                                   \
  ROW(kAutoFight, "Castmoor.AutoFight", plain) /* what the VIP module finds */ \
  ROW(kRealmworks, "Realmworks.Realmworks", plain)                          \
  /* Host modules the instance-world hub finds. */                          \
  ROW(kTeamLogic, "Bandhollow.TeamLogic", plain)                             \
  ROW(kBosomBuddyUILogic, "Tiefold.BosomBuddyUILogic", plain)                \
  ROW(kGameMap, "GameMap", plain)                                            \
  ROW(kTalkSystem, "KvTalkSystem", plain)                                    \
  ROW(kMallSystem, "MallSystem", plain)                                      \
  ROW(kHubPresence, "Castmoor.Presence", scrambled)                          \
  ROW(kHuShenTai, "Realmworks.HuShenTai", scrambled)                        \
  ROW(kMessageOutput, "Realmworks.MessageOutput", scrambled)                \
  /* The activity side panel and the map trackers. */                       \
  ROW(kPBufActivities, "Realmworks.PBufActivities", plain)                   \
  ROW(kShiTuTongLe, "Realmworks.ShiTuTongLe", plain)                         \
  ROW(kSiZiLianZhu, "Realmworks.SiZiLianZhu", plain)                         \
  ROW(kTianYuan, "Realmworks.TianYuan", plain)                \
  /* The wave activities, the survival arena and the growth helper. */     \
  ROW(kPHorseRace, "Realmworks.PHorseRace", plain)                           \
  ROW(kPChallengeDemons, "Realmworks.PChallengeDemons", plain)               \
  ROW(kSurvivor, "Realmworks.Survivor", plain)                               \
  ROW(kRoleSwitch, "Castmoor.RoleSwitch", scrambled)                         \
  ROW(kSceneAttach, "Castmoor.SceneAttach", scrambled) /* in the module directory */ \
  ROW(kGrowthHelper, "Realmworks.GrowthHelper", plain)                       \
  ROW(kResTemplateMgr, "Castmoor.ResTemplateMgr", plain)

namespace keys {
#define MV_KEY_PLAIN_ROW(name, text, stored) inline constexpr char name[] = text;
MV_MODULE_KEYS(MV_KEY_PLAIN_ROW)
#undef MV_KEY_PLAIN_ROW

namespace scrambled {
#define MV_KEY_SCRAMBLED_ROW(name, text, stored) inline constexpr auto name = ::Scramble(text);
MV_MODULE_KEYS(MV_KEY_SCRAMBLED_ROW)
#undef MV_KEY_SCRAMBLED_ROW
// The scene pump's key is kept scrambled twice.
inline constexpr auto kScenePumpTwice = ::Scramble(kScenePump.text);
}  // namespace scrambled

// How the plug-ins store a key, for the check of their binaries.
enum class Stored { plain, scrambled, both };
struct stKeyRow {
  const char* szText;
  Stored eStored;
};
#define MV_KEY_TABLE_ROW(name, text, stored) {text, Stored::stored},
inline constexpr stKeyRow kAll[] = {MV_MODULE_KEYS(MV_KEY_TABLE_ROW)};
#undef MV_KEY_TABLE_ROW
}  // namespace keys

// The plain text of a key a plug-in stores scrambled: MV_KEY(kConnModule).
#define MV_KEY(name) ::UnscrambleText(::keys::scrambled::name)

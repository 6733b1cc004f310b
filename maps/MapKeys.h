#pragma once
// Keys of the modules the map views find (all stored scrambled, as the
// other keys in framework/ScrambledTexts.h), and the module keys of the map
// deliverable.
#include "framework/ScrambledTexts.h"

namespace scrambled {
inline constexpr auto kKeyMapsGameUI = Scramble("GameUI");
inline constexpr auto kKeyMapsLoginMgr = Scramble("LoginMgr");
inline constexpr auto kKeyMapsActorMgr = Scramble("Castmoor.ActorMgr");
inline constexpr auto kKeyMapsRecordLoader = Scramble("RecordLoader");
inline constexpr auto kKeyMapsResourceMgr = Scramble("ResourceMgr");
inline constexpr auto kKeyMapsVFile = Scramble("VFile");
inline constexpr auto kKeyMapsNpcSystem = Scramble("NPCSystem");
inline constexpr auto kKeyMapsScript = Scramble("Script");
inline constexpr auto kKeyMapsPlaycore = Scramble("Playcore");
inline constexpr auto kKeyDebugLog = Scramble("Castmoor.DebugLog");
inline constexpr auto kKeyTeam = Scramble("Castmoor.Team");
inline constexpr auto kKeyNpcMark = Scramble("Castmoor.NpcMark");
inline constexpr auto kKeyFormSwitch = Scramble("Castmoor.FormSwitch");
inline constexpr auto kKeyMiniMap = Scramble("Castmoor.MiniMap");
inline constexpr auto kKeyAreaMarker = Scramble("Castmoor.AreaMarker");
inline constexpr auto kKeyPathModule = Scramble("Castmoor.PathModule");
inline constexpr auto kKeyTipSystem = Scramble("Castmoor.TipSystem");
inline constexpr auto kKeyGuild = Scramble("Castmoor.Guild");
// The icon factory (a host object) and the kind of icon it makes.
inline constexpr auto kObjIconFactory = Scramble("Castmoor.IconFactory");
inline constexpr auto kIconKindMap = Scramble("MapIcon");
// The map views.
inline constexpr auto kKeyRadarMap = Scramble("Chartwise.RadarMap");
inline constexpr auto kKeySceneMap = Scramble("Chartwise.SceneMap");
inline constexpr auto kKeyWorldMap = Scramble("Chartwise.WorldMap");
}  // namespace scrambled

// Keys the map views find by their plain text.
namespace maps_keys {
constexpr const char* kRealmworks = "Realmworks.Realmworks";
constexpr const char* kDownloadLogic = "DownloadLogic";
constexpr const char* kFamily = "Kinhearth.Family";
}  // namespace maps_keys

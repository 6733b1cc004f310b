#pragma once
// Module keys and other texts the modules keep scrambled. The stand-in host
// includes this header too, so both sides agree on the texts.
#include "framework/Unscrambler.h"

namespace scrambled {
// The host's draw device, the context of every image.
inline constexpr auto kKeyDrawDevice = Scramble("Castmoor.DrawDevice");
// The host's server-time module as the hub and the activity bundle find it.
inline constexpr auto kKeySync = Scramble("Sync");
// The login manager's second key.
inline constexpr auto kKeyLoginMgr = Scramble("Logonry.LoginMgr");
// The map-data module of the map deliverable.
inline constexpr auto kKeyMapData = Scramble("Chartwise.MapData");
// Host modules of the game world (host/World.h, host/Input.h,
// host/Effects.h, host/ItemService.h, host/Social.h).
inline constexpr auto kKeyMapLoader = Scramble("Castmoor.MapLoader");
inline constexpr auto kKeyRegionBlock = Scramble("Castmoor.RegionBlock");
inline constexpr auto kKeyCamera = Scramble("Castmoor.Camera");
inline constexpr auto kKeyMapEvent = Scramble("Castmoor.MapEvent");
inline constexpr auto kKeyScriptLoader = Scramble("Castmoor.ScriptLoader");
inline constexpr auto kKeyEffectDisplay = Scramble("Castmoor.EffectDisplay");
inline constexpr auto kKeyAvatarDisplay = Scramble("Castmoor.AvatarDisplay");
inline constexpr auto kKeyPortrait = Scramble("Castmoor.Portrait");
inline constexpr auto kKeyItemService = Scramble("Castmoor.ItemService");
inline constexpr auto kKeyStatModule = Scramble("Castmoor.StatModule");
inline constexpr auto kKeyDebugTools = Scramble("Castmoor.DebugTools");
inline constexpr auto kKeyHostValue = Scramble("Castmoor.HostValue");
// Host objects found with IModuleMgr::FindObject.
inline constexpr auto kObjModuleDirectory = Scramble("ModuleDirectory");
inline constexpr auto kObjCounters = Scramble("Castmoor.Counters");
}  // namespace scrambled

namespace scrambled {
// The host's connection module.
inline constexpr auto kKeyConnModule = Scramble("Castmoor.ConnModule");
// The host's input module.
inline constexpr auto kKeyInputMgr = Scramble("InputMgr");
// The host's module told of the loading page's first draw.
inline constexpr auto kKeyFirstDraw = Scramble("Castmoor.SceneNotify");
// The host's scene pump; its key is scrambled twice.
inline constexpr auto kKeyScenePumpInner = Scramble("Castmoor.ScenePump");
inline constexpr auto kKeyScenePump = Scramble(kKeyScenePumpInner.text);
// The host's role-model factory object and the kind of model it makes.
inline constexpr auto kKeyModelFactory = Scramble("Castmoor.ModelFactory");
inline constexpr auto kKeyRoleModel = Scramble("RoleModel");
}  // namespace scrambled

namespace scrambled {
// The character screen's host modules: the scene (found through the module
// directory), the module that feeds it models, and the module told of an
// accepted role entry.
inline constexpr auto kKeyRoleScene = Scramble("Castmoor.RoleScene");
inline constexpr auto kKeyModelSource = Scramble("Castmoor.ModelSource");
inline constexpr auto kKeyEnterSink = Scramble("Castmoor.WorldEntry");
}  // namespace scrambled

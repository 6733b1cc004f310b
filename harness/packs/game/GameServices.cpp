#include "harness/packs/game/GameServices.h"

#include "harness/core/ModuleMgr.h"
#include "harness/core/Registry.h"
#include "protocol/Keys.h"

namespace harness {

CGameServices::CGameServices(CRecorder& recorder, IDrawDevice& drawDevice, CModuleMgr& moduleMgr)
    : mapLoader(recorder, keys::kMapLoader),
      regionBlock(recorder, keys::kRegionBlock),
      camera(recorder, keys::kCamera),
      mapEvent(recorder, keys::kMapEvent),
      scriptLoader(recorder, keys::kScriptLoader),
      logicMap(recorder, keys::kLogicMap),
      hostValue(recorder, keys::kHostValue),
      counters(recorder, keys::kCounters),
      directory(moduleMgr),
      input(recorder, keys::kInputMgr),
      info(recorder, keys::kInfoSystem),
      debugTools(recorder, keys::kDebugTools),
      effectDisplay(recorder, keys::kEffectDisplay),
      avatarDisplay(recorder, keys::kAvatarDisplay),
      portrait(recorder, keys::kPortrait),
      territory(recorder, keys::kTerritory),
      itemService(recorder, keys::kItemService, &drawDevice),
      statModule(recorder, keys::kStatModule),
      family(recorder, keys::kFamily),
      npc(recorder, keys::kNPCSystem) {}

void CGameServices::Register(CRegistry& registry) {
  struct Entry {
    IModule* pModule;
    const std::string* pKey;
    IAnswerable* pAnswers;
  };
  const Entry entries[] = {
      {&mapLoader, &mapLoader.Key(), &mapLoader},       {&regionBlock, &regionBlock.Key(), &regionBlock},
      {&camera, &camera.Key(), &camera},                {&mapEvent, &mapEvent.Key(), &mapEvent},
      {&scriptLoader, &scriptLoader.Key(), &scriptLoader}, {&logicMap, &logicMap.Key(), &logicMap},
      {&hostValue, &hostValue.Key(), &hostValue},       {&input, &input.Key(), &input},
      {&info, &info.Key(), &info},                      {&debugTools, &debugTools.Key(), &debugTools},
      {&effectDisplay, &effectDisplay.Key(), &effectDisplay}, {&avatarDisplay, &avatarDisplay.Key(), &avatarDisplay},
      {&portrait, &portrait.Key(), &portrait},          {&territory, &territory.Key(), &territory},
      {&itemService, &itemService.Key(), &itemService}, {&statModule, &statModule.Key(), &statModule},
      {&family, &family.Key(), &family},                {&npc, &npc.Key(), &npc},
  };
  for (const Entry& entry : entries) {
    registry.AddModule(*entry.pKey, entry.pModule);
    registry.AddAnswers(*entry.pKey, &entry.pAnswers->Answers());
  }
  registry.AddAnswers(counters.Key(), &counters.Answers());
  registry.AddObject(counters.Key(), static_cast<IValueSource*>(&counters));
  registry.AddObject(keys::kModuleDirectory, static_cast<IModuleDirectory*>(&directory));
}

}  // namespace harness

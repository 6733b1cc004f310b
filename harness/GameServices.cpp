#include "harness/GameServices.h"

#include "framework/ScrambledTexts.h"
#include "harness/ModuleMgr.h"
#include "host/HostKeys.h"

namespace harness {

// Scrambled keys are turned into plain text once, here; afterwards Register reads them back
// through Key(). The directory is the exception: it has no key of its own and works on the module
// manager instead of the recorder.
CGameServices::CGameServices(CRecorder& recorder, IDrawDevice& drawDevice, CModuleMgr& moduleMgr)
    : mapLoader(recorder, UnscrambleText(scrambled::kKeyMapLoader)),
      regionBlock(recorder, UnscrambleText(scrambled::kKeyRegionBlock)),
      camera(recorder, UnscrambleText(scrambled::kKeyCamera)),
      mapEvent(recorder, UnscrambleText(scrambled::kKeyMapEvent)),
      scriptLoader(recorder, UnscrambleText(scrambled::kKeyScriptLoader)),
      logicMap(recorder, world_keys::kLogicMap),
      hostValue(recorder, UnscrambleText(scrambled::kKeyHostValue)),
      counters(recorder, UnscrambleText(scrambled::kObjCounters)),
      directory(moduleMgr),
      input(recorder, host_keys::kInputMgr),
      info(recorder, host_keys::kInfoSystem),
      debugTools(recorder, UnscrambleText(scrambled::kKeyDebugTools)),
      effectDisplay(recorder, UnscrambleText(scrambled::kKeyEffectDisplay)),
      avatarDisplay(recorder, UnscrambleText(scrambled::kKeyAvatarDisplay)),
      portrait(recorder, UnscrambleText(scrambled::kKeyPortrait)),
      territory(recorder, social_keys::kTerritory),
      itemService(recorder, UnscrambleText(scrambled::kKeyItemService), &drawDevice),
      statModule(recorder, UnscrambleText(scrambled::kKeyStatModule)),
      family(recorder, social_keys::kFamily),
      npc(recorder, host_keys::kNPCSystem) {}

void CGameServices::Register(CModuleMgr& mgr, int& nNextId) {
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
    entry.pModule->SetName(entry.pKey->c_str());
    // The counter is the caller's and moves on: starting at 40, the 18 modules take 40 to 57 and
    // leave 58.
    entry.pModule->SetId(nNextId++);
    mgr.RegisterKey(*entry.pKey, entry.pModule);
    m_byKey[*entry.pKey] = entry.pAnswers;
  }
  // Counters take no module id, but tests can still set their answers by key.
  m_byKey[counters.Key()] = &counters;
  // The cast selects the interface whose address is handed over, which can differ from the address
  // of the object itself.
  mgr.RegisterObject(counters.Key(), static_cast<IValueSource*>(&counters));
  mgr.RegisterObject(UnscrambleText(scrambled::kObjModuleDirectory), static_cast<IModuleDirectory*>(&directory));
}

CAnswers* CGameServices::Answers(const std::string& strKey) {
  auto it = m_byKey.find(strKey);
  return it == m_byKey.end() ? nullptr : &it->second->Answers();
}

}  // namespace harness

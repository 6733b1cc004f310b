#include "harness/packs/game/GameServices.h"

#include <cstdarg>

#include "harness/core/Format.h"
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
  RegisterAnswerServices(registry, mapLoader, regionBlock, camera, mapEvent, scriptLoader, logicMap, hostValue, input, info,
                         debugTools, effectDisplay, avatarDisplay, portrait, territory, itemService, statModule, family, npc);
  // Answers and object are registered separately under the same key, so scripted values and
  // lookups both reach the counters. The cast fixes which base's address is handed over, as it can
  // differ from the address of the whole object.
  registry.AddAnswers(counters.Key(), &counters.Answers());
  registry.AddObject(counters.Key(), static_cast<IValueSource*>(&counters));
  registry.AddObject(keys::kModuleDirectory, static_cast<IModuleDirectory*>(&directory));
}

// The text is formatted before it is recorded, so a test sees the finished message and not the
// format with its arguments.
void CInfoSystemStandIn::AddInfo(int nChannel, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  const std::string text = FormatV(szFormat, args);
  va_end(args);
  Call("AddInfo").Int("channel", nChannel).Text("text", text);
}

}  // namespace harness

#include "harness/packs/world/WorldPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"

namespace harness {

CWorldPack::CWorldPack(CStandInHost& host) : m_actorMgr(host.Recorder()), m_autoNavi(host.Recorder()) {}

void CWorldPack::Register(CRegistry& registry) {
  registry.AddModule(keys::kAutoNavi, &m_autoNavi);
  registry.AddModule(keys::kActorMgr, &m_actorMgr);
  RegisterFunctions(registry);
}

}  // namespace harness

MV_HARNESS_PACK(world, CWorldPack)

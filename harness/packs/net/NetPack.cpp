#include "harness/packs/net/NetPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/net/DownloadLogicStandIn.h"
#include "protocol/Keys.h"

namespace harness {

CNetPack::CNetPack(CStandInHost& host)
    : m_netEngine(host.Recorder(), host.Registry()),
      m_serverTime(host.Recorder()),
      m_safeLock(host.Recorder(), host.Registry(), host.ModuleMgr()),
      m_connModule(host.Recorder()) {}

void CNetPack::Register(CRegistry& registry) {
  // The registry gets the address of a member here, so the pack has to live as long as the
  // registry is used.
  registry.AddModule(keys::kSync, &m_serverTime);
  registry.AddModule(keys::kSafeLock, &m_safeLock);
  registry.AddModule(keys::kNetEngine, &m_netEngine);
  registry.AddModule(keys::kConnModule, &m_connModule);
  registry.AddStandIn(keys::kDownloadLogic, &MakeDownloadLogicStandIn);
  RegisterFunctions(registry);
}

}  // namespace harness

MV_HARNESS_PACK(net, CNetPack)

#pragma once
// The host's network module, server time, safe lock and connection module,
// and the background download module made on demand
// (harness/packs/net/README.md).
#include "harness/core/Pack.h"
#include "harness/packs/net/ConnModule.h"
#include "harness/packs/net/NetEngine.h"
#include "harness/packs/net/SafeLockStandIn.h"
#include "harness/packs/net/ServerTimeStandIn.h"

namespace harness {

class CNetPack : public IPack {
 public:
  explicit CNetPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void OnFrame(unsigned nMs) override { m_serverTime.Advance(nMs); }
  void Reset() override { m_safeLock.Reset(); }

  CNetEngine& NetEngine() { return m_netEngine; }
  CServerTimeStandIn& ServerTime() { return m_serverTime; }
  CSafeLockStandIn& SafeLock() { return m_safeLock; }
  CConnModuleStandIn& ConnModule() { return m_connModule; }

 private:
  void RegisterFunctions(CRegistry& registry);

  CNetEngine m_netEngine;
  CServerTimeStandIn m_serverTime;
  CSafeLockStandIn m_safeLock;
  CConnModuleStandIn m_connModule;
};

}  // namespace harness

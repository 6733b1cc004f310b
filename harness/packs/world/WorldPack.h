#pragma once
// The host's actor manager and automatic navigation
// (harness/packs/world/README.md).
#include "harness/core/Pack.h"
#include "harness/packs/world/Actors.h"
#include "harness/packs/world/AutoNavi.h"

namespace harness {

class CWorldPack : public IPack {
 public:
  explicit CWorldPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  // The actor manager and the navigation as the host starts.
  void Reset() override {
    m_actorMgr.Reset();
    m_autoNavi.Clear();
  }

  CActorMgrStandIn& ActorMgr() { return m_actorMgr; }
  CAutoNaviStandIn& AutoNavi() { return m_autoNavi; }

 private:
  void RegisterFunctions(CRegistry& registry);

  CActorMgrStandIn m_actorMgr;
  CAutoNaviStandIn m_autoNavi;
};

}  // namespace harness

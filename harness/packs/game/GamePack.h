#pragma once
// The services of the game logic: the game world's host modules it finds
// by key (harness/packs/game/README.md), and the game-logic deliverable's
// manifest entry and request sizes.
#include <memory>

#include "harness/core/Pack.h"
#include "harness/packs/game/GameServices.h"

namespace harness {

class CRegistry;

class CGamePack : public IPack {
 public:
  explicit CGamePack(CStandInHost& host);
  void Register(CRegistry& registry) override;

  CGameServices& GameServices() { return m_services; }
  CInputMgrStandIn& InputMgr() { return m_services.input; }

 private:
  void RegisterFunctions(CRegistry& registry);

  CGameServices m_services;
};

}  // namespace harness

#pragma once
// The services of the login deliverable: the café-level gateway on
// loopback, the loading page's and the character screen's host modules,
// and the login deliverable's manifest entry and request sizes
// (harness/packs/login/README.md).
#include "harness/core/Pack.h"
#include "harness/packs/login/GatewayPeer.h"
#include "harness/packs/login/LoadingServices.h"
#include "harness/packs/login/RoleSelectServices.h"

namespace harness {

class CLoginPack : public IPack {
 public:
  explicit CLoginPack(CStandInHost& host);
  void Register(CRegistry& registry) override;

  CGatewayPeerService& GatewayPeer() { return m_gatewayPeer; }
  CRoleSelectServices& RoleSelect() { return m_roleSelect; }
  CModelFactoryStandIn& ModelFactory() { return m_modelFactory; }

 private:
  CFirstDrawStandIn m_firstDraw;
  CScenePumpStandIn m_scenePump;
  CModelFactoryStandIn m_modelFactory;
  CGatewayPeerService m_gatewayPeer;
  CRoleSelectServices m_roleSelect;
};

}  // namespace harness

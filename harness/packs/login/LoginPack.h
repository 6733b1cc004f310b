#pragma once
// The services of the login deliverable: the café-level gateway on
// loopback, the loading page's and the character screen's host modules,
// and the login deliverable's manifest entry and request sizes
// (harness/packs/login/README.md).
#include <memory>
#include <string>

#include "harness/core/Pack.h"
#include "harness/packs/login/GatewayPeer.h"
#include "harness/packs/login/LoadingServices.h"
#include "harness/packs/login/RoleSelectServices.h"
#include "peers/TestLauncher.h"

namespace harness {

class CRegistry;
// host.install_launcher and host.launcher (LauncherHostApi.cpp).
void RegisterLauncherHostApi(CRegistry& registry);

class CLoginPack : public IPack {
 public:
  explicit CLoginPack(CStandInHost& host);
  void Register(CRegistry& registry) override;

  CGatewayPeerService& GatewayPeer() { return m_gatewayPeer; }
  CRoleSelectServices& RoleSelect() { return m_roleSelect; }
  CModelFactoryStandIn& ModelFactory() { return m_modelFactory; }
  // The control of the test launcher library a scenario installed, or null.
  testsupport::CLauncherControl* Launcher() { return m_launcher.get(); }
  void OpenLauncher(const std::string& strPath);
  void Reset() override { m_launcher.reset(); }

 private:
  CFirstDrawStandIn m_firstDraw;
  CScenePumpStandIn m_scenePump;
  CModelFactoryStandIn m_modelFactory;
  CGatewayPeerService m_gatewayPeer;
  CRoleSelectServices m_roleSelect;
  std::unique_ptr<testsupport::CLauncherControl> m_launcher;
};

}  // namespace harness

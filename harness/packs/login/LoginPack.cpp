#include "harness/packs/login/LoginPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/login/LoginHostApi.h"
#include "harness/packs/login/RoleSelectHostApi.h"
#include "protocol/Keys.h"
#include "protocol/login/Messages.h"

namespace harness {
namespace {

// The login manager under both its keys.
void LogonryManifest(std::vector<DeliverableSpec>& out) {
  out.push_back({"Logonry",
                 "libLogonry.so",
                 {{"CreateLoginMgr", "LoginMgr", {keys::kLoginMgr, keys::kLoginMgrSecond}},
                  {"CreateServerLogin", "ServerLogin", {keys::kServerLogin}},
                  {"CreateLoadingMgr", "LoadingMgr", {keys::kLoadingMgr}},
                  {"CreateAccountLogin", "AccountLogin", {keys::kAccountLogin}},
                  {"CreateVarloLogin", "VarloLogin", {keys::kVarloLogin}},
                  {"CreateActorLogin", "ActorLogin", {keys::kActorLogin}}},
                 // The crash reporter calls it by name.
                 {"BuildCrashZip"}});
}

}  // namespace

CLoginPack::CLoginPack(CStandInHost& host)
    : m_firstDraw(host.Recorder()),
      m_scenePump(host.Recorder()),
      m_modelFactory(host.Recorder()),
      m_roleSelect(host.Recorder(), &host.DrawDevice()) {
  // The internet-café gateway stays on this machine: a loopback port where
  // host.start_gateway runs our peer (until then a query fails at once).
  PrepareGatewaySettings();
}

void CLoginPack::OpenLauncher(const std::string& strPath) {
  m_launcher = std::make_unique<testsupport::CLauncherControl>(strPath);
  if (!m_launcher->Ok()) m_launcher.reset();
}

void CLoginPack::Register(CRegistry& registry) {
  registry.AddModule(keys::kFirstDraw, &m_firstDraw);
  registry.AddModule(keys::kScenePump, &m_scenePump);
  registry.AddObject(keys::kModelFactory, &m_modelFactory);
  m_roleSelect.Register(registry);
  registry.AddRequestSizes(login_msg::kRequestSizes);
  RegisterLoginHostApi(registry);
  RegisterRoleSelectHostApi(registry);
  RegisterLauncherHostApi(registry);
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(login, CLoginPack, &LogonryManifest)

#include "harness/Manifest.h"

#include "protocol/Keys.h"

namespace harness {

const std::vector<DeliverableSpec>& Deliverables() {
  static const std::vector<DeliverableSpec> s_specs = {
      // The framework's own test plug-in.
      {"TestPlugin",
       "libmistvale_testplugin.so",
       {{"CreateTestTicker", "TestTicker", {"Test.Ticker"}},
        {"CreateTestPlain", "TestPlain", {"Test.Plain"}},
        {"CreateTestFailing", "TestFailing", {"Test.Failing"}}}},
      // The same plug-in built under a second name: two deliverables in one
      // process, each with its own framework statics.
      {"TestPlugin2",
       "libmistvale_testplugin2.so",
       {{"CreateTestTicker", "TestTicker2", {"Test2.Ticker"}},
        {"CreateTestPlain", "TestPlain2", {"Test2.Plain"}},
        {"CreateTestFailing", "TestFailing2", {"Test2.Failing"}}}},
      // The login deliverable: the login manager under both its keys.
      {"Logonry",
       "libLogonry.so",
       {{"CreateLoginMgr", "LoginMgr", {"LoginMgr", keys::kLoginMgrSecond}},
        {"CreateServerLogin", "ServerLogin", {"Logonry.ServerLogin"}},
        {"CreateLoadingMgr", "LoadingMgr", {"Logonry.LoadingMgr"}},
        {"CreateAccountLogin", "AccountLogin", {"Logonry.AccountLogin"}},
        {"CreateVarloLogin", "VarloLogin", {"Logonry.VarloLogin"}},
        {"CreateActorLogin", "ActorLogin", {"Logonry.ActorLogin"}}},
       // The crash reporter calls it by name.
       {"BuildCrashZip"}},
      // The game logic.
      {"Playcore",
       "libPlaycore.so",
       {{"CreatePlaycore", "Playcore", {"Playcore"}},
        {"CreateClientDownload", "ClientDownload", {"ClientDownload"}}}},
  };
  return s_specs;
}

const DeliverableSpec* FindDeliverable(const std::string& strName) {
  for (const DeliverableSpec& entry : Deliverables()) {
    if (entry.strName == strName) return &entry;
  }
  return nullptr;
}

}  // namespace harness

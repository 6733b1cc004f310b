// Recording stand-ins of the game-logic deliverable's modules
// (contracts/Playcore.h), for tests that do not load it:
// host.add_standin("Playcore") and host.add_standin("ClientDownload").
// Every call is recorded; answers come from host.set_answer by operation
// name ("GetRoleConfig<key>" for a configuration key).
#include <cstdarg>

#include "contracts/Playcore.h"
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// Only the two configuration operations are recorded; the map, delay, size and time getters just
// answer.
class CPlaycoreStandIn : public TNeighbour<IPlaycore> {
 public:
  using TNeighbour::TNeighbour;
  int GetRoleConfig(const char* szKey) override {
    Record("GetRoleConfig", szKey);
    // The key is appended to the operation's name: "music" reads the answer "GetRoleConfigmusic",
    // and a null key reads plain "GetRoleConfig". SetRoleConfig builds the same name, so a value
    // written by the module is read back here.
    return Int(std::string("GetRoleConfig") + (szKey ? szKey : ""));
  }
  void SetRoleConfig(const char* szKey, int nValue) override {
    Record("SetRoleConfig", szKey, nValue);
    m_answers.Set(std::string("GetRoleConfig") + (szKey ? szKey : ""), nValue);
  }
  int GetCurMapId() override { return Int("GetCurMapId"); }
  int GetNetDelay() override { return Int("GetNetDelay"); }
  int* GetScreenSize(int* pOut) override { return Pair(pOut, "ScreenWidth", "ScreenHeight"); }
  int* GetUISize(int* pOut) override { return Pair(pOut, "UIWidth", "UIHeight"); }
  // Taken from m_answers directly and not through Int, because the result is 64 bits wide.
  std::int64_t GetSyncTime() override { return m_answers.Get("GetSyncTime"); }

 private:
  // The answers go by the names passed in, not by the operation's name, and each half has its own
  // default: with only "ScreenWidth" set to 1920 the result is 1920 x 768. A null pOut is handed
  // back as null and nothing is written.
  int* Pair(int* pOut, const char* szFirst, const char* szSecond) {
    if (pOut != nullptr) {
      pOut[0] = Int(szFirst, 1024);
      pOut[1] = Int(szSecond, 768);
    }
    return pOut;
  }
};

class CClientDownloadStandIn : public TNeighbour<IClientDownload> {
 public:
  using TNeighbour::TNeighbour;
  bool IsLightClient() override { return Int("IsLightClient") != 0; }
  bool IsPackageReady(int nMapResId, bool bShowTip) override {
    Call("IsPackageReady").Int("id", nMapResId).Int("tip", bShowTip);
    // Unset means ready, so a test sets 0 to reach the waiting path. The one answer holds for all
    // ids; IsMapReady works alike.
    return Int("IsPackageReady", 1) != 0;
  }
  bool IsMapReady(int nMapId) override {
    Record("IsMapReady", nMapId);
    return Int("IsMapReady", 1) != 0;
  }
  bool StartNetThread() override {
    Record("StartNetThread");
    return Int("StartNetThread", 1) != 0;
  }
  int ClearDownloadStatus() override {
    Record("ClearDownloadStatus");
    return 1;
  }
  bool ReadLightClientFlag() override { return Int("ReadLightClientFlag") != 0; }
  // Arguments after nArg are neither read nor recorded, and the result is true whatever the
  // command.
  bool DownloadCommand(int nCmd, int nArg, ...) override {
    Call("DownloadCommand").Int("cmd", nCmd).Int("arg", nArg);
    return true;
  }
};

void RegisterPlaycoreStandIns(CRegistry& registry) {
  RegisterPlaycoreContracts(registry);
  registry.AddStandIn(keys::kPlaycore, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
    return std::make_unique<CPlaycoreStandIn>(host.Recorder(), strKey, &kPlaycoreContract);
  });
  registry.AddStandIn(keys::kClientDownload,
                      [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
                        return std::make_unique<CClientDownloadStandIn>(host.Recorder(), strKey, &kClientDownloadContract);
                      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(playcore_neighbour, &harness::RegisterPlaycoreStandIns)

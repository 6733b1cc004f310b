#pragma once
// The launcher-ticket login: a worker thread loads the launcher's library,
// reads the launcher's login (account, ticket values, zone servers) into
// the launcher record, and the host's thread hands the record to the
// connection module and tells the account login.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/kernel.h"
#include "host/libs/Launcher.h"

#include <string>

// Reading a launcher record that outside code filled: every count and
// length is bounded by the room the record has.
namespace launcher_record {
int ZoneCount(const stLauncherRecord& record);  // 0 to launcher::kMaxZones
int Selected(const stLauncherRecord& record);
int Ready(const stLauncherRecord& record);
std::uint32_t Account(const stLauncherRecord& record);
std::string GroupText(const stLauncherRecord& record);
// Fields of zone nIndex (from 0).
std::string ZoneAddr(const stLauncherRecord& record, int nIndex);
std::string ZoneName(const stLauncherRecord& record, int nIndex);
int ZonePort(const stLauncherRecord& record, int nIndex);
int ZoneWorld(const stLauncherRecord& record, int nIndex);
// The blob as a text: at most its length (0 to kZoneBlobMax), up to a zero byte.
std::string ZoneBlob(const stLauncherRecord& record, int nIndex);
void SetZoneCount(stLauncherRecord& record, int nCount);
}  // namespace launcher_record

class IVarloLogin : public IModule {
 public:
  // The client's notice to the launcher, a 3 s wait and the close; true
  // when the launcher record's ready flag is set.
  virtual bool CloseProxy() = 0;
};

// Results of the worker besides success: 0 (no library or interface), -1
// (the SDK library could not fill the record) and the number of the first
// getter that failed.
enum : int {
  LAUNCHER_ERR_NONE = 0,
  LAUNCHER_ERR_FILL = -1,
};

class CVarloLogin : public TModuleHelper<IVarloLogin>,
                    public IEventListener,
                    public IDornProxyEvent,
                    public CSingleton<CVarloLogin> {
  MV_DECLARE_EVENT_MAP()

 public:
  CVarloLogin();
  ~CVarloLogin() override;

  bool CloseProxy() override;

  // Starts the worker; false (nothing started) while one is still running.
  bool StartWorker();
  // Host thread: when the worker has finished, takes its outcome, copies
  // what it read into the launcher record and hands the record over (a
  // refused hand-over releases the interface and shows the restart box).
  // False while there is no outcome.
  bool TakeOutcome(bool* pOk, int* pError);
  // Waits for the worker (tests, stop).
  void JoinWorker();

  // The launcher record; only the host's thread touches it.
  stLauncherRecord& Record() { return *m_pLauncher; }
  int ZoneCount() const;
  bool IsReady() const;

  // IDornProxyEvent
  void OnNotice() override {}
  void OnValue(int) override {}
  void OnReadAgain() override { StartWorker(); }
  void OnQuit() override;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnClientNotice(stEvent* pEvent);

  void WorkerMain();
  // Worker side, with m_proxyMutex held.
  void LoadLauncherInterface();
  int ReadLauncherRecord(unsigned char* pRecord, IDornProxy* pProxy);
  void ReleaseInterfaceLocked();
  // Host thread.
  bool HandOverLauncherRecord();

  IDornProxy* m_pProxy = nullptr;
  // The record handed to the host, and the worker's own copy that it
  // fills while it runs.
  std::unique_ptr<stLauncherRecord> m_pLauncher;
  std::unique_ptr<stLauncherRecord> m_pReading;
  std::thread m_thread;
  std::mutex m_proxyMutex;
  std::mutex m_startMutex;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bOutcome{false};
  // Written by the worker before m_bOutcome, read after it.
  bool m_bResult = false;
  int m_nError = 0;
};

#pragma once
// The client-download module: a light client lacks most resource packages,
// and the local downloader fetches them in the background. The module
// knows which packages and maps are present, asks the downloader for the
// missing packages one at a time over the link, mounts each finished
// package through the file service, tells the server which maps are
// playable (message 159), shows the progress, and answers whether a map
// may be entered. When every package is present it writes "./mapalready"
// and stops for good.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/kernel.h"
#include "game/download/ClientDownloadFiles.h"
#include "game/resdl/ResDlLink.h"
#include "host/ui/GameUI.h"
#include "contracts/Logonry.h"
#include "contracts/Playcore.h"
#include "host/data/RecordTable.h"
#include "host/ui/RemindSystem.h"
#include "host/data/VFile.h"

class IDevice;

// The state of the package being downloaded.
struct stDownloadStatus {
  enum : int {
    WAITING = 0,   // requested, no progress yet
    PROGRESS = 1,  // nValue in 1/10000
    DONE = 2,
    PAUSED = 3,    // nValue ms left
    MOUNTING = 4,  // waiting for the file service
  };
  std::int32_t nPackage = 0;  // 0 or less: none
  std::int32_t nSubState = WAITING;
  std::int32_t nValue = 0;
  std::int32_t nSpeed = 0;  // from the downloader
};

class CClientDownload : public TModuleHelper<IClientDownload>,
                        public IUpdateAble,
                        public IEventListener,
                        public CSingleton<CClientDownload> {
  MV_DECLARE_EVENT_MAP()

 public:
  CClientDownload() = default;
  ~CClientDownload() override;

  // IClientDownload
  bool IsLightClient() override { return m_bLightClient; }
  bool IsPackageReady(int nMapResId, bool bShowTip) override;
  bool IsMapReady(int nMapId) override;
  bool StartNetThread() override;
  int ClearDownloadStatus() override;
  bool ReadLightClientFlag() override;
  bool DownloadCommand(int nCmd, int nArg, ...) override;

  int Update(unsigned nElapsedMs) override;

 private:
  struct stPending {
    int nPackage;
    IVFilePackage* pHandle;
  };

  int OnStart(stEvent* pEvent);
  int OnStop(stEvent* pEvent);

  void FindHostModules();
  IRemindSystem* Remind();
  IPlaycore* Playcore();
  void LoadState();
  // Light client with packages missing: the only state in which anything
  // is downloaded.
  bool Downloading() const { return m_bLightClient && !m_missing.empty(); }
  // Message 159: the ready maps while downloading, else {0, 0}.
  void SendReadyMaps();
  void StopLink();
  void WriteCompleteMarker();

  void TakeRecords();
  void OnStatus(const stResDl2ClientPkg& rec);
  void OnLinkRecord(const stResDl2ClientPkg& rec);
  void SendHeartbeat();
  void RequestNext();
  void AdvanceStatus(unsigned nMs);
  void CheckMount();
  void FinishPackage(const stPending& pending);
  void ReleasePending();

  bool IsPresent(int nPackage) const { return m_presentSet.count(nPackage) != 0; }
  // Appends the package's maps to the ready maps; bTellNavi: and tells
  // "AutoNavi" each one is available now.
  void AddReadyMaps(int nPackage, bool bTellNavi);
  // Total progress in percent over all packages.
  double TotalPercent() const;
  // The percentage the tip shows for a map's package.
  double PackagePercent(int nPackage) const;
  // The text of a map resource in resource table 0 ("" without one).
  std::string ResourceName(int nResId) const;
  void RefreshTip();
  void HideTip();
  void Log(const char* szText);

  struct stHost {
    ILoginMgr* pLoginMgr = nullptr;
    IResourceMgr* pResources = nullptr;
    IVFile* pFiles = nullptr;
    IRemindSystem* pRemind = nullptr;
    IDevice* pDevice = nullptr;
    IPlaycore* pPlaycore = nullptr;
    IGameUI* pUI = nullptr;
  } m_host;

  CResDlLink m_link;
  int m_anPorts[CResDlLink::kPortCount] = {CResDlLink::kDefaultPort, CResDlLink::kDefaultPort,
                                           CResDlLink::kDefaultPort};
  bool m_bLightClient = false;

  stPackageCatalog m_catalog;
  std::vector<int> m_present;
  std::set<int> m_presentSet;
  std::vector<int> m_missing;  // file order
  std::vector<int> m_readyMaps;
  std::set<int> m_readyMapSet;
  std::set<int> m_requested;   // packages asked of the downloader
  std::vector<stPending> m_pending;  // oldest first

  stDownloadStatus m_status;
  int m_nMinTipsNetSpeed = 5;
  int m_nHeartbeatOverride = 0;  // 0: the game logic's delay
  unsigned m_nHeartbeatMs = 0;

  // Built here: records are too large for the stack of a frame.
  stClient2ResDlPkg m_outRecord{};
};

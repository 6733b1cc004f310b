/*
 * Fetches the resource packages a light client lacks while the player is already in the game.
 * OnStart sorts the known packages into present and missing and starts the link to the downloader
 * if there is work left. From then on Update drives the work frame by frame: it takes the link's
 * records, mounts finished packages, times out the current request and asks for the next missing
 * one. m_status describes the one package being worked on, and while it names a package no further
 * request goes out. When nothing is missing, a marker file is written and later starts skip the
 * download.
 */
#include "game/download/ClientDownload.h"

#include <lua.hpp>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "host/world/AutoNavi.h"
#include "host/ui/Device.h"
#include "framework/Request.h"
#include "protocol/Keys.h"
#include "protocol/game/Messages.h"
#include "host/ui/UIVar.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kSource = ".\\ClientDownload";
#define CD_FIND(I, szKey) ::FindModuleAs<I>(GetKernel(), (szKey), kSource, __LINE__)

constexpr const char* kConfigFile = "resdl.cfg";
constexpr const char* kConfigSection = "ClientDown";
constexpr const char* kCompleteMarker = "./mapalready";
constexpr const char* kPresentFile = "ResPackage\\ResPackage.cfg";
constexpr const char* kPackageMapFile = "PkgToMap.txt";
constexpr const char* kTipControl = "UI.gameui.ClientDowntips";

constexpr int kMaxReadyMapsSent = 512;
constexpr int kDownloadEventClass = 3500;
constexpr int kDownloadEventId = 126;
enum : int { EVT_FIRST_TIP = 1, EVT_COMPLETE = 2, EVT_MAP_NOT_READY = 3, EVT_SPEED = 4 };

constexpr int kMapNameTable = 0;   // resource table of map names, 16-bit key
constexpr int kMapTable = 12;      // resource table of maps, 32-bit key
// Byte offset, in a map row, of the 16-bit resource id that IsMapReady reads.
constexpr std::size_t kMapResIdAt = 39;
constexpr int kMapZeroResId = 98;  // what map 0 stands for

constexpr int kStyleMapTip = 53108;
constexpr int kStyleMapReady = 53109;
constexpr int kStyleSlow = 53114;
constexpr int kRemindComplete = 53112;

constexpr unsigned kHeartbeatMs = 5000;
constexpr unsigned kRequestTimeoutMs = 29999;
constexpr std::int32_t kPauseMs = 50000;
constexpr std::uint32_t kSlowTipMs = 120000;
constexpr std::uint32_t kSpeedReportMs = 1800000;

// Process-wide, as the host expects of the module: the slow-speed tip and
// the speed report have their own pace, the waiting time of a request
// and the downloader's tip text outlive a restart of the module, and the
// first tip in the game state comes once per process.
struct {
  bool bSlowTipShown = false;
  std::uint32_t nSlowTipAt = 0;
  bool bSpeedReported = false;
  std::uint32_t nSpeedReportAt = 0;
  unsigned nWaitMs = 0;
  std::string strTipText;
  bool bFirstTipDue = true;
} g_process;

// True when the thing was never done or nEvery ms have passed since nAt. The unsigned subtraction
// survives the wrap of the tick counter: from 0xFFFFFF00 to 0x100 it gives 512 ms.
bool Due(bool bDone, std::uint32_t nAt, std::uint32_t nEvery, std::uint32_t nNow) {
  return !bDone || std::uint32_t(nNow - nAt) >= nEvery;
}

// lua_ClientDown_IsSafeMapID(id) -> 1 or 0; nothing without an argument.
int LuaIsSafeMapId(lua_State* L) {
  CClientDownload* pSelf = CClientDownload::GetSingleton();
  if (pSelf == nullptr || lua_gettop(L) < 1) return 0;
  const double dId = lua_tonumber(L, 1);  // 0 for what is no number
  // Out-of-range or NaN ids name no package.
  const int nId = dId >= -2147483648.0 && dId <= 2147483647.0 ? static_cast<int>(dId) : 0;
  // The id is taken as a map resource id; it does not go through the map table as in IsMapReady.
  lua_pushinteger(L, pSelf->IsPackageReady(nId, false) ? 1 : 0);
  return 1;
}

}  // namespace

MV_MODULE_FACTORY(CClientDownload, CreateClientDownload)

MV_BEGIN_EVENT_MAP(CClientDownload)
  MV_EVENT(2, 1, &CClientDownload::OnStart)
  MV_EVENT(2, 4, &CClientDownload::OnStop)
MV_END_EVENT_MAP()

CClientDownload::~CClientDownload() {
  m_link.StopLink();
  ReleasePending();
}

// ---- host modules

void CClientDownload::FindHostModules() {
  m_host.pLoginMgr = CD_FIND(ILoginMgr, keys::kLoginMgr);
  m_host.pResources = CD_FIND(IResourceMgr, keys::kResourceMgr);
  m_host.pFiles = CD_FIND(IVFile, keys::kVFile);
  m_host.pRemind = CD_FIND(IRemindSystem, keys::kRemindSystem);
  m_host.pDevice = CD_FIND(IDevice, keys::kDevice);
  m_host.pPlaycore = CD_FIND(IPlaycore, keys::kPlaycore);
  m_host.pUI = CD_FIND(IGameUI, keys::kGameUI);
}

namespace {
// Looked up again while missing; reported only at start, since the
// heartbeat asks every frame.
template <class I>
I* FindAgain(IKernel* pKernel, I*& pModule, const char* szKey) {
  // The found pointer is written back into m_host through the reference. Callers rely on this:
  // they test Remind() or Playcore() and then use the m_host field directly.
  if (pModule == nullptr) pModule = FindModuleQuiet<I>(pKernel, szKey);
  return pModule;
}
}  // namespace

IRemindSystem* CClientDownload::Remind() { return FindAgain(GetKernel(), m_host.pRemind, keys::kRemindSystem); }

IPlaycore* CClientDownload::Playcore() { return FindAgain(GetKernel(), m_host.pPlaycore, keys::kPlaycore); }

void CClientDownload::Log(const char* szText) {
  ILogger* pLogger = GetKernel() ? GetKernel()->GetLogger() : nullptr;
  if (pLogger != nullptr) pLogger->Write(4, kSource, 0, "%s", szText);
}

// ---- start and stop

int CClientDownload::OnStart(stEvent*) {
  // The modules must be found first: LoadState reads m_host.pResources and gives up on the
  // download when it is null.
  FindHostModules();
  LoadState();
  if (Downloading() && !StartNetThread()) Log("精简版本客户端下载的网络初始化失败，将无法继续下载资源");
  if (m_host.pUI != nullptr) {
    m_host.pUI->RegisterScriptFunc(MV_TEXT("lua_ClientDown_IsSafeMapID"), &LuaIsSafeMapId, GetId());
  }
  return 0;
}

int CClientDownload::OnStop(stEvent*) {
  StopLink();
  ReleasePending();
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  return 0;
}

// Hands the handles of packages still being mounted back to the file module. The list is emptied
// even when that module is missing, so a second call, such as the destructor's after OnStop, finds
// nothing to do.
void CClientDownload::ReleasePending() {
  for (const stPending& pending : m_pending) {
    if (m_host.pFiles != nullptr) m_host.pFiles->ReleasePackage(pending.pHandle);
  }
  m_pending.clear();
}

void CClientDownload::LoadState() {
  m_bLightClient = false;
  m_catalog = stPackageCatalog();
  m_present.clear();
  m_presentSet.clear();
  m_missing.clear();
  m_readyMaps.clear();
  m_readyMapSet.clear();
  // Without the resource tables the client counts as complete.
  if (m_host.pResources == nullptr) return;
  // Both are needed: the config must mark a light client, and the marker of a finished download
  // must be absent.
  m_bLightClient = ReadLightClientFlag() && !platform::FileExists(kCompleteMarker);
  if (!m_bLightClient) {
    SendReadyMaps();
    return;
  }
  CResDlLink::ReadPorts(kConfigFile, m_anPorts);
  m_link.SetPorts(m_anPorts);
  const int nMinSpeed = platform::GetProfileInt(kConfigSection, "MinTipsNetSpeed", 0, kConfigFile);
  if (nMinSpeed > 0) m_nMinTipsNetSpeed = nMinSpeed;

  std::string strText;
  if (platform::ReadWholeFile(kPresentFile, strText)) {
    for (int nId : ParsePresentPackages(strText)) {
      m_present.push_back(nId);
      m_presentSet.insert(nId);
    }
  }
  strText.clear();
  if (platform::ReadWholeFile(kPackageMapFile, strText)) ParsePackageMap(strText, m_catalog);
  // m_missing keeps the catalog's order and RequestNext takes its front, so this is also the
  // download order. Maps found here are not told to the navigation, unlike those of a package
  // finished later.
  for (int nPackage : m_catalog.packages) {
    if (IsPresent(nPackage)) {
      AddReadyMaps(nPackage, false);
    } else {
      m_missing.push_back(nPackage);
    }
  }

  SendReadyMaps();
  if (m_missing.empty()) {
    m_bLightClient = false;
    WriteCompleteMarker();
    SendReadyMaps();
  }
}

bool CClientDownload::ReadLightClientFlag() {
  // An absent key reads as 0.
  return platform::GetProfileInt(kConfigSection, "RedVersion", 0, kConfigFile) == 1;
}

void CClientDownload::SendReadyMaps() {
  // Body layout: a flag byte at 0, the map count as 32 bits at 1, then 16 bits per map from 5 on,
  // so the third map stands at 5 + 2 * 2 = 9. The count is written last because skipped maps are
  // not counted and leave no gap.
  SendRequest(m_host.pLoginMgr, game_msg::kReadyMaps, [&](CByteWriter& body) {
    int nCount = 0;
    if (Downloading()) {
      for (int nMap : m_readyMaps) {
        if (nCount == kMaxReadyMapsSent) break;
        // The message has 16 bits for a map.
        if (nMap > 0xFFFF) continue;
        body.U16(5 + 2 * static_cast<std::size_t>(nCount++), static_cast<std::uint32_t>(nMap));
      }
    }
    body.U8(0, Downloading() ? 1 : 0).I32(1, nCount);
  });
}

// LoadState checks only that the file exists; it does not read back the number of maps.
void CClientDownload::WriteCompleteMarker() {
  const std::string strText = std::to_string(m_readyMaps.size()) + "\n";
  platform::WriteFileAtomic(kCompleteMarker, strText.data(), strText.size());
}

// The status goes with the link: a package left as current would hold back RequestNext after the
// link is started again.
void CClientDownload::StopLink() {
  m_link.StopLink();
  ClearDownloadStatus();
}

// ---- IClientDownload

bool CClientDownload::IsPackageReady(int nMapResId, bool bShowTip) {
  // Answers true unless a package is known to be missing: on a complete client, for a map without
  // a package and for a package the catalog does not number. A false answer also sends
  // EVT_MAP_NOT_READY, whatever bShowTip says; bShowTip governs the text alone.
  if (!m_bLightClient) return true;
  auto itPackage = m_catalog.mapToPackage.find(nMapResId);
  if (itPackage == m_catalog.mapToPackage.end()) return true;
  const int nPackage = itPackage->second;
  if (m_catalog.packageNumbers.count(nPackage) == 0 || IsPresent(nPackage)) return true;
  if (bShowTip && Remind() != nullptr) {
    IRecordTable* pNames = m_host.pResources != nullptr ? m_host.pResources->GetTable(kMapNameTable) : nullptr;
    if (pNames != nullptr && pNames->Find(nMapResId, 2) != nullptr) {
      m_host.pRemind->ShowText(0, kStyleMapTip, "%s %.2f", ResourceName(nMapResId).c_str(), PackagePercent(nPackage));
    }
  }
  SendGlobalEvent(kDownloadEventClass, kDownloadEventId, EVT_MAP_NOT_READY, nMapResId, 0, 0);
  return false;
}

bool CClientDownload::IsMapReady(int nMapId) {
  if (nMapId == 0) return IsPackageReady(kMapZeroResId, true);
  if (!m_bLightClient || m_host.pResources == nullptr) return true;
  IRecordTable* pMaps = m_host.pResources->GetTable(kMapTable);
  const void* pRow = pMaps != nullptr ? pMaps->Find(nMapId, 4) : nullptr;
  if (pRow == nullptr) return true;
  const int nRowSize = pMaps->GetRowSize();
  const int nResId = CByteReader(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0).U16(kMapResIdAt);
  return IsPackageReady(nResId, true);
}

bool CClientDownload::StartNetThread() {
  StopLink();
  return m_link.StartLink();
}

int CClientDownload::ClearDownloadStatus() {
  m_status = stDownloadStatus();
  return 1;
}

bool CClientDownload::DownloadCommand(int nCmd, int nArg, ...) {
  switch (nCmd) {
    case 1: StopLink(); break;
    case 2: StartNetThread(); break;
    case 3: ClearDownloadStatus(); break;
    case 4: SendReadyMaps(); break;
    case 5:
      m_status.nSubState = stDownloadStatus::PAUSED;
      // -1 pauses with the value already held; otherwise nArg is the length of the pause in
      // milliseconds, which AdvanceStatus counts down.
      if (nArg != -1) m_status.nValue = nArg;
      break;
    case 6:
      // The value stays in force for later heartbeats too, until 0 or less brings back the
      // measured delay.
      m_nHeartbeatOverride = nArg;
      SendHeartbeat();
      break;
    default: break;
  }
  return true;
}

// ---- per frame

int CClientDownload::Update(unsigned nElapsedMs) {
  if (!Downloading()) return 0;
  IModuleMgr* pMgr = GetKernel() ? GetKernel()->GetModuleMgr() : nullptr;
  const char* szState = pMgr != nullptr ? pMgr->GetStateName() : nullptr;
  // Outside a state whose name starts with "stateGame" nothing moves: records wait in the ring and
  // the timers stand still.
  if (szState == nullptr || strncasecmp(szState, "stateGame", 9) != 0) return 0;

  if (g_process.bFirstTipDue && m_host.pUI != nullptr) {
    const char* szPage = m_host.pUI->GetCurrentName();
    if (szPage != nullptr && strncasecmp(szPage, "gameui", 6) == 0) {
      g_process.bFirstTipDue = false;
      RefreshTip();
      SendGlobalEvent(kDownloadEventClass, kDownloadEventId, EVT_FIRST_TIP, static_cast<EventParam>(m_readyMaps.size()),
                      0, 0);
    }
  }

  TakeRecords();

  if (Playcore() != nullptr) {
    // Time counts only while Playcore is found, and what exceeds 5000 ms is dropped: with frames
    // of 300 ms a heartbeat goes out at 5100 ms and the count starts again from 0.
    m_nHeartbeatMs += nElapsedMs;
    if (m_nHeartbeatMs >= kHeartbeatMs) {
      SendHeartbeat();
      m_nHeartbeatMs = 0;
    }
  }

  CheckMount();
  // CheckMount may just have finished the last package; then the link is stopped and nothing is
  // left to request.
  if (!Downloading()) return 0;
  // Timed out first: a request made now is not charged this frame's time,
  // and one that timed out goes out again at once.
  AdvanceStatus(nElapsedMs);
  RequestNext();
  return 0;
}

void CClientDownload::TakeRecords() {
  ResDlInRing& ring = m_link.Incoming();
  while (const stResDl2ClientPkg* pRecord = ring.Front()) {
    switch (pRecord->nType) {
      case kResDlStatus:
        OnStatus(*pRecord);
        ring.Pop();
        break;
      case kResDlLink:
        // Everything queued before the new connection is stale.
        OnLinkRecord(*pRecord);
        ring.Clear();
        break;
      default:  // heartbeats and records we do not know
        ring.Pop();
        break;
    }
  }
}

void CClientDownload::OnLinkRecord(const stResDl2ClientPkg& rec) {
  // Whatever was in progress belonged to the old connection, so the status is dropped even when
  // the record reports a failed reconnect with a tick of 0. RequestNext is then free to ask again
  // for the first missing package.
  ClearDownloadStatus();
  if (ReadLinkTick(rec) == 0) {
    Log("重连失败");
    return;
  }
  ResDlOutRing& out = m_link.Outgoing();
  if (!out.IsFull()) {
    const int nFilled = static_cast<int>(std::min<std::size_t>(m_catalog.packages.size(), kResDlMaxPackageIds));
    MakePackageList(m_outRecord, m_catalog.packages.data(), nFilled);
    out.Push(m_outRecord);
  }
  Log("重连成功");
}

void CClientDownload::OnStatus(const stResDl2ClientPkg& rec) {
  stResDlStatus status;
  if (!ReadStatus(rec, status)) return;
  switch (status.nKind) {
    case kResDlProgress: {
      // An id below 1 keeps the current package. Only a missing package we
      // asked for may become the current one: a present one would hold the
      // next request back for good.
      if (status.nId > 0) {
        if (m_requested.count(status.nId) == 0 ||
            std::find(m_missing.begin(), m_missing.end(), status.nId) == m_missing.end()) {
          return;
        }
        m_status.nPackage = status.nId;
      }
      m_status.nSubState = stDownloadStatus::PROGRESS;
      // -1 means no new value. nA is in hundredths of a percent of the package, as TotalPercent
      // divides by 10000: 2500 is a quarter.
      if (status.nA != -1) m_status.nValue = status.nA;
      if (status.nB != -1) m_status.nSpeed = status.nB;
      if (status.nB >= 0) {
        const std::uint32_t nNow = platform::GetTickCount();
        // The slow tip needs a speed above 0 but under the limit and a current package, and comes
        // at most every two minutes. A speed of 0 gives no tip, yet it counts for the report
        // below, which goes out at most every 30 minutes.
        if (status.nB > 0 && status.nB < m_nMinTipsNetSpeed && m_status.nPackage > 0 && Remind() != nullptr &&
            Due(g_process.bSlowTipShown, g_process.nSlowTipAt, kSlowTipMs, nNow)) {
          g_process.bSlowTipShown = true;
          g_process.nSlowTipAt = nNow;
          m_host.pRemind->ShowText(0, kStyleSlow, "%d", status.nB);
        }
        if (Due(g_process.bSpeedReported, g_process.nSpeedReportAt, kSpeedReportMs, nNow)) {
          g_process.bSpeedReported = true;
          g_process.nSpeedReportAt = nNow;
          SendGlobalEvent(kDownloadEventClass, kDownloadEventId, EVT_SPEED, status.nB, 0, 0);
        }
      }
      RefreshTip();
      return;
    }
    case kResDlDone: {
      if (m_requested.count(status.nId) == 0) return;
      // A repeated answer for a package already present just frees the status, so that the next
      // request can go out.
      if (IsPresent(status.nId)) {
        ClearDownloadStatus();
        return;
      }
      // A second done record for a package still being mounted must not open it again, or it would
      // hold two handles.
      const bool bPending = std::any_of(m_pending.begin(), m_pending.end(),
                                        [&](const stPending& p) { return p.nPackage == status.nId; });
      if (!bPending) {
        const std::string strPath = platform::ClientFolder() + "/ResPackage/" + std::to_string(status.nId) + ".pkg";
        IVFilePackage* pHandle = m_host.pFiles != nullptr ? m_host.pFiles->OpenPackage(strPath.c_str()) : nullptr;
        if (pHandle == nullptr) {
          // Nothing to wait for: ask again once the request times out.
          m_status.nPackage = status.nId;
          m_status.nSubState = stDownloadStatus::WAITING;
          g_process.nWaitMs = 0;
          return;
        }
        m_pending.push_back({status.nId, pHandle});
      }
      // AdvanceStatus has no case for MOUNTING, so a slow mount does not time out; CheckMount
      // clears the state once the package is ready.
      m_status.nSubState = stDownloadStatus::MOUNTING;
      return;
    }
    case kResDlTipText:
      g_process.strTipText = status.szText;
      RefreshTip();
      return;
    case kResDlPause:
      // The current package is kept during the pause; when the 50 seconds are over, AdvanceStatus
      // clears the status and RequestNext may ask again.
      m_status.nSubState = stDownloadStatus::PAUSED;
      m_status.nValue = kPauseMs;
      m_status.nSpeed = 0;
      return;
    default: return;
  }
}

void CClientDownload::SendHeartbeat() {
  if (!m_link.IsRunning()) return;
  int nDelay = m_nHeartbeatOverride;
  if (nDelay <= 0) nDelay = Playcore() != nullptr ? m_host.pPlaycore->GetNetDelay() : 0;
  MakeHeartbeat(m_outRecord, platform::GetTickCount(), nDelay);
  m_link.Outgoing().Push(m_outRecord);
}

void CClientDownload::CheckMount() {
  if (m_pending.empty() || m_host.pFiles == nullptr) return;
  // A copy, not a reference: FinishPackage erases the entry from m_pending and still compares
  // against pending.pHandle while doing so.
  const stPending pending = m_pending.front();
  // Nothing but the front is looked at, so at most one package finishes per frame and a slow one
  // holds back those behind it.
  if (!m_host.pFiles->IsPackageReady(pending.pHandle)) return;
  if (m_status.nSubState != stDownloadStatus::PAUSED) ClearDownloadStatus();
  FinishPackage(pending);
}

void CClientDownload::RequestNext() {
  if (m_status.nPackage > 0 || m_missing.empty()) return;
  const int nPackage = m_missing.front();
  // Noted as requested only when the record was queued, for which Push gives 0. OnStatus ignores
  // progress and done records that name a package not in m_requested.
  if (MakePackageRequest(m_outRecord, nPackage, platform::ClientFolder().c_str()) &&
      m_link.Outgoing().Push(m_outRecord) == 0) {
    m_requested.insert(nPackage);
  }
  // The package becomes current even if the push failed, which keeps this from trying again every
  // frame.
  m_status = stDownloadStatus();
  m_status.nPackage = nPackage;
  g_process.nWaitMs = 0;
}

void CClientDownload::AdvanceStatus(unsigned nMs) {
  switch (m_status.nSubState) {
    case stDownloadStatus::WAITING:
      g_process.nWaitMs += nMs;
      // Silence: the request (or its answer) was lost; ask again.
      if (g_process.nWaitMs > kRequestTimeoutMs) ClearDownloadStatus();
      break;
    case stDownloadStatus::PAUSED:
      // The time is capped before the cast, so that a huge frame time cannot turn negative and
      // lengthen the pause.
      m_status.nValue -= static_cast<std::int32_t>(std::min<unsigned>(nMs, 0x7FFFFFFF));
      if (m_status.nValue <= 0) ClearDownloadStatus();
      break;
    case stDownloadStatus::PROGRESS:
    case stDownloadStatus::DONE: g_process.nWaitMs = 0; break;
    default: break;
  }
}

void CClientDownload::FinishPackage(const stPending& pending) {
  const int nPackage = pending.nPackage;
  m_missing.erase(std::remove(m_missing.begin(), m_missing.end(), nPackage), m_missing.end());
  // The set guards the list against a second entry, which would distort TotalPercent.
  if (m_presentSet.insert(nPackage).second) m_present.push_back(nPackage);

  auto itMaps = m_catalog.packageMaps.find(nPackage);
  if (Remind() != nullptr && itMaps != m_catalog.packageMaps.end() && !itMaps->second.empty()) {
    m_host.pRemind->ShowText(0, kStyleMapReady, "%s", ResourceName(itMaps->second.front()).c_str());
  }
  AddReadyMaps(nPackage, true);

  if (!m_missing.empty()) {
    RefreshTip();
  } else {
    // Cleared before EVT_COMPLETE goes out, so that modules reacting to the event already get true
    // from the ready checks.
    m_bLightClient = false;
    WriteCompleteMarker();
    StopLink();
    if (Remind() != nullptr) m_host.pRemind->ShowRemind(kRemindComplete, 0);
    HideTip();
    SendGlobalEvent(kDownloadEventClass, kDownloadEventId, EVT_COMPLETE, static_cast<EventParam>(m_readyMaps.size()),
                    0, 0);
  }
  SendReadyMaps();
  // Released once the package counts as present, and then dropped from m_pending so that
  // ReleasePending does not release the same handle again.
  if (m_host.pFiles != nullptr) m_host.pFiles->ReleasePackage(pending.pHandle);
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                 [&](const stPending& p) { return p.pHandle == pending.pHandle; }),
                  m_pending.end());
}

void CClientDownload::AddReadyMaps(int nPackage, bool bTellNavi) {
  auto itMaps = m_catalog.packageMaps.find(nPackage);
  if (itMaps == m_catalog.packageMaps.end()) return;
  // bTellNavi is false while loading and true for a package finished during play. The navigation
  // is looked up at each such call, and without it the maps are still listed.
  IAutoNavi* pNavi = bTellNavi ? FindModuleQuiet<IAutoNavi>(GetKernel(), keys::kAutoNavi) : nullptr;
  for (int nMap : itMaps->second) {
    if (m_readyMapSet.insert(nMap).second) m_readyMaps.push_back(nMap);
    if (pNavi != nullptr) pNavi->SetMapAvailable(nMap);
  }
}

// ---- progress

double CClientDownload::TotalPercent() const {
  // Counts packages, not bytes, and adds the finished part of the current one: 3 present, 1
  // missing and nValue 5000 in PROGRESS give (3 + 0.5) * 100 / 4 = 87.5. With no packages at all
  // the result is 0.
  const double dTotal = static_cast<double>(m_present.size() + m_missing.size());
  if (dTotal < 1) return 0;
  double dFraction = 0;
  if (m_status.nPackage > 0) {
    if (m_status.nSubState == stDownloadStatus::PROGRESS) dFraction = m_status.nValue / 10000.0;
    if (m_status.nSubState == stDownloadStatus::DONE) dFraction = 1.0;
  }
  return (static_cast<double>(m_present.size()) + dFraction) * 100.0 / dTotal;
}

double CClientDownload::PackagePercent(int nPackage) const {
  // Not the package's own progress but the total percentage reached once it is in, going by its
  // place in the queue. With 3 present and packages 7 and 9 missing, 7 gives (1 + 3) * 100 / 5 =
  // 80 and 9 gives 100. A package that is not missing or not numbered in the catalog gives 100.
  auto it = std::find(m_missing.begin(), m_missing.end(), nPackage);
  if (m_catalog.packageNumbers.count(nPackage) == 0 || it == m_missing.end()) return 100;
  const double dPresent = static_cast<double>(m_present.size());
  const double dTotal = dPresent + static_cast<double>(m_missing.size());
  if (dTotal < dPresent + 1) return 100;
  const double dPlace = static_cast<double>(it - m_missing.begin() + 1);
  return (dPlace + dPresent) * 100.0 / dTotal;
}

std::string CClientDownload::ResourceName(int nResId) const {
  IRecordTable* pNames = m_host.pResources != nullptr ? m_host.pResources->GetTable(kMapNameTable) : nullptr;
  const void* pRow = pNames != nullptr ? pNames->Find(nResId, 2) : nullptr;
  if (pRow == nullptr) return std::string();
  const int nRowSize = pNames->GetRowSize();
  // The name starts at offset 2: a row of 40 bytes leaves 38 for it, and a row of 2 bytes or fewer
  // counts as empty.
  const std::size_t nSize = nRowSize > 2 ? static_cast<std::size_t>(nRowSize) : 0;
  return CByteReader(pRow, nSize).TextString(2, nSize > 2 ? nSize - 2 : 0);
}

void CClientDownload::RefreshTip() {
  IUIControl* pTip = m_host.pUI != nullptr ? m_host.pUI->FindControl(kTipControl) : nullptr;
  if (pTip == nullptr) return;
  // A speed of 0 counts as slow here, unlike for the reminder in OnStatus; a negative one does
  // not.
  const bool bSlow = m_status.nSpeed >= 0 && m_status.nSpeed < m_nMinTipsNetSpeed;
  char szPercent[32];
  SafeSprintf(szPercent, sizeof szPercent, "%.2f", TotalPercent());
  stUIVar var;
  var.nProp = UIVAR_TEXT;
  var.strValue = std::string(bSlow ? "/C27" : "/C34") + "总资源下载进度：" + szPercent + "%/C00  " + g_process.strTipText;
  pTip->SetVar(var);
}

void CClientDownload::HideTip() {
  IUIControl* pTip = m_host.pUI != nullptr ? m_host.pUI->FindControl(kTipControl) : nullptr;
  if (pTip == nullptr) return;
  stUIVar var;
  // The text is left as it is; the shown property alone goes to 0.
  var.nProp = UIVAR_SHOWN;
  var.dValue = 0.0;
  pTip->SetVar(var);
}

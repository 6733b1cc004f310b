#include "login/account/VarloLogin.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "protocol/Keys.h"
#include "host/net/ConnModule.h"
#include "host/ui/GameUI.h"
#include "login/account/AccountLoginTexts.h"
#include "login/text/CharStr.h"
#include "login/manager/LoginMgr.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Library.h"

namespace {
constexpr int kBoxRestart = 25;
constexpr std::uint32_t kCloseWaitMs = 3000;

// Launcher value ids.
enum : int {
  ID_ACCOUNT = 2,
  ID_BYTES1_COUNT = 3,
  ID_BYTES1 = 4,
  ID_VALUE16 = 5,
  ID_BYTES2_COUNT = 26,
  ID_BYTES2 = 27,
  ID_ZONE_COUNT = 17,
  ID_SELECTED = 18,
  ID_GROUP = 19,
  // Of a zone.
  ID_ZONE_ADDR_TEXT = 1,
  ID_ZONE_ADDR = 2,
  ID_ZONE_PORT = 3,
  ID_ZONE_NAME = 4,
  ID_ZONE_WORLD = 5,
  ID_ZONE_BLOB_LEN = 7,
  ID_ZONE_BLOB = 8,
};
// Errors of the getter steps.
enum : int {
  ERR_ACCOUNT = 2, ERR_BYTES1_COUNT, ERR_BYTES1, ERR_VALUE16, ERR_BYTES2_COUNT, ERR_BYTES2, ERR_ZONE_COUNT,
  ERR_SELECTED = 15, ERR_GROUP = 16,
};
// Wide text sizes the getters are asked for, in char16_t units; the buffer
// holds the largest.
constexpr std::int32_t kTextSize = 260;
constexpr std::int32_t kLongTextSize = 520;

// A launcher library, loaded once for the process and let go with the
// deliverable.
struct CLauncherLibrary {
  platform::Library* pLibrary = nullptr;
  bool bTried = false;
  ~CLauncherLibrary() {
    if (pLibrary != nullptr) platform::FreeClientLibrary(pLibrary);
  }
};

IDornProxy* InvokeLibrary(CLauncherLibrary& library, const char* szName) {
  if (!library.bTried) {
    library.bTried = true;
    library.pLibrary = platform::LoadClientLibrary(szName);
  }
  auto pInvoke = reinterpret_cast<launcher::InvokeFunc>(platform::GetLibrarySymbol(library.pLibrary, launcher::kEntryName));
  if (pInvoke == nullptr) return nullptr;
  IDornProxy* pProxy = nullptr;
  pInvoke(launcher::kInterfaceNumber, &pProxy);
  return pProxy;
}

// The proxy library is used only when all three of its files are there.
bool HasProxyFiles() {
  return platform::FileExists(UnscrambleText(account_texts::kLauncherDataFile)) &&
         platform::FileExists(UnscrambleText(account_texts::kLauncherVersionFile)) &&
         platform::FileExists(UnscrambleText(account_texts::kLauncherProxyLib));
}

// A wide text of at most nSize units turned into the code page and cut to
// the field (never inside a double-byte character).
void PutWide(CByteWriter& out, std::size_t nOffset, std::size_t nField, const char16_t* pText, std::int32_t nSize) {
  const std::string strText = platform::WideToAnsi(pText, static_cast<std::size_t>(nSize));
  std::string strCut(nField, '\0');
  TruncateText(&strCut[0], static_cast<int>(nField) - 1, reinterpret_cast<const unsigned char*>(strText.c_str()), false);
  out.Text(nOffset, strCut.c_str(), nField);
}

// A byte value of exactly nSize bytes read into the record.
bool GetBytesInto(IDornProxy* pProxy, int nId, CByteWriter& out, std::size_t nOffset, std::int32_t nSize) {
  unsigned char buffer[launcher::kByteStringSize] = {};
  std::int32_t nGot = nSize;
  if (!pProxy->GetBytes(nId, buffer, &nGot)) return false;
  out.Bytes(nOffset, buffer, static_cast<std::size_t>(nSize));
  return true;
}
}  // namespace

namespace launcher_record {
namespace {
CByteReader Reader(const stLauncherRecord& record) { return CByteReader(record.bytes, launcher::kRecordSize); }
bool ValidZone(int nIndex) { return nIndex >= 0 && nIndex < launcher::kMaxZones; }
}  // namespace

int ZoneCount(const stLauncherRecord& record) {
  return CByteReader::ClampCount(Reader(record).I32(launcher::kZoneCount), launcher::kMaxZones);
}
int Selected(const stLauncherRecord& record) { return Reader(record).I32(launcher::kSelectedZone); }
int Ready(const stLauncherRecord& record) { return Reader(record).I32(launcher::kReadyFlag); }
std::uint32_t Account(const stLauncherRecord& record) { return Reader(record).U32(launcher::kAccount); }
std::string GroupText(const stLauncherRecord& record) {
  return Reader(record).TextString(launcher::kGroupText, launcher::kGroupTextSize);
}
std::string ZoneAddr(const stLauncherRecord& record, int nIndex) {
  if (!ValidZone(nIndex)) return std::string();
  return Reader(record).TextString(launcher::ZoneOffset(nIndex) + launcher::kZoneAddr, launcher::kZoneTextSize);
}
std::string ZoneName(const stLauncherRecord& record, int nIndex) {
  if (!ValidZone(nIndex)) return std::string();
  return Reader(record).TextString(launcher::ZoneOffset(nIndex) + launcher::kZoneName, launcher::kZoneTextSize);
}
int ZonePort(const stLauncherRecord& record, int nIndex) {
  return ValidZone(nIndex) ? Reader(record).I32(launcher::ZoneOffset(nIndex) + launcher::kZonePort) : 0;
}
int ZoneWorld(const stLauncherRecord& record, int nIndex) {
  return ValidZone(nIndex) ? Reader(record).I32(launcher::ZoneOffset(nIndex) + launcher::kZoneWorld) : 0;
}
std::string ZoneBlob(const stLauncherRecord& record, int nIndex) {
  if (!ValidZone(nIndex)) return std::string();
  const CByteReader reader = Reader(record);
  const std::size_t nZone = launcher::ZoneOffset(nIndex);
  const int nLen = CByteReader::ClampCount(reader.I32(nZone + launcher::kZoneBlobLen), static_cast<int>(launcher::kZoneBlobMax));
  return reader.TextString(nZone + launcher::kZoneBlob, static_cast<std::size_t>(nLen));
}
void SetZoneCount(stLauncherRecord& record, int nCount) {
  CByteWriter(record.bytes, launcher::kRecordSize).I32(launcher::kZoneCount, nCount);
}
}  // namespace launcher_record

MV_BEGIN_EVENT_MAP(CVarloLogin)
  MV_EVENT(2, 1, &CVarloLogin::OnInit)
  MV_EVENT(2, 4, &CVarloLogin::OnRelease)
  MV_EVENT(5700, 5704, &CVarloLogin::OnClientNotice)
MV_END_EVENT_MAP()

namespace {
CLauncherLibrary g_proxyLibrary;
CLauncherLibrary g_sdkLibrary;
}  // namespace

CVarloLogin::CVarloLogin()
    : m_pLauncher(std::make_unique<stLauncherRecord>()), m_pReading(std::make_unique<stLauncherRecord>()) {
  std::memset(m_pLauncher->bytes, 0, sizeof m_pLauncher->bytes);
  std::memset(m_pReading->bytes, 0, sizeof m_pReading->bytes);
}

// Destroyed without its stop event: the worker is waited for and the
// interface let go all the same.
CVarloLogin::~CVarloLogin() {
  JoinWorker();
  std::lock_guard<std::mutex> lock(m_proxyMutex);
  ReleaseInterfaceLocked();
}

int CVarloLogin::OnInit(stEvent*) { return 0; }

int CVarloLogin::OnRelease(stEvent*) {
  JoinWorker();
  std::lock_guard<std::mutex> lock(m_proxyMutex);
  ReleaseInterfaceLocked();
  return 0;
}

int CVarloLogin::OnClientNotice(stEvent*) {
  std::lock_guard<std::mutex> lock(m_proxyMutex);
  if (m_pProxy != nullptr) m_pProxy->Notify();
  return 1;
}

int CVarloLogin::ZoneCount() const { return launcher_record::ZoneCount(*m_pLauncher); }
bool CVarloLogin::IsReady() const { return launcher_record::Ready(*m_pLauncher) != 0; }

bool CVarloLogin::CloseProxy() {
  {
    std::lock_guard<std::mutex> lock(m_proxyMutex);
    if (m_pProxy != nullptr) {
      m_pProxy->Notify();
      platform::SleepMs(kCloseWaitMs);
      m_pProxy->Close();
    }
  }
  return IsReady();
}

void CVarloLogin::OnQuit() {
  if (CLoginMgr* pLogin = CLoginMgr::GetSingleton()) pLogin->Quit();
}

void CVarloLogin::ReleaseInterfaceLocked() {
  if (m_pProxy == nullptr) return;
  m_pProxy->SetEventSink(nullptr);
  m_pProxy->Stop();
  m_pProxy->Release();
  m_pProxy = nullptr;
}

bool CVarloLogin::StartWorker() {
  std::lock_guard<std::mutex> lock(m_startMutex);
  if (m_bRunning.load(std::memory_order_acquire)) return false;
  if (m_thread.joinable()) m_thread.join();
  // A start drops an outcome nobody took; the read begins from the record
  // as it stands (its ready flag belongs to the host).
  m_bOutcome.store(false, std::memory_order_relaxed);
  std::memcpy(m_pReading->bytes, m_pLauncher->bytes, sizeof m_pReading->bytes);
  m_bRunning.store(true, std::memory_order_release);
  m_thread = std::thread(&CVarloLogin::WorkerMain, this);
  return true;
}

void CVarloLogin::JoinWorker() {
  std::lock_guard<std::mutex> lock(m_startMutex);
  if (m_thread.joinable()) m_thread.join();
}

void CVarloLogin::WorkerMain() {
  bool bOk = false;
  int nError = LAUNCHER_ERR_NONE;
  {
    std::lock_guard<std::mutex> lock(m_proxyMutex);
    LoadLauncherInterface();
    if (m_pProxy != nullptr) {
      nError = ReadLauncherRecord(m_pReading->bytes, m_pProxy);
      if (nError == 0) {
        m_pProxy->SetEventSink(this);
        bOk = true;
      }
    }
  }
  m_bResult = bOk;
  m_nError = nError;
  m_bOutcome.store(true, std::memory_order_release);
  m_bRunning.store(false, std::memory_order_release);
}

void CVarloLogin::LoadLauncherInterface() {
  ReleaseInterfaceLocked();
  if (HasProxyFiles()) {
    m_pProxy = InvokeLibrary(g_proxyLibrary, UnscrambleText(account_texts::kLauncherProxyLib));
    if (m_pProxy != nullptr) m_pProxy->Start();
  } else {
    m_pProxy = InvokeLibrary(g_sdkLibrary, UnscrambleText(account_texts::kLauncherSdkLib));
  }
  if (m_pProxy != nullptr) m_pProxy->SetEventSink(this);
}

int CVarloLogin::ReadLauncherRecord(unsigned char* pRecord, IDornProxy* pProxy) {
  if (!HasProxyFiles()) return pProxy->FillRecord(pRecord) != 0 ? 0 : LAUNCHER_ERR_FILL;
  CByteWriter out(pRecord, launcher::kRecordSize);
  char16_t text[kLongTextSize + 1] = {};
  int nError = 0;
  std::int32_t n = 0;
  do {
    if (!pProxy->GetInt(ID_ACCOUNT, &n)) { nError = ERR_ACCOUNT; break; }
    out.I32(launcher::kAccount, n);
    if (!GetBytesInto(pProxy, ID_BYTES1_COUNT, out, launcher::kBytes1, 1)) { nError = ERR_BYTES1_COUNT; break; }
    if (!GetBytesInto(pProxy, ID_BYTES1, out, launcher::kBytes1 + 1, launcher::kByteStringSize)) { nError = ERR_BYTES1; break; }
    if (!GetBytesInto(pProxy, ID_VALUE16, out, launcher::kValue16, launcher::kValue16Size)) { nError = ERR_VALUE16; break; }
    if (!GetBytesInto(pProxy, ID_BYTES2_COUNT, out, launcher::kBytes2, 1)) { nError = ERR_BYTES2_COUNT; break; }
    if (!GetBytesInto(pProxy, ID_BYTES2, out, launcher::kBytes2 + 1, launcher::kByteStringSize)) { nError = ERR_BYTES2; break; }
    if (!pProxy->GetInt(ID_ZONE_COUNT, &n)) { nError = ERR_ZONE_COUNT; break; }
    // The record has room for kMaxZones zones; a negative count is none.
    const int nZones = CByteReader::ClampCount(n, launcher::kMaxZones);
    out.I32(launcher::kZoneCount, nZones);
    for (int nZone = 1; nZone <= nZones; ++nZone) {
      const std::size_t nAt = launcher::ZoneOffset(nZone - 1);
      std::int32_t nSize = kTextSize;
      if (!pProxy->GetZoneText(ID_ZONE_NAME, text, &nSize, nZone)) break;
      PutWide(out, nAt + launcher::kZoneName, launcher::kZoneTextSize, text, kTextSize);
      std::fill(std::begin(text), std::end(text), u'\0');
      nSize = kTextSize;
      if (!pProxy->GetZoneText(ID_ZONE_ADDR_TEXT, text, &nSize, nZone)) break;
      const std::string strAddrText = platform::WideToAnsi(text, kTextSize);
      char szChosen[launcher::kZoneTextSize] = {};
      std::int32_t nPort = 0;
      int nParsedPort = 0;
      if (ParseZoneAddr(strAddrText.c_str(), szChosen, sizeof szChosen, &nParsedPort)) {
        out.Text(nAt + launcher::kZoneAddr, szChosen, launcher::kZoneTextSize);
        nPort = nParsedPort;
      } else {
        std::fill(std::begin(text), std::end(text), u'\0');
        nSize = kLongTextSize;
        if (!pProxy->GetZoneText(ID_ZONE_ADDR, text, &nSize, nZone)) break;
        PutWide(out, nAt + launcher::kZoneAddr, launcher::kZoneTextSize, text, kLongTextSize);
        if (!pProxy->GetZoneInt(ID_ZONE_PORT, &nPort, nZone)) break;
      }
      out.I32(nAt + launcher::kZonePort, nPort);
      std::int32_t nBlobLen = 0;
      if (!pProxy->GetZoneInt(ID_ZONE_BLOB_LEN, &nBlobLen, nZone)) break;
      // A blob longer than its field is refused: no blob, length 0.
      const bool bBlobFits = nBlobLen >= 0 && nBlobLen <= static_cast<std::int32_t>(launcher::kZoneBlobMax);
      out.I32(nAt + launcher::kZoneBlobLen, bBlobFits ? nBlobLen : 0);
      std::int32_t nBlobSize = 0;
      if (!pProxy->GetZoneBytes(ID_ZONE_BLOB, nullptr, &nBlobSize, nZone)) break;
      if (bBlobFits && nBlobSize > 0 && nBlobSize == nBlobLen) {
        unsigned char blob[launcher::kZoneBlobMax] = {};
        std::int32_t nGot = nBlobSize;
        if (!pProxy->GetZoneBytes(ID_ZONE_BLOB, blob, &nGot, nZone)) break;
        out.Bytes(nAt + launcher::kZoneBlob, blob, static_cast<std::size_t>(nBlobSize));
      }
      std::int32_t nWorld = 0;
      if (!pProxy->GetZoneInt(ID_ZONE_WORLD, &nWorld, nZone)) break;
      out.I32(nAt + launcher::kZoneWorld, nWorld);
    }
    if (!pProxy->GetInt(ID_SELECTED, &n)) { nError = ERR_SELECTED; break; }
    out.I32(launcher::kSelectedZone, n);
    std::fill(std::begin(text), std::end(text), u'\0');
    std::int32_t nSize = kTextSize;
    if (!pProxy->GetText(ID_GROUP, text, &nSize)) { nError = ERR_GROUP; break; }
    PutWide(out, launcher::kGroupText, launcher::kGroupTextSize, text, kTextSize);
  } while (false);
  pProxy->EndRead();
  return nError;
}

bool CVarloLogin::TakeOutcome(bool* pOk, int* pError) {
  if (!m_bOutcome.load(std::memory_order_acquire)) return false;
  m_bOutcome.store(false, std::memory_order_relaxed);
  JoinWorker();
  // The ready flag stays the host's.
  const std::int32_t nReady = launcher_record::Ready(*m_pLauncher);
  std::memcpy(m_pLauncher->bytes, m_pReading->bytes, sizeof m_pLauncher->bytes);
  CByteWriter(m_pLauncher->bytes, launcher::kRecordSize).I32(launcher::kReadyFlag, nReady);
  if (m_bResult && !HandOverLauncherRecord()) {
    {
      std::lock_guard<std::mutex> lock(m_proxyMutex);
      ReleaseInterfaceLocked();
    }
    CLoginMgr* pLogin = CLoginMgr::GetSingleton();
    if (IGameUI* pUI = pLogin ? pLogin->UI() : nullptr) {
      pUI->MessageBox(MV_TEXT("启动器登录信息无效，是否重新启动游戏？"), MV_TEXT("提示"), kBoxRestart, 0, 0, 0, 0, 0,
                      "Check Message");
    }
  }
  if (pOk != nullptr) *pOk = m_bResult;
  if (pError != nullptr) *pError = m_nError;
  return true;
}

bool CVarloLogin::HandOverLauncherRecord() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  auto* pConn = FindModuleQuiet<IConnModule>(pMgr, MV_KEY(kConnModule));
  if (pConn == nullptr || pConn->IsLauncherReady() == 0) return false;
  const stLauncherRecord& record = *m_pLauncher;
  const int nSelected = launcher_record::Selected(record);
  if (nSelected >= 1 && nSelected <= launcher_record::ZoneCount(record)) {
    const std::string strBlob = launcher_record::ZoneBlob(record, nSelected - 1);
    char szChosen[260] = {};
    int nPort = 0;
    std::string strAddr = ParseZoneAddr(strBlob.c_str(), szChosen, sizeof szChosen, &nPort)
                              ? std::string(szChosen)
                              : launcher_record::ZoneAddr(record, nSelected - 1);
    CLoginMgr* pLogin = CLoginMgr::GetSingleton();
    if (pLogin != nullptr && !strAddr.empty()) pLogin->SetLoginServerAddr(strAddr.c_str());
  }
  return pConn->SubmitLauncherRecord(m_pLauncher->bytes) != 0;
}

MV_MODULE_FACTORY(CVarloLogin, CreateVarloLogin)

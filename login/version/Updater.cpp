/*
 * Passes the stored version reply to the external updater and ends the client, or restarts the
 * client through its launcher. A confirmed update box reaches OnUpdaterAnswer, which runs the
 * hand-over: fill the shared block, set its state, start the updater, poll until the block is
 * taken, then exit. The version query has to come first, since the hand-over packs whatever
 * VersionAck holds. If the updater does not start or stays silent, a message box is requested and
 * the client goes on running.
 */
#include "login/version/Updater.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/ui/Device.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "host/ui/UICallbacks.h"
#include "login/manager/LoginMgr.h"
#include "login/proxy/Proxy.h"
#include "login/version/VersionCheck.h"
#include "login/version/VersionTexts.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SharedMemory.h"

namespace {

constexpr int kUpdateBoxType = 2;
constexpr int kUpdateBoxParam = 16;
constexpr const char* kBoxCaption = "Message";
constexpr const char* kBoxName = "Check Message";
constexpr std::size_t kMaxLauncherVersion = 259;

std::atomic<std::uint32_t> g_nPollMs{600};
std::atomic<int> g_nPolls{100};

void ShowBox(IGameUI* pUI, const char* szText) {
  if (pUI != nullptr) pUI->MessageBox(szText, kBoxCaption, 0, 0, 0, 0, 0, 0, kBoxName);
}

// The account login's web window when it names a live window, else 0.
std::intptr_t LiveWebWindow(CLoginMgr& login) {
  IModuleMgr* pMgr = login.Kernel() ? login.Kernel()->GetModuleMgr() : nullptr;
  IDevice* pDevice = FindModuleQuiet<IDevice>(pMgr, keys::kDevice);
  return pDevice != nullptr && pDevice->HasLiveBrowserWindow() ? pDevice->GetWebWindow() : 0;
}

void HandOverToUpdater() {
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  IGameUI* pUI = pLogin ? pLogin->UI() : nullptr;
  CSigShare& share = UpdaterShare();
  if (!share.Open(kUpdaterVersionLargeBlock, kUpdaterShareName)) return;
  unsigned char block[kVersionAckSize];
  PackVersionAck(VersionAck(), block);
  share.PutReply(block);
  // The state goes in after the reply, so a process that sees 1 finds the data in place. The share
  // outlives a failed attempt, so this also overwrites a state left from before.
  share.SetState(UPDATER_STATE_WRITTEN);

  char szWindow[16] = {};
  // Without a live window the null in the place of "/webclient" ends the argument list early, and
  // the empty szWindow behind it is not reached.
  const std::intptr_t hWindow = pLogin ? LiveWebWindow(*pLogin) : 0;
  if (hWindow != 0) SafeSprintf(szWindow, sizeof szWindow, "%d", static_cast<int>(hWindow));
  // The words of "liveupdate\liveupdate.exe /u zoneupdate [/webclient N]".
  const char* argv[] = {kUpdaterProgram, "/u", "zoneupdate", hWindow ? "/webclient" : nullptr, szWindow, nullptr};
  // Stays -1 without a client folder, which is then handled like a failed start.
  int nPid = -1;
  if (!platform::ClientFolder().empty()) {
    nPid = platform::SpawnProcessIn(platform::ClientPath(kUpdaterProgram).c_str(), argv,
                                    platform::ClientPath(UnscrambleText(version_texts::kUpdaterFolder)).c_str());
  }
  if (nPid <= 0) {
    ShowBox(pUI, UnscrambleText(version_texts::kBoxUpdaterNotStarted));
    return;
  }
  // The updater is another process: its answer takes real time.
  const int nPolls = g_nPolls.load();
  // Each round sleeps before it looks, so even a quick answer costs one interval; the defaults
  // give up after 100 x 600 ms = 60 s. The count is read once but the interval in each round, so a
  // new interval reaches a wait in progress.
  for (int i = 0; i < nPolls; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(g_nPollMs.load()));
    if (share.GetState() != UPDATER_STATE_TAKEN) continue;
    share.SetState(UPDATER_STATE_ENDING);
    platform::ExitProcess(0);
    return;
  }
  platform::WaitProcess(nPid, 0);
  ShowBox(pUI, UnscrambleText(version_texts::kBoxUpdaterSilent));
}

// The "ver" value of "update.cfg" for the launcher's command line: "0"
// when there is none, and when it is anything but digits and dots.
std::string LauncherVersion() {
  std::string strValue;
  bool bFound = false;
  ReadSettingsLines(kUpdateSettingsFile, [&](char* szLine) {
    std::string_view key, value;
    // The first "ver" line decides, even with an empty value; later ones are ignored.
    if (bFound || !SplitSettingsLine(szLine, key, value) || key != "ver") return;
    bFound = true;
    strValue = value;
  });
  if (strValue.empty() || strValue.size() > kMaxLauncherVersion || strValue.find_first_not_of("0123456789.") != std::string::npos)
    return "0";
  return strValue;
}

}  // namespace

CShareMem::~CShareMem() { platform::CloseSharedMemory(m_pMapping); }

bool CShareMem::Map(const char* szName, std::size_t nSize) {
  // Once mapped, the first block is kept, whatever name or size a later call asks for.
  if (m_pView != nullptr) return true;
  m_pMapping = platform::OpenSharedMemory(szName, nSize);
  if (m_pMapping == nullptr) return false;
  m_pView = platform::SharedMemoryView(m_pMapping);
  m_nSize = nSize;
  return true;
}

bool CSigShare::Open(int nUpdaterVersion, const char* szName) {
  if (View() != nullptr) return true;
  // 150 selects the large block and 149 the old one; the hand-over passes 150 itself.
  const bool bLarge = nUpdaterVersion >= kUpdaterVersionLargeBlock;
  if (!Map(szName, bLarge ? kUpdaterBlockSize : kUpdaterOldBlockSize)) return false;
  m_nLayout = bLarge ? 1 : 0;
  return true;
}

// The state is read by the updater while we write it: one aligned word,
// stored and loaded whole.
bool CSigShare::SetState(std::int32_t nState) {
  if (View() == nullptr) return false;
  __atomic_store_n(reinterpret_cast<std::int32_t*>(View()), nState, __ATOMIC_SEQ_CST);
  return true;
}

std::int32_t CSigShare::GetState() const {
  return View() ? __atomic_load_n(reinterpret_cast<const std::int32_t*>(View()), __ATOMIC_SEQ_CST) : 0;
}

bool CSigShare::PutReply(const void* pBlock) {
  const std::size_t nOffset = m_nLayout == 1 ? kUpdaterReplyOffset : kUpdaterOldReplyOffset;
  // The reply ends exactly where either block ends: 1038 + 1240 = 2278 and 954 + 1240 = 2194.
  if (View() == nullptr || pBlock == nullptr || nOffset + kVersionAckSize > Size()) return false;
  std::memcpy(View() + nOffset, pBlock, kVersionAckSize);
  return true;
}

CSigShare& UpdaterShare() {
  // Static because the block must outlast the hand-over function: the destructor unmaps it and can
  // remove the name that the updater opens.
  static CSigShare s_share;
  return s_share;
}

int OnUpdaterAnswer(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  const CByteReader answer(pRecord, offsetof(stBoxAnswerRecord, nBoxId) + sizeof(std::int32_t));
  // The record is read by offset: the box type at 0, the answer at 4 (zero when not confirmed) and
  // the parameter at 8.
  if (answer.I32(0) != kUpdateBoxType || answer.I32(8) != kUpdateBoxParam || answer.I32(4) == 0) return 0;
  // When the updater takes the block, the process is ended inside this call.
  HandOverToUpdater();
  return 1;
}

void RestartThroughLauncher() {
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  if (pLogin == nullptr) return;
  if (pLogin->GetDebugMode(false) == 1) {
    pLogin->Quit();
    return;
  }
  const std::string strVersion = LauncherVersion();
  const std::string strFolder = platform::ClientFolder();
  if (strFolder.empty()) return;
  // With a live web window the browser restarts the client.
  if (LiveWebWindow(*pLogin) == 0) {
    const char* argv[] = {"client.exe", "-v", strVersion.c_str(), nullptr};
    platform::SpawnProcessIn((strFolder + "/" + platform::MapPath("dorn/client.exe")).c_str(), argv,
                             (strFolder + "/" + platform::MapPath("dorn")).c_str());
  }
  pLogin->Quit();
}

void SetUpdaterWait(std::uint32_t nIntervalMs, int nPolls) {
  g_nPollMs = nIntervalMs;
  g_nPolls = nPolls;
}

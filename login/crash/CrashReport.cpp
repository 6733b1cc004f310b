#include "login/crash/CrashReport.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/ByteWriter.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/core/Kernel.h"
#include "login/crash/CrashText.h"
#include "login/crash/CrashZip.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace {

namespace cb = crash_block;

// The faults the client treats as crashes (an abort is not one of them).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int kSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
constexpr std::size_t kAltStackSize = 65536;
// Packing the log and starting the reporter must end within this time: a
// crash inside the allocator, say, could block the worker for ever. The
// reporter itself is waited for without a limit.
constexpr int kPackLimitMs = 30000;
constexpr const char* kNoLogText = "CLoginMgr Singleton not exist, No Log...";

// Worker requests and answers, one byte each.
constexpr char kRequestCrash = 'c';
constexpr char kRequestQuit = 'q';
constexpr char kReporterStarted = 'S';
constexpr char kHandled = 'D';

struct stCrashState {
  unsigned char* pBlock = nullptr;
  std::size_t nBlockSize = 0;
  pid_t nPid = 0;
  pid_t nInstallTid = 0;
  // The same thread as a handle: comparing it asks the system nothing.
  pthread_t installThread{};
  struct sigaction previous[kSignalCount];
  void* pAltStack = nullptr;
  int requestPipe[2] = {-1, -1};
  int donePipe[2] = {-1, -1};
  std::thread worker;
};

stCrashState g_state;
std::atomic<bool> g_bInstalled{false};
std::atomic<int> g_nCrashTid{0};
std::atomic<int> g_nWorkerTid{0};
std::atomic<IKernel*> g_pLogKernel{nullptr};
std::mutex g_installMutex;

pid_t CurrentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }
bool OnInstallingThread() { return pthread_equal(pthread_self(), g_state.installThread) != 0; }

std::string ExePath() {
  char sz[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", sz, sizeof sz - 1);
  return n > 0 ? std::string(sz, static_cast<std::size_t>(n)) : std::string();
}

std::string FolderOf(const std::string& strPath) {
  const std::size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

std::string RealPath(const char* szPath) {
  char sz[PATH_MAX];
  return (szPath && realpath(szPath, sz)) ? std::string(sz) : std::string();
}

// Owner-only, through a temporary file renamed in place.
bool WritePrivateFile(const std::string& strPath, const std::string& data) {
  const std::string strTemp = strPath + "." + std::to_string(getpid()) + ".tmp";
  unlink(strTemp.c_str());
  const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t nDone = 0;
  while (nDone < data.size()) {
    const ssize_t n = write(fd, data.data() + nDone, data.size() - nDone);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    nDone += static_cast<std::size_t>(n);
  }
  const bool bOk = close(fd) == 0 && nDone == data.size() && rename(strTemp.c_str(), strPath.c_str()) == 0;
  if (!bOk) unlink(strTemp.c_str());
  return bOk;
}

std::string ReadPassword(const char* szKey, const char* szDefault) {
  std::string strValue = platform::GetProfileString(kCrashSettingsSection, szKey, "", kCrashSettingsFile);
  return strValue.empty() ? std::string(szDefault) : strValue;
}

// --- in the signal handler: async-signal-safe only ---------------------------

void OnCrashSignal(int nSignal, siginfo_t* pInfo, void* pContext);

void HandlerAction(struct sigaction& action) {
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = &OnCrashSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int nSignal : kCrashSignals) sigaddset(&action.sa_mask, nSignal);
}

void RecordFault(int nSignal, const siginfo_t* pInfo, const void* pContext, pid_t nTid) {
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kCrashThreadId, static_cast<std::uint32_t>(nTid));
  block.I32(cb::kFaultSignal, nSignal);
  block.I32(cb::kFaultCode, pInfo ? pInfo->si_code : 0);
  block.I64(cb::kFaultAddress, pInfo ? static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(pInfo->si_addr)) : 0);
  const ucontext_t* pUc = static_cast<const ucontext_t*>(pContext);
  if (pUc == nullptr) return;
#if defined(__x86_64__)
  block.I64(cb::kFaultIp, pUc->uc_mcontext.gregs[REG_RIP]);
  block.I64(cb::kFaultSp, pUc->uc_mcontext.gregs[REG_RSP]);
  block.I64(cb::kFaultFp, pUc->uc_mcontext.gregs[REG_RBP]);
#elif defined(__aarch64__)
  block.I64(cb::kFaultIp, static_cast<std::int64_t>(pUc->uc_mcontext.pc));
  block.I64(cb::kFaultSp, static_cast<std::int64_t>(pUc->uc_mcontext.sp));
  block.I64(cb::kFaultFp, static_cast<std::int64_t>(pUc->uc_mcontext.regs[29]));
#endif
}

// Waits until the worker has packed the log and started the reporter
// (within kPackLimitMs), then until the reporter is done.
void WaitForWorker() {
  pollfd wait = {g_state.donePipe[0], POLLIN, 0};
  int nReady;
  do nReady = poll(&wait, 1, kPackLimitMs);
  while (nReady < 0 && errno == EINTR);
  if (nReady <= 0) return;
  char c = 0;
  ssize_t n;
  do n = read(g_state.donePipe[0], &c, 1);
  while (n < 0 && errno == EINTR);
  if (n != 1 || c != kReporterStarted) return;
  do n = read(g_state.donePipe[0], &c, 1);
  while (n < 0 && errno == EINTR);
}

void OnCrashSignal(int nSignal, siginfo_t* pInfo, void* pContext) {
  if (getpid() != g_state.nPid || g_state.pBlock == nullptr) {
    // A child forked from the client: it has no worker. Default handling.
    signal(nSignal, SIG_DFL);
    return;
  }
  const pid_t nTid = CurrentTid();
  int nFirst = 0;
  if (!g_nCrashTid.compare_exchange_strong(nFirst, nTid)) {
    if (nFirst == nTid) _exit(kCrashExitCode);  // a crash while reporting this one
    // Another thread is being reported; the process ends with it.
    for (;;) pause();
  }
  if (nTid != g_nWorkerTid.load()) {
    RecordFault(nSignal, pInfo, pContext, nTid);
    const char c = kRequestCrash;
    if (write(g_state.requestPipe[1], &c, 1) == 1) WaitForWorker();
  }
  _exit(kCrashExitCode);
}

// --- on the worker thread, after a crash -----------------------------------

void Notify(char c) {
  ssize_t n;
  do n = write(g_state.donePipe[1], &c, 1);
  while (n < 0 && errno == EINTR);
}

// Tells a launcher waiting on the semaphore named after the client program.
void ReleaseLauncherSemaphore() {
  sem_t* pSemaphore = sem_open("/kvdova.exe", 0);
  if (pSemaphore == SEM_FAILED) return;
  sem_post(pSemaphore);
  sem_close(pSemaphore);
}

struct stMapping {
  std::uintptr_t nStart;
  std::uintptr_t nEnd;
  bool bCode;
};

std::vector<stMapping> ReadMappings() {
  std::vector<stMapping> mappings;
  std::string strMaps;
  if (!platform::ReadWholeFile("/proc/self/maps", strMaps)) return mappings;
  for (std::size_t nLine = 0; nLine < strMaps.size();) {
    std::size_t nEnd = strMaps.find('\n', nLine);
    if (nEnd == std::string::npos) nEnd = strMaps.size();
    const std::string strLine = strMaps.substr(nLine, nEnd - nLine);
    unsigned long long nStart = 0, nStop = 0;
    char szPerms[8] = {};
    if (std::sscanf(strLine.c_str(), "%llx-%llx %7s", &nStart, &nStop, szPerms) == 3)
      mappings.push_back({static_cast<std::uintptr_t>(nStart), static_cast<std::uintptr_t>(nStop), szPerms[2] == 'x'});
    nLine = nEnd + 1;
  }
  return mappings;
}

const stMapping* FindMapping(const std::vector<stMapping>& mappings, std::uintptr_t n) {
  for (const stMapping& m : mappings)
    if (n >= m.nStart && n < m.nEnd) return &m;
  return nullptr;
}

// Reads our own memory through the kernel: a bad address fails instead of
// faulting, and no sanitizer checks the crashed thread's stack frames.
bool ReadOwnMemory(std::uintptr_t nAddress, void* pOut, std::size_t nSize) {
  iovec local = {pOut, nSize};
  iovec remote = {reinterpret_cast<void*>(nAddress), nSize};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(nSize);
}

// The crashed thread's frames: the fault's instruction, then the frame
// pointer chain; where that gives little (code built without frame
// pointers), the code addresses found on the stack.
std::vector<std::uint64_t> CollectFrames(std::uint64_t nIp, std::uint64_t nSp, std::uint64_t nFp) {
  std::vector<std::uint64_t> frames{nIp};
  const std::vector<stMapping> mappings = ReadMappings();
  // After a stack overflow the stack pointer may lie just below the stack.
  const stMapping* pStack = FindMapping(mappings, static_cast<std::uintptr_t>(nSp));
  for (const stMapping& m : mappings)
    if (pStack == nullptr && m.nStart > nSp && m.nStart - nSp <= kAltStackSize) pStack = &m;
  if (pStack == nullptr) return frames;
  nSp = std::max<std::uint64_t>(nSp, pStack->nStart);
  auto isCode = [&](std::uint64_t n) {
    const stMapping* p = FindMapping(mappings, static_cast<std::uintptr_t>(n));
    return p != nullptr && p->bCode;
  };
  for (std::uint64_t fp = nFp; frames.size() < cb::kMaxFrames && fp >= nSp && fp % 8 == 0 && fp + 16 <= pStack->nEnd;) {
    std::uint64_t link[2];
    if (!ReadOwnMemory(static_cast<std::uintptr_t>(fp), link, sizeof link) || !isCode(link[1])) break;
    frames.push_back(link[1]);
    if (link[0] <= fp) break;
    fp = link[0];
  }
  if (frames.size() >= 4) return frames;
  frames.resize(1);
  std::uint64_t words[512];
  for (std::uint64_t at = nSp & ~std::uint64_t(7); at < pStack->nEnd && frames.size() < cb::kMaxFrames;) {
    const std::size_t nWords = static_cast<std::size_t>(std::min<std::uint64_t>(512, (pStack->nEnd - at) / 8));
    if (nWords == 0 || !ReadOwnMemory(static_cast<std::uintptr_t>(at), words, nWords * 8)) break;
    for (std::size_t i = 0; i < nWords && frames.size() < cb::kMaxFrames; ++i)
      if (words[i] != frames.back() && isCode(words[i])) frames.push_back(words[i]);
    at += nWords * 8;
  }
  return frames;
}

std::uint64_t BlockU64(std::size_t nOffset) {
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | g_state.pBlock[nOffset + static_cast<std::size_t>(i)];
  return n;
}

std::int32_t BlockI32(std::size_t nOffset) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | g_state.pBlock[nOffset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(n);
}

void WriteCrashDump() {
  const std::vector<std::uint64_t> frames =
      CollectFrames(BlockU64(cb::kFaultIp), BlockU64(cb::kFaultSp), BlockU64(cb::kFaultFp));
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kFrames, static_cast<std::uint32_t>(frames.size()));
  for (std::size_t i = 0; i < frames.size(); ++i) block.I64(cb::kFrames + 4 + 8 * i, static_cast<std::int64_t>(frames[i]));

  char szLine[768];
  std::string strDump;
  auto line = [&](const char* szFormat, auto... args) {
    SafeSprintf(szLine, sizeof szLine, szFormat, args...);
    strDump += szLine;
  };
  line("signal %d (code %d)\n", BlockI32(cb::kFaultSignal), BlockI32(cb::kFaultCode));
  line("address 0x%016llx\n", static_cast<unsigned long long>(BlockU64(cb::kFaultAddress)));
  line("process %d\nthread %d\n", static_cast<int>(g_state.nPid), BlockI32(cb::kCrashThreadId));
  line("stack 0x%016llx\n", static_cast<unsigned long long>(BlockU64(cb::kFaultSp)));
  line("frames %d\n", static_cast<int>(frames.size()));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Dl_info info{};
    const bool bKnown = dladdr(reinterpret_cast<void*>(static_cast<std::uintptr_t>(frames[i])), &info) && info.dli_fname;
    const unsigned long long nOffset = bKnown ? frames[i] - reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
    line("#%d 0x%016llx %s+0x%llx %s\n", static_cast<int>(i), static_cast<unsigned long long>(frames[i]),
         bKnown ? info.dli_fname : "?", nOffset, (bKnown && info.dli_sname) ? info.dli_sname : "");
  }
  WritePrivateFile(platform::MapPath(kCrashDumpName), strDump);
}

std::string FindReporter() {
  for (const std::string& strFolder : {FolderOf(ExePath()), platform::ClientFolder()}) {
    if (strFolder.empty()) continue;
    const std::string strPath = strFolder + "/" + kCrashReporterName;
    struct stat st;
    if (stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(strPath.c_str(), X_OK) == 0) return strPath;
  }
  return std::string();
}

// Starts the reporter and waits until it writes to the event or ends.
void RunReporter() {
  const std::string strReporter = FindReporter();
  if (strReporter.empty()) return;
  int event[2];
  if (pipe2(event, O_CLOEXEC) != 0) return;
  const int nProcess = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
  int nReporter = -1;
  if (nProcess >= 0) {
    char szArgument[200];
    SafeSprintf(szArgument, sizeof szArgument, "/buginfo:%p:%p:%p:%lu", reinterpret_cast<void*>(std::intptr_t(event[1])),
                reinterpret_cast<void*>(std::intptr_t(nProcess)), static_cast<void*>(g_state.pBlock),
                static_cast<unsigned long>(g_state.nPid));
    const char* argv[] = {"bugreport", szArgument, nullptr};
    const int keep[] = {event[1], nProcess};
    nReporter = platform::SpawnProcess(strReporter.c_str(), argv, keep, 2);
    close(nProcess);
  }
  close(event[1]);
  if (nReporter > 0) {
    // Where ptrace is restricted, only the reporter may read our memory.
    prctl(PR_SET_PTRACER, nReporter, 0, 0, 0);
    Notify(kReporterStarted);
    char c;
    while (read(event[0], &c, 1) < 0 && errno == EINTR) {
    }
  }
  close(event[0]);
}

void HandleCrash() {
  try {
    ReleaseLauncherSemaphore();
    PackCrashLog();
    WriteCrashDump();
    RunReporter();
  } catch (...) {
    // Out of memory while crashing: the process ends all the same.
  }
  Notify(kHandled);
}

void WorkerMain() {
  g_nWorkerTid = CurrentTid();
  for (;;) {
    char c = 0;
    const ssize_t n = read(g_state.requestPipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == kRequestQuit) return;
    if (c == kRequestCrash) HandleCrash();
  }
}

// --- building the block ------------------------------------------------------

void PutWide(CByteWriter& block, std::size_t nOffset, std::string_view text, std::size_t nChars) {
  std::vector<char16_t> wide(nChars, 0);
  if (!PathToWide(text, wide.data(), nChars)) return;
  for (std::size_t i = 0; i < nChars && wide[i]; ++i) block.U16(nOffset + 2 * i, wide[i]);
}

bool BuildBlock(const char* szUpdaterPath, int nMajor, int nMinor, int nBuild) {
  const std::string strExe = ExePath();
  const std::string texts[5] = {"Kvzm", "KvOrvane", szUpdaterPath ? szUpdaterPath : "", "kvdova.exe", strExe};
  std::size_t nSize = cb::kFixedSize;
  std::vector<char16_t> wide[5];
  for (int i = 0; i < 5; ++i) {
    wide[i].assign(texts[i].size() + 1, 0);
    PathToWide(texts[i], wide[i].data(), wide[i].size());
    nSize += 2 * (std::char_traits<char16_t>::length(wide[i].data()) + 1);
  }
  unsigned char* pBlock = static_cast<unsigned char*>(std::calloc(1, nSize));
  if (pBlock == nullptr) return false;
  CByteWriter block(pBlock, nSize);
  block.U32(cb::kTotalSize, static_cast<std::uint32_t>(nSize));
  block.U32(cb::kProcessId, static_cast<std::uint32_t>(getpid()));
  block.U32(cb::kInstallThreadId, static_cast<std::uint32_t>(CurrentTid()));
  block.U32(cb::kUserId, kProvisionalCrashUserId);
  block.U32(cb::kLanguageId, 2052);
  PutWide(block, cb::kUserIdText, std::to_string(kProvisionalCrashUserId), cb::kUserIdTextChars);

  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&BuildCrashZip), &info) && info.dli_fname) {
    const std::string strModule = RealPath(info.dli_fname);
    if (!strModule.empty() && strModule != RealPath(strExe.c_str()))
      PutWide(block, cb::kModulePath, strModule, cb::kModulePathChars);
    block.U32(cb::kBuildZipOffset, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&BuildCrashZip) -
                                                              reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
  }
  std::size_t nAt = cb::kFixedSize;
  for (int i = 0; i < 5; ++i) {
    block.U32(cb::kTextOffsets + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(nAt));
    for (const char16_t* p = wide[i].data(); *p; ++p, nAt += 2) block.U16(nAt, *p);
    nAt += 2;
  }
  block.U16(cb::kVersionMajor, static_cast<std::uint32_t>(nMajor));
  block.U16(cb::kVersionMinor, static_cast<std::uint32_t>(nMinor));
  block.U32(cb::kVersionBuild, static_cast<std::uint32_t>(nBuild));
  block.U8(1520, 1).U8(1521, 1);
  g_state.pBlock = pBlock;
  g_state.nBlockSize = nSize;
  return true;
}

void ClosePipe(int (&fds)[2]) {
  for (int& fd : fds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// Undoes the installation when the plug-in is unloaded, so no handler or
// thread is left pointing into unmapped code.
struct CUnloadGuard {
  ~CUnloadGuard() { UninstallCrashHandler(); }
} g_unloadGuard;

}  // namespace

std::string CrashLogArchivePassword() {
  return ReadPassword(kLogPasswordKey, MV_TEXT("q7#Vm2!xL9@tR4$zK8%nB3^wY6&cH1*pJ5(eF0)gD2-sA7+uQ["));
}

std::string CrashDumpArchivePassword() { return ReadPassword(kDumpPasswordKey, MV_TEXT("kvd")); }

void SetCrashLogKernel(IKernel* pKernel) { g_pLogKernel = pKernel; }

void ReadClientVersion(const char* szFolder, int& nMajor, int& nMinor, int& nBuild) {
  const std::string strPath = std::string(szFolder ? szFolder : "") + "/version.ini";
  const std::string strValue = platform::GetProfileString("public", "Revision", "", strPath.c_str());
  std::uint32_t n = 0;
  for (char c : strValue) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
  }
  nMajor = static_cast<int>(n / 1000000);
  nMinor = static_cast<int>((n / 10000) % 100);
  nBuild = static_cast<int>(n % 10000);
}

const unsigned char* CrashInfoBlock() { return g_state.pBlock; }

void SetupCrashReport() {
  static std::atomic<bool> s_bDone{false};
  if (s_bDone.exchange(true)) return;
  try {
    int nMajor = 0, nMinor = 0, nBuild = 0;
    ReadClientVersion(FolderOf(ExePath()).c_str(), nMajor, nMinor, nBuild);
    InstallCrashHandler((platform::ClientFolder() + "/liveupdate.exe").c_str(), nMajor, nMinor, nBuild);
  } catch (...) {
    // Without memory at start the client runs without crash reports.
  }
}

bool InstallCrashHandler(const char* szUpdaterPath, int nMajor, int nMinor, int nBuild) {
  std::lock_guard<std::mutex> lock(g_installMutex);
  if (g_bInstalled) return true;
  if (!BuildBlock(szUpdaterPath, nMajor, nMinor, nBuild)) return false;
  g_state.nPid = getpid();
  g_state.nInstallTid = CurrentTid();
  g_state.installThread = pthread_self();
  g_nCrashTid = 0;
  if (pipe2(g_state.requestPipe, O_CLOEXEC) != 0 || pipe2(g_state.donePipe, O_CLOEXEC) != 0) {
    ClosePipe(g_state.requestPipe);
    std::free(g_state.pBlock);
    g_state.pBlock = nullptr;
    return false;
  }
  g_state.worker = std::thread(&WorkerMain);
  void* pStack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  g_state.pAltStack = pStack == MAP_FAILED ? nullptr : pStack;
  struct sigaction action;
  HandlerAction(action);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &action, &g_state.previous[i]);
  g_bInstalled = true;
  CrashFilter();
  return true;
}

void UninstallCrashHandler() {
  std::lock_guard<std::mutex> lock(g_installMutex);
  if (!g_bInstalled.exchange(false)) return;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current;
    if (sigaction(kCrashSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
        current.sa_sigaction == &OnCrashSignal)
      sigaction(kCrashSignals[i], &g_state.previous[i], nullptr);
  }
  bool bStackFree = g_state.pAltStack == nullptr;
  stack_t current;
  if (!bStackFree && sigaltstack(nullptr, &current) == 0) {
    if (current.ss_sp != g_state.pAltStack || (current.ss_flags & SS_DISABLE)) {
      bStackFree = OnInstallingThread();
    } else if (!(current.ss_flags & SS_ONSTACK)) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      bStackFree = sigaltstack(&off, nullptr) == 0;
    }
  }
  // Another thread's alternate stack cannot be taken back: it stays mapped.
  if (bStackFree && g_state.pAltStack) munmap(g_state.pAltStack, kAltStackSize);
  g_state.pAltStack = nullptr;
  const char c = kRequestQuit;
  if (write(g_state.requestPipe[1], &c, 1) != 1) ClosePipe(g_state.requestPipe);
  if (g_state.worker.joinable()) g_state.worker.join();
  ClosePipe(g_state.requestPipe);
  ClosePipe(g_state.donePipe);
  std::free(g_state.pBlock);
  g_state.pBlock = nullptr;
  g_state.nBlockSize = 0;
}

void CrashFilter() {
  if (!g_bInstalled) return;
  struct sigaction action;
  HandlerAction(action);
  for (int nSignal : kCrashSignals) {
    struct sigaction current;
    if (sigaction(nSignal, nullptr, &current) != 0) continue;
    if (!(current.sa_flags & SA_SIGINFO) || current.sa_sigaction != &OnCrashSignal) sigaction(nSignal, &action, nullptr);
  }
  // The alternate stack belongs to the thread that installed the handlers.
  if (g_state.pAltStack == nullptr || !OnInstallingThread()) return;
  stack_t current;
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_ONSTACK)) return;
  if (current.ss_sp == g_state.pAltStack && !(current.ss_flags & SS_DISABLE)) return;
  stack_t ours{};
  ours.ss_sp = g_state.pAltStack;
  ours.ss_size = kAltStackSize;
  sigaltstack(&ours, nullptr);
}

void SetCrashUserId(unsigned nId) {
  CrashFilter();
  if (!g_bInstalled || g_state.pBlock == nullptr) return;
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kUserId, nId);
  block.Fill(cb::kUserIdText, 0, 2 * cb::kUserIdTextChars);
  PutWide(block, cb::kUserIdText, std::to_string(nId), cb::kUserIdTextChars);
}

void PackCrashLog() {
  try {
    const std::string strPassword = CrashLogArchivePassword();
    IKernel* pKernel = g_pLogKernel.load();
    ILogCenter* pLogCenter = pKernel ? pKernel->GetLogCenter() : nullptr;
    const char* szLog = pLogCenter ? pLogCenter->GetLogText() : nullptr;
    if (szLog == nullptr) szLog = kNoLogText;
    // Packed from memory: no plain copy of the log is left on disk.
    CCrashZipWriter archive;
    if (archive.Create(kLogArchiveName, strPassword.c_str()) && archive.Add(kCrashLogName, szLog, std::strlen(szLog)))
      archive.Close();
  } catch (...) {
    // Out of memory: no archive this time.
  }
}

extern "C" int BuildCrashZip(std::intptr_t, std::intptr_t, std::intptr_t, const char16_t* szDumpPath, std::intptr_t,
                             void** ppData, std::uint32_t* pnLength, std::intptr_t) {
  try {
    CCrashZipWriter archive;
    if (!archive.Create(kDumpArchiveName, CrashDumpArchivePassword().c_str())) return 0;
    if (szDumpPath != nullptr) {
      const std::string strPath = WideToPath(szDumpPath, PATH_MAX);
      const std::size_t nSlash = strPath.find_last_of("/\\");
      const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
      std::string strDump;
      if (!strName.empty() && platform::ReadWholeFile(strPath.c_str(), strDump))
        archive.Add(strName.c_str(), strDump.data(), strDump.size());
    }
    std::string strLog;
    // An archive that cannot be read is kept for a later try.
    if (ReadCrashZipEntry(kLogArchiveName, CrashLogArchivePassword().c_str(), kCrashLogName, strLog)) {
      platform::DeleteFile(kLogArchiveName);
      archive.Add(kCrashLogName, strLog.data(), strLog.size());
    }
    if (!archive.Close()) return 0;
    std::string strZip;
    const bool bRead = platform::ReadWholeFile(kDumpArchiveName, strZip);
    platform::DeleteFile(kDumpArchiveName);
    if (!bRead || strZip.empty() || ppData == nullptr || pnLength == nullptr || strZip.size() > UINT32_MAX) return 0;
    void* pData = std::malloc(strZip.size());
    if (pData == nullptr) return 0;
    std::memcpy(pData, strZip.data(), strZip.size());
    *ppData = pData;
    *pnLength = static_cast<std::uint32_t>(strZip.size());
    return 1;
  } catch (...) {
    return 0;
  }
}

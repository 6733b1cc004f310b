/*
 * Reports a crash of the process from a thread other than the crashed one. Installation starts a
 * worker that blocks on a request pipe, then points the crash signals at a handler sharing the
 * global hook state with it. On a fault, the handler records the registers, sends one byte to the
 * worker and waits on a second pipe until the work is done or the time limit passes, then exits.
 * The remaining functions serve the work itself: walking the crashed thread's stack, and starting
 * a reporter process and waiting for it.
 */
#include "platform/CrashHook.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "platform/Process.h"

namespace platform {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int kSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

// Worker requests and answers, one byte each.
constexpr char kRequestCrash = 'c';
constexpr char kRequestQuit = 'q';
constexpr char kReporterStarted = 'S';
constexpr char kHandled = 'D';

// Shared by the installing code, the handler and the worker without a lock. The fields are filled
// in before the worker and the handlers exist, and the worker is joined before the pipes are
// closed.
struct HookState {
  CrashRecordFunction pRecord = nullptr;
  CrashWorkFunction pWork = nullptr;
  int nExitCode = 0;
  int nWorkLimitMs = 0;
  pid_t nPid = 0;
  // The installing thread as a handle: comparing it asks the system nothing.
  pthread_t installThread{};
  struct sigaction previous[kSignalCount];
  void* pAltStack = nullptr;
  int requestPipe[2] = {-1, -1};
  int donePipe[2] = {-1, -1};
  std::thread worker;
  // When the plug-in that holds the hooks is unloaded, no handler or thread
  // is left pointing into unmapped code.
  ~HookState() { UninstallCrashHooks(); }
};

HookState g_hooks;
std::atomic<bool> g_bInstalled{false};
// 0 means no crash so far. The first crashing thread swaps in its id and owns the report until the
// process ends.
std::atomic<int> g_nCrashTid{0};
std::atomic<int> g_nWorkerTid{0};

pid_t CurrentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }
bool OnInstallingThread() { return pthread_equal(pthread_self(), g_hooks.installThread) != 0; }

// Descriptors are set to -1 once closed, so a second call on the same pipe does nothing.
// Installation relies on this when only one of the two pipes was made.
void ClosePipe(int (&fds)[2]) {
  for (int& fd : fds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// --- in the signal handler: async-signal-safe only ---------------------------

void OnCrashSignal(int nSignal, siginfo_t* pInfo, void* pContext);

// SA_ONSTACK takes effect only on a thread that has registered an alternate stack; on other
// threads the handler runs on the ordinary stack. The mask holds back all the crash signals while
// the handler runs.
void HandlerAction(struct sigaction& action) {
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = &OnCrashSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int nSignal : kCrashSignals) sigaddset(&action.sa_mask, nSignal);
}

bool IsOurs(const struct sigaction& action) {
  // The flag is tested first because sa_sigaction may share its storage with sa_handler, and only
  // SA_SIGINFO says which of the two is meant.
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == &OnCrashSignal;
}

CrashFault ReadFault(int nSignal, const siginfo_t* pInfo, const void* pContext, pid_t nTid) {
  CrashFault fault{};
  fault.nThreadId = static_cast<std::uint32_t>(nTid);
  fault.nSignal = nSignal;
  fault.nCode = pInfo ? pInfo->si_code : 0;
  fault.nAddress = pInfo ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pInfo->si_addr)) : 0;
  const ucontext_t* pUc = static_cast<const ucontext_t*>(pContext);
  // Without a context the registers stay 0 from the initialiser, while thread, signal and address
  // are still reported.
  if (pUc == nullptr) return fault;
#if defined(__x86_64__)
  fault.nIp = static_cast<std::uint64_t>(pUc->uc_mcontext.gregs[REG_RIP]);
  fault.nSp = static_cast<std::uint64_t>(pUc->uc_mcontext.gregs[REG_RSP]);
  fault.nFp = static_cast<std::uint64_t>(pUc->uc_mcontext.gregs[REG_RBP]);
#elif defined(__aarch64__)
  fault.nIp = static_cast<std::uint64_t>(pUc->uc_mcontext.pc);
  fault.nSp = static_cast<std::uint64_t>(pUc->uc_mcontext.sp);
  // On this processor x29 holds the frame pointer by calling convention.
  fault.nFp = static_cast<std::uint64_t>(pUc->uc_mcontext.regs[29]);
#endif
  return fault;
}

// Waits until the worker has started the reporter (within the work limit),
// then until the work is done.
void WaitForWorker() {
  // The limit covers only the first answer. An interrupted poll starts again with the full limit,
  // and a negative limit makes poll wait without end.
  pollfd wait = {g_hooks.donePipe[0], POLLIN, 0};
  int nReady;
  do nReady = poll(&wait, 1, g_hooks.nWorkLimitMs);
  while (nReady < 0 && errno == EINTR);
  if (nReady <= 0) return;
  char c = 0;
  ssize_t n;
  do n = read(g_hooks.donePipe[0], &c, 1);
  while (n < 0 && errno == EINTR);
  // When the first byte is kHandled, the work finished without starting a reporter, so there is
  // nothing more to wait for.
  if (n != 1 || c != kReporterStarted) return;
  // This read blocks until kHandled arrives, which is what lets a running reporter take longer
  // than the limit.
  do n = read(g_hooks.donePipe[0], &c, 1);
  while (n < 0 && errno == EINTR);
}

void OnCrashSignal(int nSignal, siginfo_t* pInfo, void* pContext) {
  if (getpid() != g_hooks.nPid || g_hooks.pRecord == nullptr) {
    // A child forked from the process: it has no worker. Default handling.
    signal(nSignal, SIG_DFL);
    // Returning runs the faulting instruction again, and this time the default action ends the
    // child.
    return;
  }
  const pid_t nTid = CurrentTid();
  int nFirst = 0;
  // On failure the exchange puts the owner's thread id into nFirst, which tells a repeated crash
  // of the same thread from a crash of another one.
  if (!g_nCrashTid.compare_exchange_strong(nFirst, nTid)) {
    if (nFirst == nTid) _exit(g_hooks.nExitCode);  // a crash while reporting this one
    // Another thread is being reported; the process ends with it.
    for (;;) pause();
  }
  // A crash on the worker skips the request: no other thread would read it, and waiting would mean
  // waiting for itself.
  if (nTid != g_nWorkerTid.load()) {
    g_hooks.pRecord(ReadFault(nSignal, pInfo, pContext, nTid));
    const char c = kRequestCrash;
    if (write(g_hooks.requestPipe[1], &c, 1) == 1) WaitForWorker();
  }
  // _exit runs no atexit functions or static destructors, which could touch state the crash left
  // half changed.
  _exit(g_hooks.nExitCode);
}

// --- on the worker thread ------------------------------------------------------

void Notify(char c) {
  ssize_t n;
  do n = write(g_hooks.donePipe[1], &c, 1);
  while (n < 0 && errno == EINTR);
}

void WorkerMain() {
  // Stored before the first request is read, so a crash inside the work function is recognised as
  // the worker's own.
  g_nWorkerTid = CurrentTid();
  for (;;) {
    char c = 0;
    const ssize_t n = read(g_hooks.requestPipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes means the write end is closed, and it ends the thread just as a quit
    // request does.
    if (n <= 0 || c == kRequestQuit) return;
    if (c != kRequestCrash) continue;
    try {
      if (g_hooks.pWork != nullptr) g_hooks.pWork();
    } catch (...) {
      // Out of memory while crashing: the process ends all the same.
    }
    // Sent even when the work function is null or threw, because the crashed thread may be waiting
    // for this byte without a limit.
    Notify(kHandled);
  }
}

// --- the crashed thread's frames ------------------------------------------------

struct Mapping {
  std::uintptr_t nStart;
  std::uintptr_t nEnd;
  bool bCode;
};

std::vector<Mapping> ReadMappings() {
  std::vector<Mapping> mappings;
  std::string strMaps;
  if (!ReadWholeFile("/proc/self/maps", strMaps)) return mappings;
  for (std::size_t nLine = 0; nLine < strMaps.size();) {
    std::size_t nEnd = strMaps.find('\n', nLine);
    if (nEnd == std::string::npos) nEnd = strMaps.size();
    const std::string strLine = strMaps.substr(nLine, nEnd - nLine);
    unsigned long long nStart = 0, nStop = 0;
    char szPerms[8] = {};
    // The width 7 leaves room for the terminator in szPerms. A line starting "1000-2000 r-xp"
    // gives the range 0x1000 up to but not including 0x2000, and the 'x' at index 2 marks it as
    // code.
    if (std::sscanf(strLine.c_str(), "%llx-%llx %7s", &nStart, &nStop, szPerms) == 3)
      mappings.push_back({static_cast<std::uintptr_t>(nStart), static_cast<std::uintptr_t>(nStop), szPerms[2] == 'x'});
    nLine = nEnd + 1;
  }
  return mappings;
}

const Mapping* FindMapping(const std::vector<Mapping>& mappings, std::uintptr_t n) {
  for (const Mapping& m : mappings)
    if (n >= m.nStart && n < m.nEnd) return &m;
  return nullptr;
}

// Reads our own memory through the kernel: a bad address fails instead of
// faulting, and no sanitizer checks the crashed thread's stack frames.
bool ReadOwnMemory(std::uintptr_t nAddress, void* pOut, std::size_t nSize) {
  iovec local = {pOut, nSize};
  iovec remote = {reinterpret_cast<void*>(nAddress), nSize};
  // A partial transfer counts as failure, so callers don't use a half-filled buffer.
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(nSize);
}

}  // namespace

bool InstallCrashHooks(CrashRecordFunction pRecord, CrashWorkFunction pWork, int nExitCode, int nWorkLimitMs) {
  if (pRecord == nullptr || g_bInstalled) return false;
  g_hooks.pRecord = pRecord;
  g_hooks.pWork = pWork;
  g_hooks.nExitCode = nExitCode;
  g_hooks.nWorkLimitMs = nWorkLimitMs;
  g_hooks.nPid = getpid();
  g_hooks.installThread = pthread_self();
  g_nCrashTid = 0;
  // Close-on-exec keeps both pipes out of programs the process starts later.
  bool bOk = pipe2(g_hooks.requestPipe, O_CLOEXEC) == 0 && pipe2(g_hooks.donePipe, O_CLOEXEC) == 0;
  if (bOk) {
    try {
      // The worker is started before the handlers are set, so the first caught crash already has a
      // thread to answer it.
      g_hooks.worker = std::thread(&WorkerMain);
    } catch (...) {
      bOk = false;
    }
  }
  if (!bOk) {
    ClosePipe(g_hooks.requestPipe);
    ClosePipe(g_hooks.donePipe);
    g_hooks.pRecord = nullptr;
    return false;
  }
  void* pStack = mmap(nullptr, kCrashStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // Failing to get the alternate stack does not fail the installation; the handlers then run on
  // the ordinary stack.
  g_hooks.pAltStack = pStack == MAP_FAILED ? nullptr : pStack;
  struct sigaction action;
  HandlerAction(action);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &action, &g_hooks.previous[i]);
  // Must be set before the next call, which returns at once while it is false. The handlers are
  // already in place by then, so that call mainly registers the alternate stack.
  g_bInstalled = true;
  RestoreCrashHooks();
  return true;
}

void UninstallCrashHooks() {
  // The exchange lets one caller do the teardown. It also makes the destructor's call harmless
  // after an explicit uninstall or when nothing was installed.
  if (!g_bInstalled.exchange(false)) return;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current;
    // A handler that other code put in place later is left alone; writing the saved one back would
    // remove it.
    if (sigaction(kCrashSignals[i], nullptr, &current) == 0 && IsOurs(current))
      sigaction(kCrashSignals[i], &g_hooks.previous[i], nullptr);
  }
  bool bStackFree = g_hooks.pAltStack == nullptr;
  stack_t current;
  if (!bStackFree && sigaltstack(nullptr, &current) == 0) {
    // This thread is not using our stack. On the installing thread that means nobody has it
    // registered and it can be unmapped; on another thread the installing one may still have it.
    if (current.ss_sp != g_hooks.pAltStack || (current.ss_flags & SS_DISABLE)) {
      bStackFree = OnInstallingThread();
    } else if (!(current.ss_flags & SS_ONSTACK)) {
      // The kernel must forget the stack before it is unmapped, or a later signal would be
      // delivered onto missing memory. A stack in use at this moment is not released.
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      bStackFree = sigaltstack(&off, nullptr) == 0;
    }
  }
  // Another thread's alternate stack cannot be taken back: it stays mapped.
  if (bStackFree && g_hooks.pAltStack) munmap(g_hooks.pAltStack, kCrashStackSize);
  g_hooks.pAltStack = nullptr;
  const char c = kRequestQuit;
  if (write(g_hooks.requestPipe[1], &c, 1) != 1) ClosePipe(g_hooks.requestPipe);
  // Joined before the pipes are closed, since the worker still reads from one and may write to the
  // other.
  if (g_hooks.worker.joinable()) g_hooks.worker.join();
  ClosePipe(g_hooks.requestPipe);
  ClosePipe(g_hooks.donePipe);
  g_hooks.pRecord = nullptr;
}

void RestoreCrashHooks() {
  if (!g_bInstalled) return;
  struct sigaction action;
  HandlerAction(action);
  for (int nSignal : kCrashSignals) {
    struct sigaction current;
    if (sigaction(nSignal, nullptr, &current) != 0) continue;
    // The handler replaced here is not saved, so uninstalling still brings back the ones found at
    // installation.
    if (!IsOurs(current)) sigaction(nSignal, &action, nullptr);
  }
  // The alternate stack belongs to the thread that installed the handlers.
  if (g_hooks.pAltStack == nullptr || !OnInstallingThread()) return;
  stack_t current;
  // The kernel refuses to change an alternate stack while the thread is running on it.
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_ONSTACK)) return;
  if (current.ss_sp == g_hooks.pAltStack && !(current.ss_flags & SS_DISABLE)) return;
  stack_t ours{};
  ours.ss_sp = g_hooks.pAltStack;
  ours.ss_size = kCrashStackSize;
  sigaltstack(&ours, nullptr);
}

void CrashReporterStarted() { Notify(kReporterStarted); }

std::vector<std::uint64_t> CollectCrashFrames(std::uint64_t nIp, std::uint64_t nSp, std::uint64_t nFp,
                                              std::size_t nMax) {
  // The faulting instruction goes in first, whether or not the stack can be found.
  std::vector<std::uint64_t> frames{nIp};
  const std::vector<Mapping> mappings = ReadMappings();
  // After a stack overflow the stack pointer may lie just below the stack.
  const Mapping* pStack = FindMapping(mappings, static_cast<std::uintptr_t>(nSp));
  // With nSp at 0x6ff0 and a mapping starting at 0x7000, the distance of 16 is within the limit
  // and that mapping is taken as the stack. Only the first match counts.
  for (const Mapping& m : mappings)
    if (pStack == nullptr && m.nStart > nSp && m.nStart - nSp <= kCrashStackSize) pStack = &m;
  if (pStack == nullptr) return frames;
  // Raised to the start of the mapping, so that neither walk begins in the unmapped gap below it.
  nSp = std::max<std::uint64_t>(nSp, pStack->nStart);
  auto isCode = [&](std::uint64_t n) {
    const Mapping* p = FindMapping(mappings, static_cast<std::uintptr_t>(n));
    return p != nullptr && p->bCode;
  };
  // A frame pointer must lie in the stack, be 8-byte aligned and leave room for 16 bytes: the
  // caller's frame pointer in link[0] and the return address in link[1].
  for (std::uint64_t fp = nFp; frames.size() < nMax && fp >= nSp && fp % 8 == 0 && fp + 16 <= pStack->nEnd;) {
    std::uint64_t link[2];
    if (!ReadOwnMemory(static_cast<std::uintptr_t>(fp), link, sizeof link) || !isCode(link[1])) break;
    frames.push_back(link[1]);
    // Callers' frames lie at higher addresses, so a link that does not rise is broken or the end
    // of the chain. Stopping here also prevents an endless loop.
    if (link[0] <= fp) break;
    fp = link[0];
  }
  // Fewer than four addresses, the fault included, counts as a failed chain. Everything but the
  // fault is dropped and the stack is scanned instead.
  if (frames.size() >= 4) return frames;
  frames.resize(1);
  std::uint64_t words[512];
  for (std::uint64_t at = nSp & ~std::uint64_t(7); at < pStack->nEnd && frames.size() < nMax;) {
    // Reads at most 4096 bytes per round. With 20 bytes left, two words are read, and the next
    // round finds 0 words and stops.
    const std::size_t nWords = static_cast<std::size_t>(std::min<std::uint64_t>(512, (pStack->nEnd - at) / 8));
    if (nWords == 0 || !ReadOwnMemory(static_cast<std::uintptr_t>(at), words, nWords * 8)) break;
    // Any word that points into code is taken, so old values left on the stack can appear among
    // real return addresses. A repeat of the address just added is skipped.
    for (std::size_t i = 0; i < nWords && frames.size() < nMax; ++i)
      if (words[i] != frames.back() && isCode(words[i])) frames.push_back(words[i]);
    at += nWords * 8;
  }
  return frames;
}

bool OpenCrashReporterLink(CrashReporterLink& link) {
  // The pipe acts as the event: the reporter gets the write end, and this process waits on the
  // read end.
  int event[2];
  if (pipe2(event, O_CLOEXEC) != 0) return false;
  const int nProcess = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
  if (nProcess < 0) {
    close(event[0]);
    close(event[1]);
    return false;
  }
  link.nEvent = event[1];
  link.nProcess = nProcess;
  link.nWaitFd = event[0];
  return true;
}

int StartCrashReporter(CrashReporterLink& link, const char* szPath, const char* const* argv) {
  const int keep[] = {static_cast<int>(link.nEvent), static_cast<int>(link.nProcess)};
  const int nReporter = SpawnProcess(szPath, argv, keep, 2);
  if (link.nProcess >= 0) close(static_cast<int>(link.nProcess));
  // This copy of the write end has to go. While it is open, the waiting read would not see the end
  // of the pipe when the reporter exits without writing.
  if (link.nEvent >= 0) close(static_cast<int>(link.nEvent));
  link.nProcess = link.nEvent = -1;
  // Where ptrace is restricted, only the reporter may read our memory.
  if (nReporter > 0) prctl(PR_SET_PTRACER, nReporter, 0, 0, 0);
  return nReporter;
}

void WaitCrashReporter(const CrashReporterLink& link) {
  if (link.nWaitFd < 0) return;
  char c;
  // Returns on a byte, on the end of the pipe or on an error other than an interruption.
  while (read(link.nWaitFd, &c, 1) < 0 && errno == EINTR) {
  }
}

void CloseCrashReporterLink(CrashReporterLink& link) {
  // Fields already at -1 are skipped, so this works after a successful start, when only the wait
  // end is left, and may be called twice.
  for (std::intptr_t* p : {&link.nEvent, &link.nProcess}) {
    if (*p >= 0) close(static_cast<int>(*p));
    *p = -1;
  }
  if (link.nWaitFd >= 0) close(link.nWaitFd);
  link.nWaitFd = -1;
}

}  // namespace platform

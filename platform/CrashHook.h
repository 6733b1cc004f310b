#pragma once
// The process's crash hooks, standing in for an unhandled-exception
// filter: handlers of SIGSEGV, SIGBUS, SIGILL and SIGFPE (an abort is no
// crash) on an alternate signal stack, so a stack overflow is caught too.
// On a crash the handler records the fault through the caller's record
// function and wakes a worker thread started at installation, which runs
// the caller's work function; then the process ends with the exit code.
// The handler itself does only async-signal-safe work. Linked into the
// plug-in that installs the hooks (not exported from the platform library).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The fault as the handler sees it. Registers are 0 where the processor is
// not one we read them on.
struct CrashFault {
  std::uint32_t nThreadId;
  std::int32_t nSignal;
  std::int32_t nCode;
  std::uint64_t nAddress;  // the faulting address
  std::uint64_t nIp;
  std::uint64_t nSp;
  std::uint64_t nFp;
};

// Runs in the handler on the crashed thread: async-signal-safe work only.
using CrashRecordFunction = void (*)(const CrashFault& fault);
// Runs on the worker thread after a crash; may allocate, write files and
// start programs.
using CrashWorkFunction = void (*)();

// Size of the alternate stack of the installing thread.
constexpr std::size_t kCrashStackSize = 65536;

// Starts the worker and installs the handlers (once: false when already
// installed or when the worker cannot be set up). The crashed thread waits
// up to nWorkLimitMs for the work function to call CrashReporterStarted
// (a crash inside the allocator, say, could block the worker for ever),
// then without a limit until the work function returns. A second crash of
// the same thread, or a crash of the worker, ends the process at once;
// other threads that crash meanwhile wait for the end. In a child forked
// from the process the handlers give the default handling.
bool InstallCrashHooks(CrashRecordFunction pRecord, CrashWorkFunction pWork, int nExitCode,
                                       int nWorkLimitMs);
// Restores the handlers that were there before (where ours are still in
// place), frees the alternate stack where it can and stops the worker.
void UninstallCrashHooks();
// Puts the handlers back where other code replaced them, and the
// alternate stack when called on the installing thread; cheap when nothing
// changed.
void RestoreCrashHooks();
// From the work function: the crash reporter runs, so the crashed thread
// waits for the work without a limit from now on.
void CrashReporterStarted();

// The crashed thread's code addresses, innermost first, at most nMax: the
// fault's instruction, then the frame-pointer chain; where that gives
// little (code built without frame pointers), the code addresses found on
// the stack. Memory is read so that a bad address fails instead of
// faulting.
std::vector<std::uint64_t> CollectCrashFrames(std::uint64_t nIp, std::uint64_t nSp,
                                                              std::uint64_t nFp, std::size_t nMax);

// A crash reporter process: an event it signals when done and a handle of
// this process, both handed to it by number on its command line.
struct CrashReporterLink {
  std::intptr_t nEvent = -1;
  std::intptr_t nProcess = -1;
  int nWaitFd = -1;
};
// Makes the event and the process handle; false (nothing left open) when
// either cannot be made.
bool OpenCrashReporterLink(CrashReporterLink& link);
// Starts the reporter (absolute path, argv null-terminated) with both
// handles, closes this process's copies of them and lets the reporter read
// this process's memory. Its pid, or -1.
int StartCrashReporter(CrashReporterLink& link, const char* szPath, const char* const* argv);
// Waits without a limit until the reporter signals the event or ends.
void WaitCrashReporter(const CrashReporterLink& link);
// Closes whatever the link still holds.
void CloseCrashReporterLink(CrashReporterLink& link);

}  // namespace platform

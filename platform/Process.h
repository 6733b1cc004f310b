#pragma once
// Starting helper programs: an absolute path and an argument vector, never
// a shell, so no text of the arguments can change what runs.
#include <cstdint>

#include "platform/PlatformApi.h"

namespace platform {

// Starts szPath (absolute) with argv (argv[0] first, null-terminated) in
// the current folder and environment. The fds of pKeepFds stay open in the
// child under the same numbers; every other fd of ours is close-on-exec.
// The child's pid, or -1 (relative path, missing program, spawn failure).
MV_PLATFORM_API int SpawnProcess(const char* szPath, const char* const* argv, const int* pKeepFds = nullptr,
                                 int nKeepFds = 0);
// SpawnProcess with the child's working folder szFolder (absolute; null or
// empty keeps the current one). A folder that does not exist fails (-1).
MV_PLATFORM_API int SpawnProcessIn(const char* szPath, const char* const* argv, const char* szFolder);

// Waits for a child started above: its exit status (0..255), 128 + the
// signal when a signal ended it, -1 on error, -2 when nTimeoutMs passed
// first (kWaitForever of Socket.h waits without a limit).
MV_PLATFORM_API int WaitProcess(int nPid, std::uint32_t nTimeoutMs);

// Ends the process at once with the exit code, as after handing over to
// another program: stdio is flushed, nothing else runs. The host may replace
// it (the stand-in host records instead, and then the call returns).
MV_PLATFORM_API void ExitProcess(int nExitCode);
using ExitProcessHandler = void (*)(int nExitCode);
// Null restores the real ending.
MV_PLATFORM_API void SetExitProcessHandler(ExitProcessHandler pHandler);

}  // namespace platform

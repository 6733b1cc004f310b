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

// Waits for a child started above: its exit status (0..255), 128 + the
// signal when a signal ended it, -1 on error, -2 when nTimeoutMs passed
// first (kWaitForever of Socket.h waits without a limit).
MV_PLATFORM_API int WaitProcess(int nPid, std::uint32_t nTimeoutMs);

}  // namespace platform

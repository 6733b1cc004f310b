#pragma once
// Cross-process named mutex, standing in for Windows named mutexes: a lock
// file in one per-user folder, locked with flock. Like a Windows mutex it
// is recursive for the owning thread and excludes every other thread, of
// this process (whichever handle it uses) and of other processes.
#include "platform/PlatformApi.h"

namespace platform {

struct NamedMutex;

// Opens the mutex, creating its lock file. Only [A-Za-z0-9_.-] of the name
// is kept (other bytes become '_'), so a name never changes the path. The
// folder is $XDG_RUNTIME_DIR/mistvale-locks when that is usable, else
// /tmp/mistvale-locks-<uid> (mode 0700, refused when it is a symlink or is
// not ours). Null on failure or for a null or empty name.
MV_PLATFORM_API NamedMutex* CreateNamedMutex(const char* szName);
// Waits without a time limit. A thread that owns the mutex gets it again.
MV_PLATFORM_API bool WaitNamedMutex(NamedMutex* pMutex);
// Undoes one wait of the calling thread; ignored from a thread that does
// not own the mutex.
MV_PLATFORM_API void ReleaseNamedMutex(NamedMutex* pMutex);
// Frees the handle; the calling thread's ownership, if any, is released.
MV_PLATFORM_API void CloseNamedMutex(NamedMutex* pMutex);

// Releases one count of the existing named semaphore (a POSIX named
// semaphore "/<name>"); nothing when there is none.
MV_PLATFORM_API void PostNamedSemaphore(const char* szName);

}  // namespace platform

#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace platform {

namespace {

// One per lock file and process, shared by every handle of that name: two
// open() calls would get two flock owners, and a thread holding the mutex
// through one handle would then block on the other.
struct MutexState {
  std::string strPath;
  pid_t nPid = 0;  // a child after fork must not reuse its parent's lock file
  int fd = -1;
  int nHandles = 0;  // guarded by g_registryLock
  std::recursive_mutex threadLock;
  std::atomic<std::thread::id> owner{};
  unsigned nDepth = 0;  // touched only by the owner
};

std::mutex g_registryLock;
std::map<std::string, MutexState*>& Registry() {
  static auto* pRegistry = new std::map<std::string, MutexState*>();
  return *pRegistry;
}

// Only our own, non-symlinked, private folder is trusted with lock files.
bool IsPrivateFolder(const std::string& strDir) {
  struct stat st;
  if (lstat(strDir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

bool EnsurePrivateFolder(const std::string& strDir) {
  if (mkdir(strDir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(strDir);
}

std::string LockFolder() {
  const char* szRuntime = getenv("XDG_RUNTIME_DIR");
  if (szRuntime != nullptr && szRuntime[0] == '/' && access(szRuntime, W_OK | X_OK) == 0) {
    std::string strDir = std::string(szRuntime) + "/mistvale-locks";
    if (EnsurePrivateFolder(strDir)) return strDir;
  }
  std::string strDir = "/tmp/mistvale-locks-" + std::to_string(geteuid());
  return EnsurePrivateFolder(strDir) ? strDir : std::string();
}

std::string LockFileName(const char* szName) {
  std::string strName;
  for (const char* p = szName; *p != '\0'; ++p) {
    char c = *p;
    bool bKeep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '.' || c == '-';
    strName.push_back(bKeep ? c : '_');
  }
  // Keep within NAME_MAX; a hash of the whole name keeps long names apart.
  if (strName.size() > 200) {
    std::uint32_t nHash = 2166136261u;
    for (const char* p = szName; *p != '\0'; ++p) nHash = (nHash ^ static_cast<unsigned char>(*p)) * 16777619u;
    char szHash[16];
    std::snprintf(szHash, sizeof szHash, "-%08x", static_cast<unsigned>(nHash));
    strName.resize(180);
    strName += szHash;
  }
  // The suffix also keeps "." and ".." from naming a folder.
  return strName + ".lock";
}

void ReleaseOnce(MutexState& state) {
  if (--state.nDepth == 0) {
    flock(state.fd, LOCK_UN);
    state.owner.store(std::thread::id());
  }
  state.threadLock.unlock();
}

}  // namespace

struct NamedMutex {
  MutexState* pState = nullptr;
};

NamedMutex* CreateNamedMutex(const char* szName) {
  try {
    if (szName == nullptr || szName[0] == '\0') return nullptr;
    std::string strFolder = LockFolder();
    if (strFolder.empty()) return nullptr;
    std::string strPath = strFolder + "/" + LockFileName(szName);

    std::lock_guard<std::mutex> guard(g_registryLock);
    auto& registry = Registry();
    auto it = registry.find(strPath);
    MutexState* pState = nullptr;
    if (it != registry.end() && it->second->nPid == getpid()) {
      pState = it->second;
    } else {
      // An entry inherited through fork is left alone: its lock belongs to the parent.
      auto pNew = std::make_unique<MutexState>();
      pNew->strPath = strPath;
      pNew->nPid = getpid();
      MutexState*& pSlot = registry[strPath];
      pNew->fd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (pNew->fd < 0) {
        if (pSlot == nullptr) registry.erase(strPath);
        return nullptr;
      }
      pState = pSlot = pNew.release();
    }
    auto* pMutex = new (std::nothrow) NamedMutex();
    if (pMutex == nullptr) return nullptr;  // the state stays registered for a later try
    ++pState->nHandles;
    pMutex->pState = pState;
    return pMutex;
  } catch (...) {
    return nullptr;
  }
}

bool WaitNamedMutex(NamedMutex* pMutex) {
  if (pMutex == nullptr) return false;
  MutexState& state = *pMutex->pState;
  try {
    state.threadLock.lock();
  } catch (...) {
    return false;
  }
  if (state.nDepth == 0) {
    while (flock(state.fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        state.threadLock.unlock();
        return false;
      }
    }
    state.owner.store(std::this_thread::get_id());
  }
  ++state.nDepth;
  return true;
}

void ReleaseNamedMutex(NamedMutex* pMutex) {
  if (pMutex == nullptr) return;
  MutexState& state = *pMutex->pState;
  if (state.owner.load() != std::this_thread::get_id()) return;
  ReleaseOnce(state);
}

void CloseNamedMutex(NamedMutex* pMutex) {
  if (pMutex == nullptr) return;
  MutexState* pState = pMutex->pState;
  delete pMutex;
  if (pState->owner.load() == std::this_thread::get_id()) {
    while (pState->nDepth > 0) ReleaseOnce(*pState);
  }
  std::lock_guard<std::mutex> guard(g_registryLock);
  if (--pState->nHandles > 0) return;
  // Another thread still holding it (a caller's bug) keeps the state alive
  // rather than destroying a locked mutex under it.
  if (pState->owner.load() != std::thread::id()) return;
  auto& registry = Registry();
  auto it = registry.find(pState->strPath);
  if (it != registry.end() && it->second == pState) registry.erase(it);
  close(pState->fd);
  delete pState;
}

void PostNamedSemaphore(const char* szName) {
  try {
    if (szName == nullptr) return;
    sem_t* pSemaphore = sem_open(("/" + std::string(szName)).c_str(), 0);
    if (pSemaphore == SEM_FAILED) return;
    sem_post(pSemaphore);
    sem_close(pSemaphore);
  } catch (...) {
  }
}

}  // namespace platform

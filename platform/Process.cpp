#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/Socket.h"

extern char** environ;

namespace platform {

namespace {
std::atomic<ExitProcessHandler> g_pExitHandler{nullptr};

int Spawn(const char* szPath, const char* const* argv, const int* pKeepFds, int nKeepFds, const char* szFolder) {
  if (szPath == nullptr || szPath[0] != '/' || argv == nullptr || argv[0] == nullptr) return -1;
  if (access(szPath, X_OK) != 0) return -1;
  const bool bFolder = szFolder != nullptr && szFolder[0] != 0;
  if (bFolder && szFolder[0] != '/') return -1;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  bool bOk = !bFolder || posix_spawn_file_actions_addchdir_np(&actions, szFolder) == 0;
  // dup2 onto the same number clears close-on-exec in the child only.
  for (int i = 0; i < nKeepFds && pKeepFds != nullptr; ++i)
    if (pKeepFds[i] < 0 || posix_spawn_file_actions_adddup2(&actions, pKeepFds[i], pKeepFds[i]) != 0) bOk = false;
  pid_t nPid = -1;
  if (bOk && posix_spawn(&nPid, szPath, &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) nPid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return bOk ? static_cast<int>(nPid) : -1;
}
}  // namespace

int SpawnProcess(const char* szPath, const char* const* argv, const int* pKeepFds, int nKeepFds) {
  return Spawn(szPath, argv, pKeepFds, nKeepFds, nullptr);
}

int SpawnProcessIn(const char* szPath, const char* const* argv, const char* szFolder) {
  return Spawn(szPath, argv, nullptr, 0, szFolder);
}

void ExitProcess(int nExitCode) {
  if (ExitProcessHandler pHandler = g_pExitHandler.load()) {
    pHandler(nExitCode);
    return;
  }
  std::fflush(nullptr);
  _exit(nExitCode);
}

void SetExitProcessHandler(ExitProcessHandler pHandler) { g_pExitHandler.store(pHandler); }

int WaitProcess(int nPid, std::uint32_t nTimeoutMs) {
  if (nPid <= 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int nStatus = 0;
    pid_t r = waitpid(nPid, &nStatus, nTimeoutMs == kWaitForever ? 0 : WNOHANG);
    if (r == nPid) {
      if (WIFEXITED(nStatus)) return WEXITSTATUS(nStatus);
      if (WIFSIGNALED(nStatus)) return 128 + WTERMSIG(nStatus);
      continue;
    }
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(nTimeoutMs)) return -2;
    usleep(1000);
  }
}

}  // namespace platform

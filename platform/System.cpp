#include "platform/System.h"

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

std::uint32_t ProcessId() { return static_cast<std::uint32_t>(getpid()); }

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

std::string ExecutablePath() {
  char sz[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", sz, sizeof sz - 1);
  return n > 0 ? std::string(sz, static_cast<std::size_t>(n)) : std::string();
}

std::string HostName() {
  char szName[256] = {};
  if (gethostname(szName, sizeof szName - 1) != 0) return std::string();
  return szName;
}

std::string SystemErrorText(int nError) {
  char szBuffer[256];
  // GNU form: the text may or may not be placed in szBuffer.
  return strerror_r(nError, szBuffer, sizeof szBuffer);
}

bool RandomBytes(void* pOut, std::size_t nSize) {
  if (pOut == nullptr && nSize > 0) return false;
  return getrandom(pOut, nSize, 0) == static_cast<ssize_t>(nSize);
}

}  // namespace platform

#include "platform/Shell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <string>


extern char** environ;

namespace platform {
namespace {
std::atomic<WebOpenerHandler> g_pHandler{nullptr};

bool HasWebScheme(const char* sz) { return strncasecmp(sz, "http://", 7) == 0 || strncasecmp(sz, "https://", 8) == 0; }

bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; }

// Characters a URL may carry after its host: unreserved, reserved and '%'.
bool IsUrlChar(unsigned char c) {
  return c != 0 && (std::isalnum(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr);
}

bool SpawnOpener(const char* szTarget) {
  char szProgram[] = "/usr/bin/xdg-open";
  std::string strTarget(szTarget);
  char* argv[] = {szProgram, &strTarget[0], nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, szProgram, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener hands over to the desktop and returns at once.
  int nStatus = 0;
  waitpid(pid, &nStatus, 0);
  return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

bool RunOpener(const char* szTarget) {
  WebOpenerHandler pHandler = g_pHandler.load();
  return pHandler ? pHandler(szTarget) : SpawnOpener(szTarget);
}
}  // namespace

bool IsWebAddress(const char* szText) {
  if (szText == nullptr || !HasWebScheme(szText)) return false;
  const char* p = std::strstr(szText, "://") + 3;
  const char* pHost = p;
  while (IsHostChar(static_cast<unsigned char>(*p))) ++p;
  // A host has a first and last character that are neither dot nor dash.
  if (p == pHost || !std::isalnum(static_cast<unsigned char>(*pHost)) ||
      !std::isalnum(static_cast<unsigned char>(p[-1]))) {
    return false;
  }
  if (*p == ':') {
    long nPort = 0;
    const char* pDigits = ++p;
    while (std::isdigit(static_cast<unsigned char>(*p)) && p - pDigits < 6) nPort = nPort * 10 + (*p++ - '0');
    if (p == pDigits || nPort < 1 || nPort > 65535) return false;
  }
  if (*p != 0 && *p != '/' && *p != '?' && *p != '#') return false;
  for (; *p; ++p) {
    if (!IsUrlChar(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

bool OpenWebAddress(const char* szText) {
  return IsWebAddress(szText) && RunOpener(szText);
}

void SetWebOpenerHandler(WebOpenerHandler pHandler) { g_pHandler.store(pHandler); }

}  // namespace platform

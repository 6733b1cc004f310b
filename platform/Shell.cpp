#include "platform/Shell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/Files.h"
#include "platform/Paths.h"

extern char** environ;

namespace platform {
namespace {
std::atomic<OpenDocumentHandler> g_pHandler{nullptr};

bool IsWebAddress(const char* sz) { return strncasecmp(sz, "http://", 7) == 0 || strncasecmp(sz, "https://", 8) == 0; }

bool HasControlBytes(const char* sz) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(sz); *p; ++p) {
    if (*p < 0x20 || *p == 0x7F) return true;
  }
  return false;
}

bool SpawnOpener(const char* szTarget) {
  char szProgram[] = "xdg-open";
  std::string strTarget(szTarget);
  char* argv[] = {szProgram, &strTarget[0], nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, szProgram, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener hands over to the desktop and returns at once.
  int nStatus = 0;
  waitpid(pid, &nStatus, 0);
  return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}
}  // namespace

bool OpenDocument(const char* szText) {
  if (szText == nullptr || szText[0] == 0 || HasControlBytes(szText)) return false;
  std::string strTarget;
  if (IsWebAddress(szText)) {
    strTarget = szText;
  } else if (szText[0] != '-' && IsInsideClientFolder(szText) && FileExists(szText)) {
    strTarget = ClientPath(szText);
  } else {
    return false;
  }
  OpenDocumentHandler pHandler = g_pHandler.load();
  return pHandler ? pHandler(strTarget.c_str()) : SpawnOpener(strTarget.c_str());
}

void SetOpenDocumentHandler(OpenDocumentHandler pHandler) { g_pHandler.store(pHandler); }

}  // namespace platform

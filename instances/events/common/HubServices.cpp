#include "instances/events/common/HubServices.h"

#include <cstdarg>
#include <cstdio>

namespace hub_services {

void DebugLine(const char* szFormat, ...) {
  IDebugLog* pLog = DebugLog();
  if (pLog == nullptr || szFormat == nullptr) return;
  char szLine[512];
  va_list args;
  va_start(args, szFormat);
  std::vsnprintf(szLine, sizeof szLine, szFormat, args);
  va_end(args);
  // Handed on as an argument: the line never becomes a format itself.
  pLog->Print("%s", szLine);
}

}  // namespace hub_services

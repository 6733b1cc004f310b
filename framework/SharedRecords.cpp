#include "framework/SharedRecords.h"

#include <cinttypes>
#include <cstdio>

std::string Int64ToString(std::int64_t nValue) {
  char szBuf[128] = {};
  std::snprintf(szBuf, sizeof szBuf, "%" PRId64, nValue);
  return szBuf;
}

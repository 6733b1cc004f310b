/*
 * Formats into a stack buffer first and, if the text is longer, again into a string of the
 * measured size.
 */
#include "harness/core/Format.h"

#include <cstdio>

namespace harness {
std::string FormatV(const char* szFormat, va_list args) {
  if (szFormat == nullptr) return std::string();
  va_list copy;
  // The first pass uses up its argument list, so it gets a copy and args stays fresh for the
  // second.
  va_copy(copy, args);
  char szSmall[512];
  const int n = std::vsnprintf(szSmall, sizeof szSmall, szFormat, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<std::size_t>(n) < sizeof szSmall) return std::string(szSmall, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), szFormat, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}
}  // namespace harness

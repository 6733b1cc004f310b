#pragma once
// printf-style formatting into a string of any length, for the host's own
// variadic operations. A null format gives the empty text.
#include <cstdarg>
#include <string>

namespace harness {
std::string FormatV(const char* szFormat, va_list args);
}  // namespace harness

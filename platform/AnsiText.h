#pragma once
// Wide (UTF-16LE) texts from outside libraries turned into the client's
// multibyte code page (GBK), as the system's ANSI conversion does.
#include <cstddef>
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

// The text up to its first zero unit, never past nMaxUnits. A character
// the code page lacks (or a lone surrogate) becomes '?'.
MV_PLATFORM_API std::string WideToAnsi(const char16_t* pText, std::size_t nMaxUnits);

}  // namespace platform

#pragma once
// Opening a web address with the desktop's default program, as the shell's
// "Open" verb does for a link.
#include "platform/PlatformApi.h"

namespace platform {

// True for an address of the form http[s]://host[:port][/path][?query][#part]:
// a host of letters, digits, dots and dashes, a port of 1 to 65535, and
// nothing but printable, unreserved or reserved URL characters after it.
MV_PLATFORM_API bool IsWebAddress(const char* szText);

// Opens only what IsWebAddress accepts (false for anything else). No shell
// is involved: the opener, started by absolute path, gets the address as
// its one argument.
MV_PLATFORM_API bool OpenWebAddress(const char* szText);

// The host replaces the opener (the stand-in host records instead of
// starting a program); null restores the default.
using WebOpenerHandler = bool (*)(const char* szTarget);
MV_PLATFORM_API void SetWebOpenerHandler(WebOpenerHandler pHandler);

}  // namespace platform

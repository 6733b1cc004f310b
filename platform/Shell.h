#pragma once
// Opening a web address or a document of the client folder with the
// desktop's default program, as the shell's "Open" verb does.
#include "platform/PlatformApi.h"

namespace platform {

// Opens an http:// or https:// address, or a file inside the client
// folder; anything else is refused (false). No shell is involved: the
// opener gets the text as its one argument.
MV_PLATFORM_API bool OpenDocument(const char* szText);

// True for an address of the form http[s]://host[:port][/path][?query][#part]:
// a host of letters, digits, dots and dashes, a port of 1 to 65535, and
// nothing but printable, unreserved or reserved URL characters after it.
MV_PLATFORM_API bool IsWebAddress(const char* szText);

// Opens only what IsWebAddress accepts (false for anything else), with the
// same opener as OpenDocument.
MV_PLATFORM_API bool OpenWebAddress(const char* szText);

// The host replaces the opener (the stand-in host records instead of
// starting a program); null restores the default.
using OpenDocumentHandler = bool (*)(const char* szTarget);
MV_PLATFORM_API void SetOpenDocumentHandler(OpenDocumentHandler pHandler);

}  // namespace platform

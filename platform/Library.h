#pragma once
// Shared libraries of the client folder, opened by absolute path with
// dlopen(RTLD_NOW | RTLD_LOCAL): each keeps its own statics, as separate
// DLLs would.
#include "platform/PlatformApi.h"

namespace platform {

struct Library;

// szName is relative to the client folder (Windows separators allowed); a
// name that leaves the folder is refused. Null on failure; see
// LastLibraryError.
MV_PLATFORM_API Library* LoadClientLibrary(const char* szName);
// For the host's own use: an absolute path, taken as it is.
MV_PLATFORM_API Library* LoadLibraryAbsolute(const char* szPath);
// Null when the symbol is missing or either argument is null.
MV_PLATFORM_API void* GetLibrarySymbol(Library* pLibrary, const char* szSymbol);
MV_PLATFORM_API void FreeClientLibrary(Library* pLibrary);
// Text of the calling thread's last failure of the calls above; kept until
// the next failure. Never null.
MV_PLATFORM_API const char* LastLibraryError();

}  // namespace platform

#pragma once
// Shared libraries of the client folder, opened by absolute path with
// dlopen(RTLD_NOW | RTLD_LOCAL): each keeps its own statics, as separate
// DLLs would.
#include <cstdint>
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

struct Library;

// szName is relative to the client folder (Windows separators allowed); a
// name that leaves the folder is refused. Null on failure; see
// LastLibraryError.
MV_PLATFORM_API Library* LoadClientLibrary(const char* szName);
// For the host's own use: an absolute path, taken as it is.
MV_PLATFORM_API Library* LoadLibraryAbsolute(const char* szPath);
// A system library by its bare file name, found where the system looks
// for libraries. A name with a folder is refused.
MV_PLATFORM_API Library* LoadSystemLibrary(const char* szName);
// Null when the symbol is missing or either argument is null.
MV_PLATFORM_API void* GetLibrarySymbol(Library* pLibrary, const char* szSymbol);
MV_PLATFORM_API void FreeClientLibrary(Library* pLibrary);
// Text of the calling thread's last failure of the calls above; kept until
// the next failure. Never null.
MV_PLATFORM_API const char* LastLibraryError();

// The library (or program) that holds the address: its path, the address's
// offset from the library's load address and the name of the exported
// symbol it lies in (empty when none is known). False when no library
// holds it.
MV_PLATFORM_API bool DescribeAddress(const void* pAddress, std::string& strLibrary, std::uint64_t& nOffset,
                                     std::string& strSymbol);

}  // namespace platform

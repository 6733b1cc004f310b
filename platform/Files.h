#pragma once
// Whole-file helpers. Every path goes through MapPath first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

// True for an existing regular file (through symlinks); folders are
// IsDirectory's.
MV_PLATFORM_API bool FileExists(const char* szPath);
// Size in bytes of a regular file, -1 when missing.
MV_PLATFORM_API std::int64_t FileSize(const char* szPath);
// True for a regular file (through symlinks) that this process may run.
MV_PLATFORM_API bool IsExecutableFile(const char* szPath);
// True when anything is at the path: a file of any kind, a folder, or a
// link (even one that leads nowhere). A file that cannot be read exists.
MV_PLATFORM_API bool PathExists(const char* szPath);
MV_PLATFORM_API bool DeleteFile(const char* szPath);
// Renames szFrom to szTo in one step, replacing a file already at szTo.
MV_PLATFORM_API bool MoveFileOver(const char* szFrom, const char* szTo);
MV_PLATFORM_API bool IsDirectory(const char* szPath);
// Creates the folder and any missing parents; true if it exists afterwards.
MV_PLATFORM_API bool CreateDirectories(const char* szPath);

// The whole file into strOut; strOut is untouched on failure.
MV_PLATFORM_API bool ReadWholeFile(const char* szPath, std::string& strOut);
// Replaces the file so that a reader sees either the old or the new bytes:
// a temporary file in the same folder, flushed to disk, renamed over the
// old one. Missing parent folders are created; an existing file keeps its
// permissions. bInsideClientFolder: the file's folder, once made, must
// resolve inside the client folder, or nothing is written.
MV_PLATFORM_API bool WriteFileAtomic(const char* szPath, const void* pData, std::size_t nSize,
                                     bool bInsideClientFolder = false);
// Owner-only files (mode 0600), never written through a link left in
// their place. CreatePrivateFile opens a new file for writing ("wb"); null
// when anything is at the path already. WritePrivateFile replaces the file
// through a temporary file beside it, renamed in place.
MV_PLATFORM_API std::FILE* CreatePrivateFile(const char* szPath);
MV_PLATFORM_API bool WritePrivateFile(const char* szPath, const void* pData, std::size_t nSize);
// Appends to the file, creating it and its parent folders when missing.
MV_PLATFORM_API bool AppendToFile(const char* szPath, const void* pData, std::size_t nSize);

}  // namespace platform

#pragma once
// The modules write Windows paths (".\\config\\systemconfig.ini",
// "ResBin\\Wrp\\x.bin"), relative to the client folder, which is the
// current working directory. Texts are GBK: a '\\' that is the second byte
// of a double-byte character is left alone.
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

// "\\" becomes "/", a leading ".\\" or "./" is dropped and repeated
// separators collapse. When that path does not exist, each component is
// looked up ignoring letter case ("ResBin/Wrp/X.BIN" finds
// "resbin/wrp/x.bin"); the components found are used with their case on
// disk and the rest stay as written, so a write creates them that way.
// Null gives an empty string.
MV_PLATFORM_API std::string MapPath(const char* szPath);

// Absolute path of the current working directory; empty if unknown.
MV_PLATFORM_API std::string ClientFolder();

// True for a relative path that stays inside the client folder: no
// absolute start, no drive letter, no ".." leading out, no ".." after a
// component that does not exist yet (once created, the kernel would
// resolve it through whatever link follows), and no existing symlink on
// the way that resolves outside. Used to refuse paths that come
// from scripts, files or peers.
MV_PLATFORM_API bool IsInsideClientFolder(const char* szPath);
// True when the existing path, every link on it followed, lies inside the
// client folder. Writers confined to the folder check the final parent
// with it once the folders are made.
MV_PLATFORM_API bool ResolvesInsideClientFolder(const std::string& strExistingPath);

// The absolute path with every link, "." and ".." resolved, of an existing
// path taken as it is (not mapped); empty when it cannot be resolved.
MV_PLATFORM_API std::string RealPath(const char* szPath);

// ClientFolder() + "/" + MapPath(szName), for loading libraries and
// starting programs by absolute path. Meant for relative names; check
// outside names with IsInsideClientFolder first. Null gives an empty string.
MV_PLATFORM_API std::string ClientPath(const char* szName);

}  // namespace platform

#pragma once
// Windows private-profile (ini) files: "[section]" lines, "key=value"
// lines, ';' comment lines. Section and key names ignore letter case;
// names and values are trimmed of blanks; a value wrapped in one pair of
// matching quotes (" or ') loses them. The first section of a name and the
// first key of a name in it count. A missing file reads as empty.
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

// The leading signed decimal integer of the value ("12abc" is 12, "abc" is
// 0, out of range clamps to INT_MIN/INT_MAX); nDefault when the key is
// missing.
MV_PLATFORM_API int GetProfileInt(const char* szSection, const char* szKey, int nDefault, const char* szFile);

// The value, or szDefault (null reads as "") when the key is missing.
MV_PLATFORM_API std::string GetProfileString(const char* szSection, const char* szKey, const char* szDefault,
                                             const char* szFile);

// Sets the key, keeping every other line of the file byte for byte: an
// existing key's value is replaced in place, a new key goes at the end of
// its section, a new section at the end of the file (which is created when
// missing). A null value deletes the key, a null key the whole section.
// Names and values that would change the file's structure (line breaks, a
// '=' in a key, a ']' in a section) are refused. The file is replaced
// atomically; with bInsideClientFolder only inside the client folder (see
// WriteFileAtomic).
MV_PLATFORM_API bool WriteProfileString(const char* szSection, const char* szKey, const char* szValue,
                                        const char* szFile, bool bInsideClientFolder = false);

}  // namespace platform

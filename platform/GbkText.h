#pragma once
// Byte-level helpers for GBK texts (names in paths and ini files). The
// second byte of a GBK character may be '\\', ']' or a letter, so scans
// and case folding must step over whole characters. Internal: not exported.
#include <cstddef>
#include <string_view>

namespace platform {

// Length in bytes (1 or 2) of the character starting at s[i].
std::size_t GbkCharLen(std::string_view s, std::size_t i);

// Equality ignoring ASCII letter case; the bytes of double-byte
// characters compare exactly.
bool GbkEqualNoCase(std::string_view a, std::string_view b);

// Position of the first single-byte character c at or after nFrom, or npos.
std::size_t GbkFind(std::string_view s, char c, std::size_t nFrom = 0);

}  // namespace platform

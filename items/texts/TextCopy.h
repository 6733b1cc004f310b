#pragma once
// Copying a GBK text into a fixed buffer: at most nSize - 1 bytes, never
// the first half of a double-byte character alone, always terminated.
#include <cstddef>
#include <string_view>

// Returns the number of bytes copied; nothing is written when pDst is null
// or nSize is 0.
std::size_t CopyGbkText(char* pDst, std::size_t nSize, std::string_view text);
// The length of the longest prefix of text within nMax bytes that ends on
// a character boundary.
std::size_t GbkPrefixLength(std::string_view text, std::size_t nMax);

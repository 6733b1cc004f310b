#pragma once
// Paths in the crash information block are wide (UTF-16LE) texts. Paths
// here are bytes, mostly UTF-8: bytes that are not UTF-8 travel as the lone
// surrogates U+DC80..U+DCFF, so every path converts back unchanged.
#include <cstddef>
#include <string>
#include <string_view>

// Writes at most nRoom - 1 units and a terminator; false (and an empty
// text) when the path does not fit.
bool PathToWide(std::string_view path, char16_t* pOut, std::size_t nRoom);
// Up to the terminator or nMax units.
std::string WideToPath(const char16_t* pText, std::size_t nMax);

/*
 * Walks GBK text one whole character at a time, so that searches and case-blind comparisons don't
 * mistake a trail byte for an ASCII character.
 */
#include "platform/GbkText.h"

namespace platform {

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t GbkCharLen(std::string_view s, std::size_t i) {
  // The bytes 0x81 0x5C form one character, so that 0x5C is not seen as a backslash. A lead byte
  // at the end, or before an invalid trail byte, counts as one byte.
  if (i + 1 < s.size() && IsLeadByte(static_cast<unsigned char>(s[i])) &&
      IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
    return 2;
  }
  return 1;
}

bool GbkEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    std::size_t n = GbkCharLen(a, i);
    if (n != GbkCharLen(b, i)) return false;
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

std::size_t GbkFind(std::string_view s, char c, std::size_t nFrom) {
  for (std::size_t i = nFrom; i < s.size(); i += GbkCharLen(s, i)) {
    if (s[i] == c) return i;
  }
  return std::string_view::npos;
}

}  // namespace platform

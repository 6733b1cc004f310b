/*
 * Measures how much of a GBK text fits, then copies that prefix and terminates it.
 */
#include "items/texts/TextCopy.h"

#include <cstring>

#include "framework/GbkText.h"

std::size_t GbkPrefixLength(std::string_view text, std::size_t nMax) {
  std::size_t n = 0;
  while (n < text.size()) {
    // A lead byte that ends the text counts as one byte, so n cannot run past text.size().
    const std::size_t nChar =
        IsGbkLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    // With nMax 3, two double-byte characters give 2.
    if (n + nChar > nMax) break;
    n += nChar;
  }
  return n;
}

std::size_t CopyGbkText(char* pDst, std::size_t nSize, std::string_view text) {
  if (pDst == nullptr || nSize == 0) return 0;
  const std::size_t n = GbkPrefixLength(text, nSize - 1);
  if (n != 0) std::memcpy(pDst, text.data(), n);
  pDst[n] = 0;
  return n;
}

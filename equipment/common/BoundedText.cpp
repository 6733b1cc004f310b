/*
 * Appends plain or formatted pieces to a length-limited text; formatted ones are expanded first
 * and then go through Append, so both obey the same limit and stop after the first cut.
 */
#include "equipment/common/BoundedText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "framework/GbkText.h"

CBoundedText& CBoundedText::Append(std::string_view text) {
  if (m_bCut) return *this;
  const std::string_view whole = GbkWholePrefix(text);
  const std::string_view fits = GbkWholePrefix(whole, m_nMax - m_text.size());
  // Measured against the whole characters, so dropping a broken trailing byte is no cut. With 2
  // bytes left, two double-byte characters add one and set the flag.
  m_bCut = fits.size() < whole.size();
  m_text.append(fits.data(), fits.size());
  return *this;
}

CBoundedText& CBoundedText::AppendFormat(const char* szFormat, ...) {
  if (m_bCut || szFormat == nullptr) return *this;
  char szLine[512];
  va_list args;
  va_start(args, szFormat);
  const int nLength = std::vsnprintf(szLine, sizeof szLine, szFormat, args);
  va_end(args);
  if (nLength < 0) return *this;
  if (static_cast<std::size_t>(nLength) < sizeof szLine) return Append(std::string_view(szLine, nLength));
  // A longer piece is formatted again at its full length.
  std::vector<char> line(static_cast<std::size_t>(nLength) + 1);
  // The first vsnprintf consumed the arguments, so they have to be started again.
  va_start(args, szFormat);
  std::vsnprintf(line.data(), line.size(), szFormat, args);
  va_end(args);
  return Append(std::string_view(line.data(), nLength));
}

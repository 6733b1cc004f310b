/*
 * Cuts text into lines or down to a byte limit, working on copies.
 */
#include "game/helpers/GameHelpers.h"

#include "framework/GbkText.h"

std::vector<std::string> SplitTextLines(const std::string& strData) {
  std::vector<std::string> lines;
  std::size_t nPos = 0;
  while (nPos < strData.size()) {
    std::size_t nEnd = strData.find('\n', nPos);
    if (nEnd == std::string::npos) nEnd = strData.size();
    lines.push_back(strData.substr(nPos, nEnd - nPos));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    // Steps past the newline, so "a\n\nb\n" gives "a", "" and "b", with no empty line at the end.
    nPos = nEnd + 1;
  }
  return lines;
}

std::string CutGbkText(const std::string& strText, std::size_t nMaxBytes) {
  std::size_t n = 0;
  while (n < strText.size()) {
    const std::size_t nChar = IsGbkLeadByte(static_cast<unsigned char>(strText[n])) && n + 1 < strText.size() ? 2 : 1;
    // With two double-byte characters and a limit of 3, n stops at 2.
    if (n + nChar > nMaxBytes) break;
    n += nChar;
  }
  return strText.substr(0, n);
}

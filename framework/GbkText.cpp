#include "framework/GbkText.h"

#include <cstdio>

std::string_view GbkWholePrefix(std::string_view text, std::size_t nMaxBytes) {
  std::size_t n = 0;
  while (n < text.size()) {
    std::size_t nChar = 1;
    if (IsGbkLeadByte(static_cast<unsigned char>(text[n]))) {
      if (n + 1 >= text.size()) break;
      if (IsGbkTrailByte(static_cast<unsigned char>(text[n + 1]))) nChar = 2;
    }
    if (nChar > nMaxBytes - n) break;
    n += nChar;
  }
  return text.substr(0, n);
}

std::string EscapeScriptText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsGbkLeadByte(c)) {
      if (i + 1 < text.size() && IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]))) {
        out += static_cast<char>(c);
        const char trail = text[++i];
        if (trail == '\\') out += '\\';
        out += trail;
      } else {
        out += '?';
      }
      continue;
    }
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xFF) {
          char szEscape[8];
          std::snprintf(szEscape, sizeof szEscape, "\\%03u", c);
          out += szEscape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string EscapeScriptText(const char* szText) {
  return szText ? EscapeScriptText(std::string_view(szText)) : std::string();
}

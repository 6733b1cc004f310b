/*
 * Converts paths between bytes and UTF-16 without keeping any state. PathToWide asks DecodeUtf8
 * whether a valid sequence starts at each position and escapes the byte if none does; WideToPath
 * undoes the escape.
 */
#include "login/crash/CrashText.h"

namespace {

// The code point of a well-formed UTF-8 sequence at s[i] and its length, or 0.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  // The top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte such as 0x80
  // cannot start a sequence and gives 0.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point for each length, which rejects overlong forms: C0 AF gives 0x2F, below
  // 0x80. Surrogates are refused too, or ED B2 80 would become U+DC80 and convert back as the
  // single byte 0x80.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

bool PathToWide(std::string_view path, char16_t* pOut, std::size_t nRoom) {
  if (pOut == nullptr || nRoom == 0) return false;
  std::size_t n = 0;
  auto put = [&](char16_t u) {
    // Keeps one unit free for the terminator.
    if (n + 1 >= nRoom) return false;
    pOut[n++] = u;
    return true;
  };
  for (std::size_t i = 0; i < path.size();) {
    char32_t cp = 0;
    const std::size_t nLen = DecodeUtf8(path, i, cp);
    bool bOk;
    if (nLen == 0) {
      // ASCII always decodes, so only bytes from 0x80 up get here: 0xE9 becomes 0xDCE9.
      bOk = put(static_cast<char16_t>(0xDC00 | static_cast<unsigned char>(path[i])));
      i += 1;
    } else if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
      bOk = put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10))) &&
            put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      i += nLen;
    } else {
      bOk = put(static_cast<char16_t>(cp));
      i += nLen;
    }
    if (!bOk) {
      // A cut path could name another file, so nothing is returned.
      pOut[0] = 0;
      return false;
    }
  }
  pOut[n] = 0;
  return true;
}

std::string WideToPath(const char16_t* pText, std::size_t nMax) {
  std::string out;
  if (pText == nullptr) return out;
  for (std::size_t i = 0; i < nMax && pText[i] != 0; ++i) {
    char32_t cp = pText[i];
    // The second half of a valid pair never gets here, because the branch below skips it.
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
      out += static_cast<char>(cp & 0xFF);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < nMax && pText[i + 1] >= 0xDC00 && pText[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (pText[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

/*
 * Converts between GBK and UTF-8 and between bytes and hex digits. Pure ASCII is returned as it
 * is, being the same in both encodings; other text goes through Convert, which finds each
 * character's length by trying.
 */
#include "harness/core/Gbk.h"

#include <iconv.h>

#include <cstdio>

namespace harness {
namespace {
// Converts one character at a time so that a bad byte is replaced rather
// than ending the conversion.
std::string Convert(const char* szTo, const char* szFrom, std::string_view in, bool bHexBad, std::size_t nMaxChar) {
  iconv_t cd = iconv_open(szTo, szFrom);
  // Without a converter for this pair the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2);
  std::size_t i = 0;
  while (i < in.size()) {
    bool bDone = false;
    // Tries 1 byte, then 2, up to nMaxChar: a two-byte GBK character is incomplete at n = 1,
    // converts at n = 2, and i moves on by 2.
    for (std::size_t n = 1; n <= nMaxChar && i + n <= in.size() && !bDone; ++n) {
      char szOut[16];
      char* pIn = const_cast<char*>(in.data() + i);
      char* pOut = szOut;
      std::size_t nIn = n, nOut = sizeof szOut;
      // Resets the converter so that a failed attempt leaves no state behind for the next.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) && nIn == 0) {
        out.append(szOut, sizeof szOut - nOut);
        i += n;
        bDone = true;
      }
    }
    if (!bDone) {
      if (bHexBad) {
        char sz[8];
        // Only this byte is consumed: a rejected 0xFF becomes the four characters \xFF, and the
        // next byte is tried afresh.
        std::snprintf(sz, sizeof sz, "\\x%02X", static_cast<unsigned char>(in[i]));
        out += sz;
      } else {
        // A whole character gives one mark: an emoji of four bytes, which GBK lacks, becomes a
        // single question mark.
        out += '?';
        // Skip the rest of a multi-byte UTF-8 sequence.
        ++i;
        while (i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80) ++i;
        continue;
      }
      ++i;
    }
  }
  iconv_close(cd);
  return out;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}
}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  return Convert("UTF-8", "GBK", gbk, true, 2);
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert("GBK", "UTF-8", utf8, false, 4);
}

std::string ToHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Builds the bytes apart and moves them at the end, so on odd length or a bad digit out keeps its
// old content. "7F" gives 7 * 16 + 15 = 127.
bool FromHex(std::string_view hex, std::string& out) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return false;
  std::string result;
  result.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    result += static_cast<char>(hi * 16 + lo);
  }
  out = std::move(result);
  return true;
}
}  // namespace harness

#include "platform/AnsiText.h"

#include <iconv.h>

namespace platform {

std::string WideToAnsi(const char16_t* pText, std::size_t nMaxUnits) {
  std::string out;
  if (pText == nullptr) return out;
  std::size_t nUnits = 0;
  while (nUnits < nMaxUnits && pText[nUnits] != 0) ++nUnits;
  if (nUnits == 0) return out;
  iconv_t cd = iconv_open("GBK", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t i = 0; i < nUnits; ++i) out += pText[i] < 0x80 ? static_cast<char>(pText[i]) : '?';
    return out;
  }
  // One character at a time, so that one that does not convert is replaced
  // and the rest still goes through.
  for (std::size_t i = 0; i < nUnits;) {
    const bool bPair = pText[i] >= 0xD800 && pText[i] <= 0xDBFF && i + 1 < nUnits && pText[i + 1] >= 0xDC00 &&
                       pText[i + 1] <= 0xDFFF;
    const std::size_t nChar = bPair ? 2 : 1;
    unsigned char in[4];
    for (std::size_t k = 0; k < nChar; ++k) {
      in[2 * k] = static_cast<unsigned char>(pText[i + k] & 0xFF);
      in[2 * k + 1] = static_cast<unsigned char>(pText[i + k] >> 8);
    }
    char szOut[8];
    char* pIn = reinterpret_cast<char*>(in);
    char* pOut = szOut;
    std::size_t nIn = 2 * nChar, nOut = sizeof szOut;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) && nIn == 0) {
      out.append(szOut, sizeof szOut - nOut);
    } else {
      out += '?';
    }
    i += nChar;
  }
  iconv_close(cd);
  return out;
}

}  // namespace platform

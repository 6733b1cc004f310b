#include "login/text/CharStr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/kernel.h"
#include "platform/NetAddress.h"

int GetCharKind(int nPos, const unsigned char* szText) {
  const int nLength = szText ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(szText))) : 0;
  if (nPos < 0 || nPos >= nLength) {
    ReportAssert("pos < (int)strlen(buffer)", ".\\charstr", __LINE__);
    return 0;
  }
  int nState = 0;
  for (int i = 0; i <= nPos; ++i) {
    const unsigned char c = szText[i];
    if (nState == 1) {
      nState = 2;
    } else if (nState == 2) {
      nState = c >= 0x80 ? 1 : 0;
    } else {
      nState = (c >= 0x81 && c <= 0xFE) ? 1 : 0;
    }
  }
  return nState;
}

void TruncateText(char* pDst, int nLen, const unsigned char* szSrc, bool bEllipsis) {
  if (pDst == nullptr) return;
  if (nLen < 0) nLen = 0;
  if (szSrc == nullptr) {
    pDst[0] = 0;
    return;
  }
  const int nSrcLen = static_cast<int>(std::strlen(reinterpret_cast<const char*>(szSrc)));
  if (nLen >= nSrcLen) {
    // The text and zero bytes up to nLen, and the terminator after them.
    std::memset(pDst, 0, static_cast<std::size_t>(nLen) + 1);
    std::memcpy(pDst, szSrc, static_cast<std::size_t>(nSrcLen));
    return;
  }
  const bool bDots = bEllipsis && nLen > 3;
  if (bDots) nLen -= 3;
  if (nLen > 0 && GetCharKind(nLen - 1, szSrc) == 1) --nLen;
  if (nLen <= 0) {
    ReportAssert("len > 0", ".\\charstr", __LINE__);
    pDst[0] = 0;
    return;
  }
  std::memcpy(pDst, szSrc, static_cast<std::size_t>(nLen));
  if (bDots) {
    std::memcpy(pDst + nLen, "...", 3);
    nLen += 3;
  }
  pDst[nLen] = 0;
}

bool ResolveFirstIPv4(const char* szName, char* szOut) {
  std::uint32_t nAddr = 0;
  if (szOut == nullptr || !platform::ResolveIpv4(szName, nAddr)) return false;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&nAddr);
  std::snprintf(szOut, 16, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return true;
}

const char* ChooseResolvedAddr(const char* szName, const char* szFirst, const char* szSecond) {
  char szResolved[16] = {};
  if (ResolveFirstIPv4(szName, szResolved)) {
    if (std::strncmp(szResolved, szSecond, 16) == 0) return szSecond;
    if (std::strncmp(szResolved, szFirst, 16) == 0) return szFirst;
  }
  return (std::rand() % 2 == 0) ? szFirst : szSecond;
}

bool ParseZoneAddr(const char* szText, char* pDst, int nDstLen, int* pPort) {
  if (szText == nullptr || pDst == nullptr || nDstLen <= 0) return false;
  const char* pBar = std::strchr(szText, '|');
  if (pBar == nullptr) return false;
  std::string strName(szText, static_cast<std::size_t>(pBar - szText));
  const std::size_t nColon = strName.find(':');
  if (nColon != std::string::npos && nColon + 1 < strName.size()) {
    if (pPort != nullptr) *pPort = std::atoi(strName.c_str() + nColon + 1);
    strName.resize(nColon);
  } else if (nColon != std::string::npos) {
    strName.resize(nColon);
  }
  const char* pRest = pBar + 1;
  const char* pBar2 = std::strchr(pRest, '|');
  std::string strChosen;
  if (pBar2 != nullptr) {
    const std::string strFirst(pRest, static_cast<std::size_t>(pBar2 - pRest));
    const std::string strSecond(pBar2 + 1);
    strChosen = ChooseResolvedAddr(strName.c_str(), strFirst.c_str(), strSecond.c_str());
  } else {
    strChosen = pRest;
  }
  const std::size_t nCopy = strChosen.size() < static_cast<std::size_t>(nDstLen - 1)
                                ? strChosen.size()
                                : static_cast<std::size_t>(nDstLen - 1);
  std::memcpy(pDst, strChosen.data(), nCopy);
  pDst[nCopy] = 0;
  return true;
}

void StripTcpPrefix(const char* szText, char* pDst, int nDstLen) {
  if (szText == nullptr || szText[0] == 0 || pDst == nullptr || nDstLen <= 0) return;
  const char* pHost = szText;
  if (strncasecmp(szText, "tcp://", 6) == 0) pHost += 6;
  const char* pColon = std::strrchr(szText, ':');
  const char* pEnd = (pColon != nullptr && pColon >= pHost) ? pColon : szText + std::strlen(szText);
  const int nHost = static_cast<int>(pEnd - pHost);
  if (nHost < nDstLen) {
    std::memcpy(pDst, pHost, static_cast<std::size_t>(nHost));
    pDst[nHost] = 0;
  }
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool HexToBytes(const char* szHex, unsigned char* pOut, int nCapacity, int* pCount) {
  if (pCount != nullptr) *pCount = 0;
  if (szHex == nullptr || pOut == nullptr || nCapacity < 0) return false;
  const std::size_t nLength = std::strlen(szHex);
  if ((nLength + 1) / 2 > static_cast<std::size_t>(nCapacity)) return false;
  int nCount = 0;
  for (std::size_t i = 0; i < nLength; i += 2) {
    const int nHigh = HexDigit(szHex[i]);
    const int nLow = i + 1 < nLength ? HexDigit(szHex[i + 1]) : 0;
    if (nHigh < 0 || nLow < 0) return false;
    // A last single digit stands alone: "abc" is 0xab, 0x0c.
    pOut[nCount++] = static_cast<unsigned char>(i + 1 < nLength ? (nHigh << 4 | nLow) : nHigh);
  }
  if (pCount != nullptr) *pCount = nCount;
  return true;
}

#include "login/proxy/Proxy.h"

#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Helpers.h"
#include "login/proxy/ProxyNtlm.h"
#include "platform/NetAddress.h"
#include "platform/Paths.h"
#include "platform/Socket.h"

namespace {

std::atomic<std::uint32_t> g_nConnectMs{10000};
std::atomic<std::uint32_t> g_nReceiveMs{10000};

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kReplySize = 1024;
constexpr int kHttpsPort = 443;

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Copies at most 255 characters; a longer value would be a different
// credential, so it is refused rather than cut.
bool CopyValue(char (&szOut)[kProxyTextSize], std::string_view value) {
  if (value.size() >= kProxyTextSize) return false;
  std::memcpy(szOut, value.data(), value.size());
  szOut[value.size()] = 0;
  return true;
}

bool ParseServer(std::string_view value, std::uint32_t& nServer) {
  char sz[32];
  if (value.size() >= sizeof sz) return false;
  std::memcpy(sz, value.data(), value.size());
  sz[value.size()] = 0;
  return platform::ParseIpv4(sz, nServer);
}

bool ParsePort(std::string_view value, std::uint16_t& nPort) {
  if (value.empty() || value.size() > 5) return false;
  unsigned n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + unsigned(c - '0');
  }
  if (n == 0 || n > 65535) return false;
  nPort = static_cast<std::uint16_t>(n);
  return true;
}

// One "key=value" line for the entry the last section line selected.
void ApplyKey(stProxySettings& settings, int nSection, std::string_view key, std::string_view value) {
  if (key == "proxy_type") {
    settings.nType = value == "socks5" ? PROXY_SOCKS5 : value == "socks4" ? PROXY_SOCKS4 : value == "https" ? PROXY_HTTP : PROXY_NONE;
    return;
  }
  std::int16_t* pFlags = nullptr;
  std::uint32_t* pServer = nullptr;
  std::uint16_t* pPort = nullptr;
  char(*pUser)[kProxyTextSize] = nullptr;
  char(*pPassword)[kProxyTextSize] = nullptr;
  char(*pDomain)[kProxyTextSize] = nullptr;
  if (nSection == PROXY_SOCKS5) {
    stProxySocks5& e = settings.socks5;
    pFlags = &e.nFlags, pServer = &e.nServer, pPort = &e.nPort, pUser = &e.szUserName, pPassword = &e.szPassword;
  } else if (nSection == PROXY_SOCKS4) {
    stProxySocks4& e = settings.socks4;
    pFlags = &e.nFlags, pServer = &e.nServer, pPort = &e.nPort;
  } else if (nSection == PROXY_HTTP) {
    stProxyHttp& e = settings.http;
    pFlags = &e.nFlags, pServer = &e.nServer, pPort = &e.nPort, pUser = &e.szUserName, pPassword = &e.szPassword;
    pDomain = &e.szDomain;
  } else {
    return;
  }
  if (key == "server" && ParseServer(value, *pServer)) *pFlags |= PROXY_HAS_SERVER;
  else if (key == "port" && ParsePort(value, *pPort)) *pFlags |= PROXY_HAS_PORT;
  else if (key == "username" && pUser && CopyValue(*pUser, value)) *pFlags |= PROXY_HAS_USERNAME;
  else if (key == "password" && pPassword && CopyValue(*pPassword, value)) *pFlags |= PROXY_HAS_PASSWORD;
  else if (key == "domain" && pDomain && CopyValue(*pDomain, value)) *pFlags |= PROXY_HAS_DOMAIN;
}

void ApplyLine(stProxySettings& settings, int& nSection, char* szLine) {
  TrimText(szLine);
  if (strcasecmp(szLine, "[socks5]") == 0) nSection = PROXY_SOCKS5;
  else if (strcasecmp(szLine, "[socks4]") == 0) nSection = PROXY_SOCKS4;
  else if (strcasecmp(szLine, "[https]") == 0) nSection = PROXY_HTTP;
  if (szLine[0] == '[') return;
  std::string_view key, value;
  if (SplitSettingsLine(szLine, key, value)) ApplyKey(settings, nSection, key, value);
}

// --- the handshakes -------------------------------------------------------

struct stTarget {
  std::uint32_t nAddr;  // network order
  std::uint16_t nPort;  // host order
  char szAddr[platform::kIpv4TextSize];
};

int ConnectTo(std::uint32_t nAddr, int nPort) {
  const std::string strAddr = platform::FormatIpv4(nAddr);
  if (strAddr.empty()) return -1;
  return platform::TcpConnect(strAddr.c_str(), nPort, g_nConnectMs.load());
}

bool Send(int fd, const void* pData, std::size_t nSize) {
  return platform::SendAll(fd, pData, nSize, g_nReceiveMs.load()) == static_cast<int>(nSize);
}

// A fixed-size reply: all of it within the time limit, however the proxy
// splits it into packets.
bool Receive(int fd, void* pBuffer, std::size_t nSize) { return platform::RecvExact(fd, pBuffer, nSize, g_nReceiveMs.load()); }

int Socks5(int& fd, const stProxySocks5& proxy, const stTarget& target) {
  fd = ConnectTo(proxy.nServer, proxy.nPort);
  if (fd < 0) return -1000;
  const unsigned char greeting[4] = {5, 2, 0, 2};
  if (!Send(fd, greeting, sizeof greeting)) return -999;
  unsigned char choice[2];
  if (!Receive(fd, choice, sizeof choice) || choice[0] != 5) return -998;
  if (choice[1] == 2) {
    // The password leaves only now, when the proxy has asked for it.
    const std::size_t nUser = strnlen(proxy.szUserName, 255);
    const std::size_t nPassword = strnlen(proxy.szPassword, 255);
    unsigned char request[3 + 255 + 255];
    std::size_t n = 0;
    request[n++] = 1;
    request[n++] = static_cast<unsigned char>(nUser);
    std::memcpy(request + n, proxy.szUserName, nUser);
    n += nUser;
    request[n++] = static_cast<unsigned char>(nPassword);
    std::memcpy(request + n, proxy.szPassword, nPassword);
    n += nPassword;
    const bool bSent = Send(fd, request, n);
    std::memset(request, 0, sizeof request);
    if (!bSent) return -997;
    unsigned char status[2];
    if (!Receive(fd, status, sizeof status) || status[0] != 1 || status[1] != 0) return -996;
  } else if (choice[1] != 0) {
    return -998;
  }
  unsigned char request[10] = {5, 1, 0, 1};
  std::memcpy(request + 4, &target.nAddr, 4);
  request[8] = static_cast<unsigned char>(target.nPort >> 8);
  request[9] = static_cast<unsigned char>(target.nPort);
  if (!Send(fd, request, sizeof request)) return -995;
  // The reply is read to its exact end, so none of it is left in the
  // stream for the tunnelled protocol to take as its own.
  unsigned char reply[4 + 1 + 255 + 2];
  if (!Receive(fd, reply, 4) || reply[0] != 5 || reply[1] != 0) return -994;
  std::size_t nRest = 0;
  if (reply[3] == 1) {
    nRest = 4 + 2;
  } else if (reply[3] == 4) {
    nRest = 16 + 2;
  } else if (reply[3] == 3) {
    if (!Receive(fd, reply + 4, 1)) return -994;
    nRest = std::size_t(reply[4]) + 2;
  } else {
    return -994;
  }
  if (!Receive(fd, reply + 5, nRest)) return -994;
  return 0;
}

int Socks4(int& fd, const stProxySocks4& proxy, const stTarget& target) {
  fd = ConnectTo(proxy.nServer, proxy.nPort);
  if (fd < 0) return -3000;
  unsigned char request[9] = {4, 1};
  request[2] = static_cast<unsigned char>(target.nPort >> 8);
  request[3] = static_cast<unsigned char>(target.nPort);
  std::memcpy(request + 4, &target.nAddr, 4);
  request[8] = 0;  // an empty user id
  if (!Send(fd, request, sizeof request)) return -2999;
  unsigned char reply[8];
  if (!Receive(fd, reply, sizeof reply) || reply[0] != 0 || reply[1] != 90) return -2998;
  return 0;
}

// An HTTP reply head, terminated: read until the blank line that ends it,
// at most 1024 bytes, within the time limit.
struct stHttpReply {
  char szText[kReplySize + 1];
  std::size_t nLength;
};

bool ReadHttpReply(int fd, stHttpReply& reply) {
  reply.nLength = 0;
  reply.szText[0] = 0;
  while (reply.nLength < kReplySize) {
    const int n = platform::RecvSome(fd, reply.szText + reply.nLength, kReplySize - reply.nLength, g_nReceiveMs.load());
    if (n <= 0) break;
    reply.nLength += static_cast<std::size_t>(n);
    reply.szText[reply.nLength] = 0;
    if (std::strstr(reply.szText, "\r\n\r\n") != nullptr) break;
  }
  return reply.nLength > 0;
}

// The number after the first space, ending at a space, CR or LF; -1 when
// there is none.
int HttpStatus(const stHttpReply& reply) {
  const char* p = std::strchr(reply.szText, ' ');
  if (p == nullptr) return -1;
  ++p;
  int nStatus = 0;
  int nDigits = 0;
  for (; *p && *p != ' ' && *p != '\r' && *p != '\n'; ++p) {
    if (*p < '0' || *p > '9' || ++nDigits > 3) return -1;
    nStatus = nStatus * 10 + (*p - '0');
  }
  return nDigits ? nStatus : -1;
}

// The value after "Proxy-Authenticate: <scheme>" of some header line
// (names and scheme ignore case), up to a blank; null when no line offers
// that scheme.
const char* FindAuthenticate(const stHttpReply& reply, const char* szScheme, std::size_t& nLength) {
  static constexpr std::string_view kHeader = "Proxy-Authenticate:";
  const std::size_t nScheme = std::strlen(szScheme);
  for (const char* p = reply.szText; p != nullptr && *p; p = std::strchr(p, '\n'), p = p ? p + 1 : p) {
    if (strncasecmp(p, kHeader.data(), kHeader.size()) != 0) continue;
    const char* v = p + kHeader.size();
    while (*v == ' ' || *v == '\t') ++v;
    if (strncasecmp(v, szScheme, nScheme) != 0) continue;
    v += nScheme;
    if (*v != 0 && *v != ' ' && *v != '\r' && *v != '\n') continue;
    while (*v == ' ' || *v == '\t') ++v;
    nLength = std::strcspn(v, " \t\r\n");
    return v;
  }
  return nullptr;
}

constexpr const char* kHttpTail = "Accept: */*\r\nContent-Type: text/html\r\nProxy-Connection: Keep-Alive\r\nContent-length: 0\r\n\r\n";

// What the no-authentication attempts learnt: which schemes the proxy asked for.
struct stHttpOffer {
  bool bBasic = false;
};

// 0, -1 (no connection), or the attempt's failure code.
int HttpPlain(int& fd, std::uint32_t nProxy, int nProxyPort, const stTarget& target, int nPort, stHttpOffer& offer) {
  fd = ConnectTo(nProxy, nProxyPort);
  if (fd < 0) return -2000;
  char szRequest[512];
  SafeSprintf(szRequest, sizeof szRequest, "CONNECT %s:%d HTTP/1.1\r\n%s", target.szAddr, nPort, kHttpTail);
  if (!Send(fd, szRequest, std::strlen(szRequest))) return -1998;
  stHttpReply reply;
  if (!ReadHttpReply(fd, reply)) return -1997;
  const int nStatus = HttpStatus(reply);
  std::size_t nIgnored = 0;
  if (nStatus == 407 && FindAuthenticate(reply, "Basic", nIgnored) != nullptr) offer.bBasic = true;
  return nStatus == 200 ? 0 : -1997;
}

int HttpBasic(int& fd, const stProxyHttp& proxy, const stTarget& target, int nPort) {
  char szCredentials[128];
  if (SafeSprintf(szCredentials, sizeof szCredentials, "%s:%s", proxy.szUserName, proxy.szPassword) < 0) {
    // Cut credentials are wrong credentials: they are not sent at all.
    std::memset(szCredentials, 0, sizeof szCredentials);
    return -1996;
  }
  char szEncoded[256];
  std::size_t nEncoded = sizeof szEncoded;
  Base64Encode(szCredentials, std::strlen(szCredentials), szEncoded, nEncoded, BASE64_NO_LINE_BREAKS);
  std::memset(szCredentials, 0, sizeof szCredentials);
  fd = ConnectTo(proxy.nServer, proxy.nPort);
  if (fd < 0) {
    std::memset(szEncoded, 0, sizeof szEncoded);
    return -2000;
  }
  char szRequest[768];
  SafeSprintf(szRequest, sizeof szRequest, "CONNECT %s:%d HTTP/1.1\r\nProxy-Authorization: Basic %s\r\n%s", target.szAddr,
              nPort, szEncoded, kHttpTail);
  std::memset(szEncoded, 0, sizeof szEncoded);
  const bool bSent = Send(fd, szRequest, std::strlen(szRequest));
  std::memset(szRequest, 0, sizeof szRequest);
  if (!bSent) return -1996;
  stHttpReply reply;
  if (!ReadHttpReply(fd, reply) || HttpStatus(reply) != 200) return -1995;
  return 0;
}

bool SendNtlmRequest(int fd, const stTarget& target, int nPort, const unsigned char* pToken, std::size_t nToken) {
  char szEncoded[kNtlmTokenSize * 4 / 3 + 8];
  std::size_t nEncoded = sizeof szEncoded;
  if (!Base64Encode(pToken, nToken, szEncoded, nEncoded, BASE64_NO_LINE_BREAKS)) return false;
  char szRequest[sizeof szEncoded + 512];
  SafeSprintf(szRequest, sizeof szRequest, "CONNECT %s:%d HTTP/1.1\r\nHost: %s:%d\r\nProxy-Authorization: NTLM %s\r\n%s",
              target.szAddr, nPort, target.szAddr, nPort, szEncoded, kHttpTail);
  return Send(fd, szRequest, std::strlen(szRequest));
}

void CutTo63(char (&szOut)[64], const char* szIn) {
  const std::size_t n = strnlen(szIn, 63);
  std::memcpy(szOut, szIn, n);
  szOut[n] = 0;
}

int HttpNtlmExchange(int& fd, INtlmAuth& auth, const stProxyHttp& proxy, const stTarget& target, int nPort) {
  unsigned char token[kNtlmTokenSize];
  std::size_t nToken = 0;
  if (!auth.NextToken(nullptr, 0, token, nToken)) return -1993;
  fd = ConnectTo(proxy.nServer, proxy.nPort);
  if (fd < 0) return -2000;
  // The first request names port 443 whatever the attempt's port.
  if (!SendNtlmRequest(fd, target, kHttpsPort, token, nToken)) return -1993;
  stHttpReply reply;
  std::size_t nChallengeText = 0;
  const char* pChallengeText = nullptr;
  if (ReadHttpReply(fd, reply)) pChallengeText = FindAuthenticate(reply, "NTLM", nChallengeText);
  if (pChallengeText == nullptr || nChallengeText == 0) return -1992;
  unsigned char challenge[kNtlmTokenSize];
  std::size_t nChallenge = sizeof challenge;
  if (!Base64Decode(pChallengeText, nChallengeText, challenge, nChallenge) || nChallenge == 0) return -1992;
  if (!auth.NextToken(challenge, nChallenge, token, nToken)) return -1992;
  if (!SendNtlmRequest(fd, target, nPort, token, nToken)) return -1991;
  if (!ReadHttpReply(fd, reply) || HttpStatus(reply) != 200) return -1990;
  return 0;
}

int HttpNtlm(int& fd, const stProxyHttp& proxy, const stTarget& target, int nPort) {
  std::unique_ptr<INtlmAuth> pAuth = CreateNtlmAuth();
  char szUser[64], szDomain[64], szPassword[64], szHost[platform::kIpv4TextSize];
  CutTo63(szUser, proxy.szUserName);
  CutTo63(szDomain, proxy.szDomain);
  CutTo63(szPassword, proxy.szPassword);
  SafeSprintf(szHost, sizeof szHost, "%s", platform::FormatIpv4(proxy.nServer).c_str());
  const bool bBegun = pAuth && pAuth->Begin(szUser, szDomain, szPassword, szHost);
  std::memset(szPassword, 0, sizeof szPassword);
  if (!bBegun) {
    if (pAuth) pAuth->End();
    return -1994;
  }
  const int nResult = HttpNtlmExchange(fd, *pAuth, proxy, target, nPort);
  pAuth->End();
  return nResult;
}

int Http(int& fd, const stProxyHttp& proxy, const stTarget& target) {
  stHttpOffer offer;
  for (int nAttempt = 0; nAttempt < 6; ++nAttempt) {
    platform::CloseSocket(fd);
    fd = -1;
    const int nPort = (nAttempt % 2 == 0) ? target.nPort : kHttpsPort;
    int nResult = 0;
    if (nAttempt < 2) {
      nResult = HttpPlain(fd, proxy.nServer, proxy.nPort, target, nPort, offer);
    } else if (nAttempt < 4) {
      // Basic credentials travel in the clear: only to a proxy that asked for them.
      nResult = offer.bBasic ? HttpBasic(fd, proxy, target, nPort) : -1995;
    } else {
      nResult = HttpNtlm(fd, proxy, target, nPort);
    }
    if (nResult == 0) return 0;
  }
  platform::CloseSocket(fd);
  fd = -1;
  return -1999;
}

}  // namespace

void SetProxyTimeouts(std::uint32_t nConnectMs, std::uint32_t nReceiveMs) {
  g_nConnectMs = nConnectMs;
  g_nReceiveMs = nReceiveMs;
}

int TrimText(char* szText) {
  if (szText == nullptr) return 0;
  std::size_t nLength = std::strlen(szText);
  while (nLength > 0 && IsBlank(szText[nLength - 1])) --nLength;
  std::size_t nStart = 0;
  while (nStart < nLength && IsBlank(szText[nStart])) ++nStart;
  std::memmove(szText, szText + nStart, nLength - nStart);
  szText[nLength - nStart] = 0;
  return static_cast<int>(nLength - nStart);
}

int Base64Encode(const void* pData, std::size_t nLength, char* szOut, std::size_t& nOutSize, int nFlags) {
  if ((pData == nullptr && nLength > 0) || szOut == nullptr) return 0;
  const unsigned char* p = static_cast<const unsigned char*>(pData);
  const bool bPad = !(nFlags & BASE64_NO_PADDING);
  const bool bBreaks = !(nFlags & BASE64_NO_LINE_BREAKS);
  const std::size_t nRoom = nOutSize;
  std::size_t n = 0;
  std::size_t nOnLine = 0;
  auto put = [&](char c) {
    if (bBreaks && nOnLine == 76) {
      if (n + 2 < nRoom) szOut[n] = '\r', szOut[n + 1] = '\n';
      n += 2;
      nOnLine = 0;
    }
    if (n < nRoom) szOut[n] = c;
    ++n;
    ++nOnLine;
  };
  for (std::size_t i = 0; i < nLength; i += 3) {
    const std::size_t nChunk = nLength - i < 3 ? nLength - i : 3;
    const std::uint32_t v = (std::uint32_t(p[i]) << 16) | (nChunk > 1 ? std::uint32_t(p[i + 1]) << 8 : 0) |
                            (nChunk > 2 ? std::uint32_t(p[i + 2]) : 0);
    put(kBase64Alphabet[(v >> 18) & 63]);
    put(kBase64Alphabet[(v >> 12) & 63]);
    if (nChunk > 1) put(kBase64Alphabet[(v >> 6) & 63]);
    else if (bPad) put('=');
    if (nChunk > 2) put(kBase64Alphabet[v & 63]);
    else if (bPad) put('=');
  }
  if (n >= nRoom) return 0;
  szOut[n] = 0;
  nOutSize = n;
  return 1;
}

int Base64Decode(const char* szText, std::size_t nLength, void* pOut, std::size_t& nOutSize) {
  if ((szText == nullptr && nLength > 0) || pOut == nullptr) return 0;
  unsigned char* pBytes = static_cast<unsigned char*>(pOut);
  std::uint32_t nBits = 0;
  int nBitCount = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < nLength; ++i) {
    const char* pFound = szText[i] ? std::strchr(kBase64Alphabet, szText[i]) : nullptr;
    if (pFound == nullptr) continue;
    nBits = (nBits << 6) | std::uint32_t(pFound - kBase64Alphabet);
    nBitCount += 6;
    if (nBitCount >= 8) {
      nBitCount -= 8;
      if (n >= nOutSize) return 0;
      pBytes[n++] = static_cast<unsigned char>(nBits >> nBitCount);
    }
  }
  nOutSize = n;
  return 1;
}

int ReadSettingsLines(const char* szPath, const std::function<void(char* szLine)>& onLine) {
  if (szPath == nullptr) return -1;
  std::FILE* pFile = std::fopen(platform::MapPath(szPath).c_str(), "rb");
  if (pFile == nullptr) return -1;
  char szLine[kMaxLine + 1];
  std::size_t nLength = 0;
  bool bTooLong = false;
  for (;;) {
    const int c = std::fgetc(pFile);
    if (c == '\n' || c == EOF) {
      // A line longer than the limit is broken as a whole: its tail is not
      // read as a line of its own.
      szLine[nLength] = 0;
      if (!bTooLong && std::strlen(szLine) == nLength) onLine(szLine);
      nLength = 0;
      bTooLong = false;
      if (c == EOF) break;
    } else if (nLength < kMaxLine) {
      szLine[nLength++] = static_cast<char>(c);
    } else {
      bTooLong = true;
    }
  }
  std::fclose(pFile);
  return 1;
}

bool SplitSettingsLine(char* szLine, std::string_view& key, std::string_view& value) {
  char* pEquals = szLine ? std::strchr(szLine, '=') : nullptr;
  if (pEquals == nullptr) return false;
  *pEquals = 0;
  char* szValue = pEquals + 1;
  const int nKey = TrimText(szLine);
  const int nValue = TrimText(szValue);
  if (nKey == 0 || nValue == 0) return false;
  key = std::string_view(szLine, static_cast<std::size_t>(nKey));
  value = std::string_view(szValue, static_cast<std::size_t>(nValue));
  return true;
}

int ReadProxySettings(stProxySettings& settings, const char* szPath) {
  std::memset(&settings, 0, sizeof settings);
  if (szPath == nullptr) return -1;
  int nSection = PROXY_NONE;
  if (ReadSettingsLines(szPath, [&](char* szLine) { ApplyLine(settings, nSection, szLine); }) < 0) return -1;
  const std::int16_t nFlags = settings.nType == PROXY_SOCKS5 ? settings.socks5.nFlags
                              : settings.nType == PROXY_SOCKS4 ? settings.socks4.nFlags
                              : settings.nType == PROXY_HTTP   ? settings.http.nFlags
                                                               : 0;
  if (settings.nType == PROXY_NONE) return -3;
  if ((nFlags & (PROXY_HAS_SERVER | PROXY_HAS_PORT)) != (PROXY_HAS_SERVER | PROXY_HAS_PORT)) {
    settings.nType = PROXY_NONE;
    return -2;
  }
  return 1;
}

int ProxyConnect(int& nSocket, const sockaddr_in* pTarget, int nAddrLen, const char* szSettingsPath) {
  platform::CloseSocket(nSocket);
  nSocket = -1;
  stTarget target;
  if (!platform::GetSocketAddress(pTarget, nAddrLen, target.nAddr, target.nPort)) return -1;
  SafeSprintf(target.szAddr, sizeof target.szAddr, "%s", platform::FormatIpv4(target.nAddr).c_str());

  // The settings hold the proxy password: they live on the heap only while
  // connecting and are wiped afterwards.
  std::unique_ptr<stProxySettings> pSettings(new (std::nothrow) stProxySettings);
  if (!pSettings) return -1;
  if (ReadProxySettings(*pSettings, szSettingsPath) != 1) pSettings->nType = PROXY_NONE;
  int nResult = -3;
  switch (pSettings->nType) {
    case PROXY_NONE:
      nSocket = platform::TcpConnect(target.szAddr, target.nPort, g_nConnectMs.load());
      nResult = nSocket >= 0 ? 0 : -2;
      break;
    case PROXY_SOCKS5:
      nResult = Socks5(nSocket, pSettings->socks5, target);
      break;
    case PROXY_HTTP:
      nResult = Http(nSocket, pSettings->http, target);
      break;
    case PROXY_SOCKS4:
      nResult = Socks4(nSocket, pSettings->socks4, target);
      break;
    default:
      break;
  }
  std::memset(pSettings.get(), 0, sizeof *pSettings);
  if (nResult != 0) {
    platform::CloseSocket(nSocket);
    nSocket = -1;
  }
  return nResult;
}

#include "login/gateway/NetBarGateway.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sstream>

#include "framework/Unscrambler.h"
#include "login/text/CharStr.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/NetAddress.h"
#include "platform/Socket.h"
#include "platform/System.h"

namespace {

constexpr const char* kServerFileName = "sys_svr.conf";

// A caller's error text of a known capacity. Every text is appended within
// it, so a small buffer or one without a terminator is never overrun.
class CErrText {
 public:
  CErrText(char* szText, std::size_t nCapacity) : m_szText(szText), m_nCapacity(szText ? nCapacity : 0) {}

  void Append(const char* szMore) {
    if (m_nCapacity == 0 || szMore == nullptr) return;
    const std::size_t nUsed = strnlen(m_szText, m_nCapacity - 1);
    const std::size_t nCopy = std::min(std::strlen(szMore), m_nCapacity - 1 - nUsed);
    std::memcpy(m_szText + nUsed, szMore, nCopy);
    m_szText[nUsed + nCopy] = 0;
  }
  void Set(const char* szText) {
    if (m_nCapacity == 0) return;
    m_szText[0] = 0;
    Append(szText);
  }
  void SetSystemError(int nError) { Set(platform::SystemErrorText(nError).c_str()); }

 private:
  char* m_szText;
  std::size_t m_nCapacity;
};

// On every failure the reply holds 96 'a' (or as many as it has room for).
void PutFiller(void* pReply, unsigned* pReplyLen) {
  if (pReply == nullptr || pReplyLen == nullptr) return;
  const unsigned n = std::min(*pReplyLen, kNetBarFillerSize);
  std::memset(pReply, 'a', n);
  *pReplyLen = n;
}

// Closes the connection on every way out.
class CSocketGuard {
 public:
  explicit CSocketGuard(int fd) : m_fd(fd) {}
  ~CSocketGuard() { platform::CloseSocket(m_fd); }
  CSocketGuard(const CSocketGuard&) = delete;
  CSocketGuard& operator=(const CSocketGuard&) = delete;

 private:
  int m_fd;
};

// Exactly nSize bytes, each wait at most what is left of nTimeoutMs: 1, 0
// when the peer closed first, -1 on an error or the time-out.
int RecvFull(int fd, unsigned char* pBuffer, std::size_t nSize, std::uint32_t nTimeoutMs) {
  using SteadyClock = std::chrono::steady_clock;
  const auto end = SteadyClock::now() + std::chrono::milliseconds(nTimeoutMs);
  std::size_t nGot = 0;
  while (nGot < nSize) {
    const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
    if (nLeft <= 0) return -1;
    const int n = platform::RecvSome(fd, pBuffer + nGot, nSize - nGot, static_cast<std::uint32_t>(nLeft));
    if (n == 0) return 0;
    if (n < 0) return -1;
    nGot += static_cast<std::size_t>(n);
  }
  return 1;
}

// The first IPv4 address of a host name, network order; 0 when it has none.
std::uint32_t ResolveIpv4(const std::string& strHost) {
  std::uint32_t nAddr = 0;
  return platform::ResolveIpv4(strHost.c_str(), nAddr) ? nAddr : 0;
}

void KeyFromText(const char* szText, unsigned char* pKey) {
  std::memset(pKey, 0, netbar::kKeySize);
  if (szText != nullptr) std::memcpy(pKey, szText, strnlen(szText, netbar::kKeySize));
}

const char* EnvText(const char* szName) {
  const char* szValue = std::getenv(szName);
  return szValue != nullptr && *szValue != 0 ? szValue : nullptr;
}

// A port number of decimal digits only, 1 to 65535; 0 otherwise.
int ParsePort(const std::string& strText) {
  if (strText.empty() || strText.size() > 5) return 0;
  int nPort = 0;
  for (char c : strText) {
    if (c < '0' || c > '9') return 0;
    nPort = nPort * 10 + (c - '0');
  }
  return nPort <= 65535 ? nPort : 0;
}

}  // namespace

stNetBarSettings stNetBarSettings::FromEnvironment() {
  stNetBarSettings settings;
  const char* szFolder = std::getenv("SYS_CONF_PATH");
  settings.strServerFile = szFolder != nullptr ? std::string(szFolder) + "/" + kServerFileName
                                               : std::string("c:\\sys\\") + kServerFileName;
  const char* szTimeout = std::getenv("SYS_SOCKET_TIMEOUT");
  // A negative time-out would make every wait fail at once: it counts as
  // unset. A huge one is held below what 32-bit milliseconds can count.
  long long nSeconds = szTimeout != nullptr ? std::strtoll(szTimeout, nullptr, 10) : 0;
  if (nSeconds <= 0) nSeconds = kDefaultSocketTimeoutSec;
  settings.nTimeoutMs = static_cast<std::uint32_t>(std::min(nSeconds, 4000000LL) * 1000);
  if (const char* szHost = EnvText("SYS_GATEWAY_HOST")) settings.strHost = szHost;
  if (const char* szPort = EnvText("SYS_GATEWAY_PORT")) {
    const long nPort = std::strtol(szPort, nullptr, 10);
    if (nPort > 0 && nPort <= 65535) settings.nPort = static_cast<int>(nPort);
  }
  const char* szFrameKey = EnvText("SYS_GATEWAY_FRAME_KEY");
  KeyFromText(szFrameKey ? szFrameKey : MV_TEXT("Mv5NetBarGwFrame"), settings.frameKey);
  const char* szLevelKey = EnvText("SYS_GATEWAY_LEVEL_KEY");
  KeyFromText(szLevelKey ? szLevelKey : MV_TEXT("Mv5NetBarGwLevel"), settings.levelKey);
  return settings;
}

bool DecodeNetBarLevelReply(const void* pBody, unsigned nBodyLen, const unsigned char* pKey,
                            stNetBarLevelRecord* pOut) {
  if (pBody == nullptr || pKey == nullptr || pOut == nullptr) return false;
  const char* szHex = static_cast<const char*>(pBody);
  const std::size_t nHex = strnlen(szHex, nBodyLen);
  if (nHex == 0 || nHex % 2 != 0 || nHex / 2 > static_cast<std::size_t>(netbar::kMaxFrameLen)) return false;
  unsigned char cipher[netbar::kMaxFrameLen];
  int nCipher = 0;
  // The body need not be terminated: decode a terminated copy.
  const std::string strHex(szHex, nHex);
  if (!HexToBytes(strHex.c_str(), cipher, static_cast<int>(sizeof cipher), &nCipher)) return false;
  unsigned char plain[netbar::kMaxFrameLen];
  int nPlain = static_cast<int>(sizeof plain);
  if (!TeaDecrypt(cipher, nCipher, pKey, plain, &nPlain) || nPlain < 13) return false;
  CByteReader reader(plain, static_cast<std::size_t>(nPlain));
  for (int i = 0; i < 3; ++i) pOut->nValues[i] = netbar::ReadBe32(reader, static_cast<std::size_t>(i) * 4);
  pOut->nLevel = reader.U8(12);
  return true;
}

CNetBarGateway::CNetBarGateway(const stNetBarSettings& settings) : m_settings(settings) {
  LoadServerTable(nullptr);
}

CNetBarGateway& CNetBarGateway::Process() {
  static CNetBarGateway s_gateway(stNetBarSettings::FromEnvironment());
  return s_gateway;
}

int CNetBarGateway::LoadServerTable(char* szErr) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return LoadServerTableLocked(szErr);
}

int CNetBarGateway::LoadServerTableLocked(char* szErr) {
  std::string strData;
  if (!platform::ReadWholeFile(m_settings.strServerFile.c_str(), strData)) {
    const std::string strText = "open file: " + m_settings.strServerFile + " failed";
    CErrText(szErr, kNetBarErrTextSize).Append(strText.c_str());
    return -2;
  }
  // Pairs "address port" apart by white space; reading ends at the end of
  // the file or after ten pairs. A pair that cannot be used stops it.
  std::istringstream in(strData);
  std::string strAddr, strPort;
  int nCount = 0;
  while (nCount < kMaxServers && in >> strAddr) {
    std::uint32_t nAddr = 0;
    const int nPort = (in >> strPort) ? ParsePort(strPort) : 0;
    if (nPort == 0 || !platform::ParseIpv4(strAddr.c_str(), nAddr)) return -2;
    m_servers[nCount].nAddr = nAddr;
    m_servers[nCount].nPort = static_cast<std::uint16_t>(nPort);
    ++nCount;
  }
  m_nCount = nCount;
  m_bLoaded = true;
  return 0;
}

bool CNetBarGateway::IsLoaded() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bLoaded;
}

int CNetBarGateway::ServerCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nCount;
}

CNetBarGateway::stServer CNetBarGateway::Server(int nIndex) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return nIndex >= 0 && nIndex < kMaxServers ? m_servers[nIndex] : stServer{};
}

int CNetBarGateway::Request(int nType, int nOp, const void* pBody, int nBodyLen, void* pReply, unsigned* pReplyLen,
                            char* szErr, int* pValue) {
  CErrText err(szErr, kNetBarErrTextSize);
  if (pReply == nullptr || pReplyLen == nullptr || szErr == nullptr || pValue == nullptr ||
      (pBody == nullptr && nBodyLen > 0)) {
    err.Append("NULL pointer Error!!");
    PutFiller(pReply, pReplyLen);
    return NETBAR_ERR_ARGUMENT;
  }
  if (nBodyLen < 0 || nBodyLen > netbar::kMaxBodyLen) {
    err.Append("msg body len error");
    PutFiller(pReply, pReplyLen);
    return NETBAR_ERR_ARGUMENT;
  }
  const unsigned nCapacity = *pReplyLen;
  std::memset(pReply, 0, nCapacity);

  stServer servers[kMaxServers];
  int nCount = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bLoaded && LoadServerTableLocked(szErr) != 0) {
      PutFiller(pReply, pReplyLen);
      err.Append(",read svr conf error");
      return NETBAR_ERR_SERVER_TABLE;
    }
    nCount = std::min(m_nCount, static_cast<int>(kMaxServers));
    std::copy(m_servers, m_servers + nCount, servers);
  }

  int fd = -1;
  for (int i = 0; i < nCount && fd < 0; ++i) {
    if (servers[i].nAddr == 0 || servers[i].nPort == 0) continue;
    const std::string strAddr = platform::FormatIpv4(servers[i].nAddr);
    int nError = 0;
    fd = platform::TcpConnectWithError(strAddr.c_str(), servers[i].nPort, m_settings.nTimeoutMs, &nError);
    if (fd < 0) err.SetSystemError(nError);
  }
  if (fd < 0) {
    err.Set("can't find any useful svr address");
    PutFiller(pReply, pReplyLen);
    err.Append(", connect server error");
    return NETBAR_ERR_CONNECT;
  }
  CSocketGuard guard(fd);

  netbar::stFrameHead head;
  head.nType = nType;
  head.nTime = static_cast<std::uint32_t>(platform::WallClockSeconds());
  head.nOp = nOp;
  head.nBodyLen = nBodyLen;
  const std::string strFrame = netbar::BuildFrame(head, pBody, nBodyLen, m_settings.frameKey);
  if (strFrame.empty() ||
      platform::SendAll(fd, strFrame.data(), strFrame.size(), m_settings.nTimeoutMs) != static_cast<int>(strFrame.size())) {
    PutFiller(pReply, pReplyLen);
    err.Append(", send encrypt msg error");
    return NETBAR_ERR_SEND;
  }

  unsigned char lengthWord[4];
  int nGot = RecvFull(fd, lengthWord, sizeof lengthWord, m_settings.nTimeoutMs);
  std::uint32_t nFrameLen = 0;
  if (nGot == 1) {
    nFrameLen = netbar::ReadBe32(CByteReader(lengthWord, sizeof lengthWord), 0);
    // Refused before a byte of its body is read.
    if (nFrameLen > static_cast<std::uint32_t>(netbar::kMaxFrameLen)) {
      PutFiller(pReply, pReplyLen);
      err.Append(", recv msg len overload error");
      return NETBAR_ERR_FRAME_LEN;
    }
  }
  unsigned char cipher[netbar::kMaxFrameLen];
  if (nGot == 1) nGot = RecvFull(fd, cipher, nFrameLen, m_settings.nTimeoutMs);
  if (nGot != 1) {
    if (nGot == 0) err.Append("connection closed by peer in SYS_recv_n() ");
    PutFiller(pReply, pReplyLen);
    err.Append(", recv encrypt msg head error");
    return NETBAR_ERR_RECV;
  }

  // Only a reply that deciphers and holds a whole head is looked at.
  unsigned char plain[netbar::kMaxFrameLen];
  int nPlain = static_cast<int>(sizeof plain);
  if (!TeaDecrypt(cipher, static_cast<int>(nFrameLen), m_settings.frameKey, plain, &nPlain) ||
      !netbar::ReadHead(plain, nPlain, &head)) {
    PutFiller(pReply, pReplyLen);
    err.Append("msg decrypt error");
    return NETBAR_ERR_VERSION;
  }
  *pValue = head.nValue;
  int nResult = 0;
  const char* szCheck = nullptr;
  if (head.nMagic != netbar::kMagic) {
    nResult = NETBAR_ERR_VERSION;
    szCheck = "Version error";
  } else if (head.nType != netbar::kTypeReply) {
    nResult = NETBAR_ERR_TYPE;
    szCheck = "msg head:msg_type error";
  } else if (head.nBodyLen < 0 || head.nBodyLen > netbar::kMaxBodyLen ||
             head.nBodyLen > nPlain - netbar::kHeadSize) {
    // A body the frame does not hold is refused like an oversized one.
    nResult = NETBAR_ERR_BODY_LEN;
    szCheck = "msg head:to game svr msg len error";
  } else if (head.nOp != nOp) {
    nResult = NETBAR_ERR_OPERATION;
    szCheck = "msg head:operation error";
  }
  if (szCheck != nullptr) {
    PutFiller(pReply, pReplyLen);
    err.Append(szCheck);
    return nResult;
  }

  // Only what the caller's buffer holds is copied.
  const unsigned nCopy = std::min(static_cast<unsigned>(head.nBodyLen), nCapacity);
  if (nCopy > 0) std::memcpy(pReply, plain + netbar::kHeadSize, nCopy);
  *pReplyLen = nCopy;
  return head.nResult;
}

int CNetBarGateway::Query(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen,
                          char* szErr, unsigned nErrLen, int* pValue, int* pKind) {
  if (szLocalAddr == nullptr || pReply == nullptr || pReplyLen == nullptr || szErr == nullptr || pValue == nullptr ||
      nErrLen < kNetBarErrTextSize) {
    // The error text may be small here: it gets what fits.
    CErrText(szErr, std::min(nErrLen, kNetBarErrTextSize)).Append("NULL pointer Error!!");
    PutFiller(pReply, pReplyLen);
    return NETBAR_ERR_ARGUMENT;
  }
  std::memset(szErr, 0, nErrLen);
  CErrText err(szErr, kNetBarErrTextSize);
  if (*pReplyLen <= kNetBarFillerSize) {
    PutFiller(pReply, pReplyLen);
    err.Append("buff size less than 97");
    return NETBAR_ERR_ARGUMENT;
  }
  const std::uint32_t nGatewayAddr = ResolveIpv4(m_settings.strHost);
  if (nGatewayAddr == 0) {
    PutFiller(pReply, pReplyLen);
    err.Append("Can't get IP from DNS svr!!");
    return NETBAR_ERR_ARGUMENT;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_servers[1].nAddr = nGatewayAddr;
    m_servers[1].nPort = static_cast<std::uint16_t>(m_settings.nPort);
    m_nCount = std::max(m_nCount, 2);
    m_bLoaded = true;
  }

  unsigned char body[8];
  CByteWriter writer(body, sizeof body);
  netbar::WriteBe32(writer, 0, nId);
  // The lenient reading's value is already in network order: its bytes go
  // as they are.
  const std::uint32_t nLocal = platform::ParseIpv4Lenient(szLocalAddr);
  writer.Bytes(4, &nLocal, sizeof nLocal);
  const int nResult = Request(netbar::kTypeRequest, nOp, body, sizeof body, pReply, pReplyLen, szErr, pValue);
  if (pKind != nullptr) *pKind = 4;
  return nResult;
}

int GatewayRequest(int nType, int nOp, const void* pBody, int nBodyLen, void* pReply, unsigned* pReplyLen,
                   char* szErr, int* pValue) {
  return CNetBarGateway::Process().Request(nType, nOp, pBody, nBodyLen, pReply, pReplyLen, szErr, pValue);
}

int GatewayQuery(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen, char* szErr,
                 unsigned nErrLen, int* pValue, int* pKind) {
  return CNetBarGateway::Process().Query(nOp, nId, szLocalAddr, pReply, pReplyLen, szErr, nErrLen, pValue, pKind);
}

int GatewayQueryLevel(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen, char* szErr,
                      int nErrLen) {
  int nValue = 0;
  int nKind = 0;
  return GatewayQuery(nOp, nId, szLocalAddr, pReply, pReplyLen, szErr, nErrLen > 0 ? static_cast<unsigned>(nErrLen) : 0,
                      &nValue, &nKind);
}

const unsigned char* NetBarLevelKey() { return CNetBarGateway::Process().Settings().levelKey; }

#include "peers/TestProxy.h"

#include <arpa/inet.h>
#include <poll.h>

#include <cstring>

#include "platform/Clock.h"
#include "platform/Socket.h"

namespace testsupport {

namespace {

constexpr std::uint32_t kPeerWaitMs = 2000;
constexpr std::uint32_t kAcceptSliceMs = 20;

std::string DottedAddress(const unsigned char* p) {
  char sz[INET_ADDRSTRLEN];
  inet_ntop(AF_INET, p, sz, sizeof sz);
  return sz;
}

}  // namespace

void RelayUntilClosed(int a, int b, const std::atomic<bool>& bStop) {
  char buffer[4096];
  while (!bStop) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    const int nReady = poll(fds, 2, static_cast<int>(kAcceptSliceMs));
    if (nReady < 0) return;
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const int nFrom = i == 0 ? a : b;
      const int nTo = i == 0 ? b : a;
      const int n = platform::RecvSome(nFrom, buffer, sizeof buffer, 0);
      if (n <= 0 || platform::SendAll(nTo, buffer, static_cast<std::size_t>(n), kPeerWaitMs) != n) return;
    }
  }
}

CTestProxy::CTestProxy(stProxyScript script) : m_script(std::move(script)) {
  m_nListen = platform::TcpListenLoopback(0, &m_nPort);
  if (m_nListen >= 0) m_thread = std::thread(&CTestProxy::Run, this);
}

CTestProxy::~CTestProxy() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  platform::CloseSocket(m_nListen);
}

std::vector<std::string> CTestProxy::Received() const {
  for (int i = 0; i < 2000 && m_nServed < m_nConnections; ++i) platform::SleepMs(1);
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_received;
}

void CTestProxy::Run() {
  while (!m_bStop) {
    const int fd = platform::TcpAccept(m_nListen, kAcceptSliceMs);
    if (fd < 0) continue;
    ++m_nConnections;
    Serve(fd);
    platform::CloseSocket(fd);
  }
}

bool CTestProxy::Reply(int fd, const std::string& data) {
  if (!m_script.bSplitReplies || data.size() < 2) return platform::SendAll(fd, data.data(), data.size(), kPeerWaitMs) >= 0;
  const std::size_t nHalf = data.size() / 2;
  if (platform::SendAll(fd, data.data(), nHalf, kPeerWaitMs) < 0) return false;
  platform::SleepMs(5);
  return platform::SendAll(fd, data.data() + nHalf, data.size() - nHalf, kPeerWaitMs) >= 0;
}

bool CTestProxy::Read(int fd, void* pBuffer, std::size_t n, std::string& strLog) {
  if (!platform::RecvExact(fd, pBuffer, n, kPeerWaitMs)) return false;
  strLog.append(static_cast<const char*>(pBuffer), n);
  return true;
}

void CTestProxy::Serve(int fd) {
  std::string strLog;
  std::string strHost;
  int nPort = 0;
  bool bTunnel = false;
  if (m_script.bSilent) {
    char c;
    while (!m_bStop && platform::RecvSome(fd, &c, 1, kAcceptSliceMs) != 0) {
    }
  } else if (m_script.kind == ProxyKind::Socks5) {
    bTunnel = ServeSocks5(fd, strLog, strHost, nPort);
  } else if (m_script.kind == ProxyKind::Socks4) {
    bTunnel = ServeSocks4(fd, strLog, strHost, nPort);
  } else {
    bTunnel = ServeHttp(fd, strLog, strHost, nPort);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(strLog);
  }
  ++m_nServed;
  if (!bTunnel) return;
  const int nTarget = platform::TcpConnect(strHost.c_str(), nPort, kPeerWaitMs);
  if (nTarget < 0) return;
  RelayUntilClosed(fd, nTarget, m_bStop);
  platform::CloseSocket(nTarget);
}

bool CTestProxy::ServeSocks5(int fd, std::string& strLog, std::string& strHost, int& nPort) {
  unsigned char head[2];
  if (!Read(fd, head, 2, strLog)) return false;
  unsigned char methods[255];
  if (!Read(fd, methods, head[1], strLog)) return false;
  const int nMethod = m_script.nSocks5Method >= 0 ? m_script.nSocks5Method : (m_script.strUserName.empty() ? 0 : 2);
  if (!Reply(fd, std::string{char(5), char(nMethod)})) return false;
  if (nMethod == 0xFF) return false;
  if (nMethod == 2) {
    unsigned char ver, nUser, nPassword;
    char szUser[256], szPassword[256];
    if (!Read(fd, &ver, 1, strLog) || !Read(fd, &nUser, 1, strLog) || !Read(fd, szUser, nUser, strLog) ||
        !Read(fd, &nPassword, 1, strLog) || !Read(fd, szPassword, nPassword, strLog))
      return false;
    const bool bOk = std::string(szUser, nUser) == m_script.strUserName &&
                     std::string(szPassword, nPassword) == m_script.strPassword;
    if (!Reply(fd, std::string{char(1), char(bOk ? 0 : 1)}) || !bOk) return false;
  }
  unsigned char request[10];
  if (!Read(fd, request, sizeof request, strLog) || request[1] != 1 || request[3] != 1) return false;
  strHost = DottedAddress(request + 4);
  nPort = request[8] << 8 | request[9];
  // A reply naming the bound address as a domain, to show its length is honoured.
  std::string reply{char(5), char(0), char(0), char(3), char(9)};
  reply += "localhost";
  reply += std::string{char(request[8]), char(request[9])};
  return Reply(fd, reply);
}

bool CTestProxy::ServeSocks4(int fd, std::string& strLog, std::string& strHost, int& nPort) {
  unsigned char request[8];
  if (!Read(fd, request, sizeof request, strLog)) return false;
  unsigned char c = 1;
  while (c != 0)
    if (!Read(fd, &c, 1, strLog)) return false;
  strHost = DottedAddress(request + 4);
  nPort = request[2] << 8 | request[3];
  std::string reply{char(0), char(m_script.nSocks4Code)};
  reply.append(6, '\0');
  return Reply(fd, reply) && m_script.nSocks4Code == 90;
}

bool CTestProxy::ServeHttp(int fd, std::string& strLog, std::string& strHost, int& nPort) {
  for (;;) {
    std::string strHead;
    char c;
    while (strHead.size() < 8192 && strHead.find("\r\n\r\n") == std::string::npos) {
      if (!Read(fd, &c, 1, strLog)) return false;
      strHead += c;
    }
    std::string reply = m_nNextHttpReply < m_script.httpReplies.size() ? m_script.httpReplies[m_nNextHttpReply++]
                                                                      : "HTTP/1.1 403 Forbidden\r\n\r\n";
    if (!Reply(fd, reply)) return false;
    if (reply.compare(0, 12, "HTTP/1.1 200") != 0) continue;
    const std::size_t nStart = strHead.find(' ') + 1;
    const std::size_t nColon = strHead.find(':', nStart);
    const std::size_t nEnd = strHead.find(' ', nColon);
    if (nStart == 0 || nColon == std::string::npos || nEnd == std::string::npos) return false;
    strHost = strHead.substr(nStart, nColon - nStart);
    nPort = std::atoi(strHead.substr(nColon + 1, nEnd - nColon - 1).c_str());
    return true;
  }
}

CEchoServer::CEchoServer() {
  m_nListen = platform::TcpListenLoopback(0, &m_nPort);
  if (m_nListen < 0) return;
  m_thread = std::thread([this] {
    while (!m_bStop) {
      const int fd = platform::TcpAccept(m_nListen, kAcceptSliceMs);
      if (fd < 0) continue;
      char buffer[4096];
      while (!m_bStop) {
        const int n = platform::RecvSome(fd, buffer, sizeof buffer, kAcceptSliceMs);
        if (n == -2) continue;
        if (n <= 0 || platform::SendAll(fd, buffer, static_cast<std::size_t>(n), kPeerWaitMs) != n) break;
      }
      platform::CloseSocket(fd);
    }
  });
}

CEchoServer::~CEchoServer() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  platform::CloseSocket(m_nListen);
}

}  // namespace testsupport

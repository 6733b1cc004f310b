#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A time-out turned into a deadline, so retries after EINTR or a spurious
// wake-up do not restart it.
class Deadline {
 public:
  explicit Deadline(std::uint32_t nTimeoutMs)
      : m_bForever(nTimeoutMs == kWaitForever),
        m_end(SteadyClock::now() + std::chrono::milliseconds(nTimeoutMs)) {}

  // Milliseconds for poll: -1 forever, 0 when passed (rounded up so a
  // wait never ends early).
  int RemainingMs() const {
    if (m_bForever) return -1;
    auto nLeft = std::chrono::duration_cast<std::chrono::microseconds>(m_end - SteadyClock::now()).count();
    if (nLeft <= 0) return 0;
    long long nMs = (nLeft + 999) / 1000;
    return nMs > INT_MAX ? INT_MAX : static_cast<int>(nMs);
  }

 private:
  bool m_bForever;
  SteadyClock::time_point m_end;
};

// 1 ready, 0 time-out, -1 error.
int WaitFor(int fd, short nEvents, const Deadline& deadline) {
  for (;;) {
    pollfd pfd{fd, nEvents, 0};
    int nReady = poll(&pfd, 1, deadline.RemainingMs());
    if (nReady > 0) return (pfd.revents & POLLNVAL) ? -1 : 1;
    if (nReady == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

bool IsRetry(int nError) { return nError == EINTR || nError == EAGAIN || nError == EWOULDBLOCK; }

// Fails with *pError set to the reason (errno, the socket's pending error,
// or ETIMEDOUT when the connection did not complete in time).
int ConnectOne(const addrinfo* pAddr, const Deadline& deadline, int* pError) {
  int fd = socket(pAddr->ai_family, pAddr->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, pAddr->ai_protocol);
  if (fd < 0) {
    *pError = errno;
    return -1;
  }
  if (connect(fd, pAddr->ai_addr, pAddr->ai_addrlen) != 0) {
    int nWait = errno == EINPROGRESS ? WaitFor(fd, POLLOUT, deadline) : -1;
    if (nWait != 1) {
      *pError = nWait == 0 ? ETIMEDOUT : errno;
      close(fd);
      return -1;
    }
    int nError = 0;
    socklen_t nLen = sizeof nError;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &nError, &nLen) != 0) nError = errno;
    if (nError != 0) {
      *pError = nError;
      close(fd);
      return -1;
    }
  }
  if (!SetNonBlocking(fd, false)) {
    *pError = errno;
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int TcpSocket() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

int TcpConnect(const char* szHost, int nPort, std::uint32_t nTimeoutMs) {
  int nError = 0;
  return TcpConnectWithError(szHost, nPort, nTimeoutMs, &nError);
}

int TcpConnectWithError(const char* szHost, int nPort, std::uint32_t nTimeoutMs, int* pError) {
  int nIgnored = 0;
  if (pError == nullptr) pError = &nIgnored;
  *pError = 0;
  try {
    if (szHost == nullptr || nPort <= 0 || nPort > 65535) {
      *pError = EINVAL;
      return -1;
    }
    Deadline deadline(nTimeoutMs);
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* pList = nullptr;
    if (getaddrinfo(szHost, std::to_string(nPort).c_str(), &hints, &pList) != 0) {
      *pError = EHOSTUNREACH;
      return -1;
    }
    int fd = -1;
    for (addrinfo* p = pList; p != nullptr && fd < 0; p = p->ai_next) fd = ConnectOne(p, deadline, pError);
    freeaddrinfo(pList);
    if (fd >= 0) *pError = 0;
    return fd;
  } catch (...) {
    *pError = ENOMEM;
    return -1;
  }
}

int SendAll(int fd, const void* pData, std::size_t nSize, std::uint32_t nTimeoutMs) {
  if (fd < 0 || (pData == nullptr && nSize > 0) || nSize > static_cast<std::size_t>(INT_MAX)) return -1;
  Deadline deadline(nTimeoutMs);
  const char* p = static_cast<const char*>(pData);
  std::size_t nSent = 0;
  while (nSent < nSize) {
    if (WaitFor(fd, POLLOUT, deadline) != 1) return -1;
    // Non-blocking per call, so a large send cannot outlast the time-out.
    ssize_t n = send(fd, p + nSent, nSize - nSent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (IsRetry(errno)) continue;
      return -1;
    }
    nSent += static_cast<std::size_t>(n);
  }
  return static_cast<int>(nSize);
}

int RecvSome(int fd, void* pBuffer, std::size_t nSize, std::uint32_t nTimeoutMs) {
  if (fd < 0 || pBuffer == nullptr || nSize == 0) return -1;
  if (nSize > static_cast<std::size_t>(INT_MAX)) nSize = INT_MAX;
  Deadline deadline(nTimeoutMs);
  for (;;) {
    int nReady = WaitFor(fd, POLLIN, deadline);
    if (nReady == 0) return -2;
    if (nReady < 0) return -1;
    ssize_t n = recv(fd, pBuffer, nSize, MSG_DONTWAIT);
    if (n >= 0) return static_cast<int>(n);
    if (!IsRetry(errno)) return -1;
  }
}

bool RecvExact(int fd, void* pBuffer, std::size_t nSize, std::uint32_t nTimeoutMs) {
  if (fd < 0 || (pBuffer == nullptr && nSize > 0)) return false;
  Deadline deadline(nTimeoutMs);
  char* p = static_cast<char*>(pBuffer);
  std::size_t nGot = 0;
  while (nGot < nSize) {
    int nLeft = deadline.RemainingMs();
    std::uint32_t nWait = nLeft < 0 ? kWaitForever : static_cast<std::uint32_t>(nLeft);
    int n = RecvSome(fd, p + nGot, nSize - nGot, nWait);
    if (n <= 0) return false;
    nGot += static_cast<std::size_t>(n);
  }
  return true;
}

void CloseSocket(int fd) {
  // Not retried on EINTR: on Linux the fd is released either way.
  if (fd >= 0) close(fd);
}

void ShutdownSocket(int fd) {
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

int TcpListenLoopback(int nPort, int* pBoundPort) {
  if (nPort < 0 || nPort > 65535) return -1;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int nOn = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn);
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(nPort));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLen = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0) {
    close(fd);
    return -1;
  }
  if (pBoundPort != nullptr) *pBoundPort = ntohs(addr.sin_port);
  return fd;
}

int TcpAccept(int nListenFd, std::uint32_t nTimeoutMs) {
  if (nListenFd < 0) return -1;
  Deadline deadline(nTimeoutMs);
  for (;;) {
    int nReady = WaitFor(nListenFd, POLLIN, deadline);
    if (nReady == 0) return -2;
    if (nReady < 0) return -1;
    // accept4 without SOCK_NONBLOCK: the new fd is blocking whatever the listener is.
    int fd = accept4(nListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return fd;
    // The peer may have gone between poll and accept.
    if (!IsRetry(errno) && errno != ECONNABORTED) return -1;
  }
}

bool SetNonBlocking(int fd, bool bNonBlocking) {
  int nFlags = fcntl(fd, F_GETFL);
  if (nFlags < 0) return false;
  nFlags = bNonBlocking ? (nFlags | O_NONBLOCK) : (nFlags & ~O_NONBLOCK);
  return fcntl(fd, F_SETFL, nFlags) == 0;
}

int SendSome(int fd, const void* pData, std::size_t nSize, std::uint32_t nTimeoutMs) {
  if (fd < 0 || pData == nullptr || nSize == 0) return -1;
  if (nSize > static_cast<std::size_t>(INT_MAX)) nSize = INT_MAX;
  Deadline deadline(nTimeoutMs);
  for (;;) {
    // Tried before waiting: whatever room there is gets used, even when
    // poll would not yet call the socket writable.
    ssize_t n = send(fd, pData, nSize, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && !IsRetry(errno)) return -1;
    int nReady = WaitFor(fd, POLLOUT, deadline);
    if (nReady == 0) return -2;
    if (nReady < 0) return -1;
  }
}

}  // namespace platform

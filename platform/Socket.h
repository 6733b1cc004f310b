#pragma once
// TCP over BSD sockets, on plain fds. The fds are blocking; every call that
// waits takes its own time-out in real milliseconds (never the manual
// clock). kWaitForever waits without a limit; 0 only checks once.
#include <cstddef>
#include <cstdint>

#include "platform/PlatformApi.h"

namespace platform {

constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

// An unconnected IPv4 TCP fd (close-on-exec), or -1.
MV_PLATFORM_API int TcpSocket();
// A connected fd, or -1 (no address, refused, or not connected in time).
MV_PLATFORM_API int TcpConnect(const char* szHost, int nPort, std::uint32_t nTimeoutMs);
// TcpConnect that also tells why it failed: *pError (may be null) is 0 on
// success, else an errno value (ETIMEDOUT when the time ran out, EINVAL for
// bad arguments, EHOSTUNREACH when the name does not resolve).
MV_PLATFORM_API int TcpConnectWithError(const char* szHost, int nPort, std::uint32_t nTimeoutMs, int* pError);
// Sends all nSize bytes: nSize, or -1 on error or when the time runs out
// first (some bytes may have been sent then). Never raises SIGPIPE.
MV_PLATFORM_API int SendAll(int fd, const void* pData, std::size_t nSize, std::uint32_t nTimeoutMs);
// Bytes received (at least 1), 0 when the peer closed, -1 on error (or a
// null buffer / zero size), -2 when nothing came in time.
MV_PLATFORM_API int RecvSome(int fd, void* pBuffer, std::size_t nSize, std::uint32_t nTimeoutMs);
// Exactly nSize bytes within the time-out, else false.
MV_PLATFORM_API bool RecvExact(int fd, void* pBuffer, std::size_t nSize, std::uint32_t nTimeoutMs);
MV_PLATFORM_API void CloseSocket(int fd);
// Shuts both directions down: a thread waiting on the fd wakes (a receive
// then sees 0). The fd still needs CloseSocket.
MV_PLATFORM_API void ShutdownSocket(int fd);
// Listens on 127.0.0.1:nPort (0 = any free port, reported in *pBoundPort
// when given). The listening fd, or -1.
MV_PLATFORM_API int TcpListenLoopback(int nPort, int* pBoundPort);
// An accepted (blocking) fd, -1 on error, -2 when no peer came in time.
MV_PLATFORM_API int TcpAccept(int nListenFd, std::uint32_t nTimeoutMs);
MV_PLATFORM_API bool SetNonBlocking(int fd, bool bNonBlocking);
// One send of up to nSize bytes once the fd is writable: bytes sent (at
// least 1), -2 when it did not become writable in time, -1 on error. For
// callers that must know how much of a record went out. Never raises SIGPIPE.
MV_PLATFORM_API int SendSome(int fd, const void* pData, std::size_t nSize, std::uint32_t nTimeoutMs);

}  // namespace platform

#include "platform/NetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <new>

namespace platform {

bool ParseIpv4(const char* szText, std::uint32_t& nAddr) {
  in_addr addr;
  if (szText == nullptr || inet_pton(AF_INET, szText, &addr) != 1) return false;
  nAddr = addr.s_addr;
  return true;
}

std::uint32_t ParseIpv4Lenient(const char* szText) { return szText != nullptr ? inet_addr(szText) : INADDR_NONE; }

std::string FormatIpv4(std::uint32_t nAddr) {
  char sz[kIpv4TextSize];
  in_addr addr;
  addr.s_addr = nAddr;
  return inet_ntop(AF_INET, &addr, sz, sizeof sz) != nullptr ? std::string(sz) : std::string();
}

bool ResolveIpv4(const char* szName, std::uint32_t& nAddr) {
  if (szName == nullptr || szName[0] == 0) return false;
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* pList = nullptr;
  if (getaddrinfo(szName, nullptr, &hints, &pList) != 0 || pList == nullptr) return false;
  bool bFound = false;
  for (addrinfo* p = pList; p != nullptr && !bFound; p = p->ai_next) {
    if (p->ai_family != AF_INET || p->ai_addr == nullptr || p->ai_addrlen < sizeof(sockaddr_in)) continue;
    nAddr = reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
    bFound = true;
  }
  freeaddrinfo(pList);
  return bFound;
}

std::uint16_t HostToNet16(std::uint16_t n) { return htons(n); }
std::uint16_t NetToHost16(std::uint16_t n) { return ntohs(n); }

void SetSocketAddress(sockaddr_in& out, std::uint32_t nAddr, std::uint16_t nPort) {
  out = sockaddr_in();
  out.sin_family = AF_INET;
  out.sin_port = htons(nPort);
  out.sin_addr.s_addr = nAddr;
}

bool GetSocketAddress(const sockaddr_in* pAddr, int nLen, std::uint32_t& nAddr, std::uint16_t& nPort) {
  if (pAddr == nullptr || nLen < static_cast<int>(sizeof(sockaddr_in)) || pAddr->sin_family != AF_INET) return false;
  nAddr = pAddr->sin_addr.s_addr;
  nPort = ntohs(pAddr->sin_port);
  return true;
}

static_assert(sizeof(sockaddr_in) == sizeof(Ipv4SocketAddress), "the record fits the storage exactly");
static_assert(alignof(sockaddr_in) <= 8, "the storage is aligned for the record");

Ipv4SocketAddress::Ipv4SocketAddress() {
  sockaddr_in* pAddr = new (m_storage) sockaddr_in();
  pAddr->sin_family = AF_INET;
}

sockaddr_in& Ipv4SocketAddress::Get() { return *std::launder(reinterpret_cast<sockaddr_in*>(m_storage)); }
const sockaddr_in& Ipv4SocketAddress::Get() const {
  return *std::launder(reinterpret_cast<const sockaddr_in*>(m_storage));
}
int Ipv4SocketAddress::Size() const { return static_cast<int>(sizeof(sockaddr_in)); }
std::uint32_t Ipv4SocketAddress::Addr() const { return Get().sin_addr.s_addr; }
std::uint16_t Ipv4SocketAddress::Port() const { return ntohs(Get().sin_port); }

}  // namespace platform

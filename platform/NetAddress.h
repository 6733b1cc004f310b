#pragma once
// IPv4 addresses: dotted texts, name look-ups and the system's socket
// address record. Addresses are 32-bit values in network order (their
// bytes as they go on the wire), ports in host order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PlatformApi.h"

// The system's IPv4 socket address record, filled and read only here.
struct sockaddr_in;

namespace platform {

// Room for a dotted address and its terminator.
constexpr std::size_t kIpv4TextSize = 16;

// Exactly four decimal parts "a.b.c.d"; false for anything else.
MV_PLATFORM_API bool ParseIpv4(const char* szText, std::uint32_t& nAddr);
// The old, lenient reading of an address text (fewer parts, hex and octal
// parts allowed), as the system's classic call gives it: 0xFFFFFFFF when
// the text is no address (or is "255.255.255.255").
MV_PLATFORM_API std::uint32_t ParseIpv4Lenient(const char* szText);
// "a.b.c.d".
MV_PLATFORM_API std::string FormatIpv4(std::uint32_t nAddr);
// The first IPv4 address the system's resolver gives for the name (a host
// name or an address text); false when it gives none.
MV_PLATFORM_API bool ResolveIpv4(const char* szName, std::uint32_t& nAddr);

// Byte order of 16-bit values between host and network.
MV_PLATFORM_API std::uint16_t HostToNet16(std::uint16_t n);
MV_PLATFORM_API std::uint16_t NetToHost16(std::uint16_t n);

// Zero-fills the record and sets it to the IPv4 address and port.
MV_PLATFORM_API void SetSocketAddress(sockaddr_in& out, std::uint32_t nAddr, std::uint16_t nPort);
// The address and port of a record of nLen bytes; false for a null or
// short record or one of another family.
MV_PLATFORM_API bool GetSocketAddress(const sockaddr_in* pAddr, int nLen, std::uint32_t& nAddr, std::uint16_t& nPort);

// A record of our own keeping, for code that does not see the system's
// definition: zero-filled IPv4 at first.
class MV_PLATFORM_API Ipv4SocketAddress {
 public:
  Ipv4SocketAddress();
  sockaddr_in& Get();
  const sockaddr_in& Get() const;
  // Size in bytes of the record.
  int Size() const;
  std::uint32_t Addr() const;
  std::uint16_t Port() const;

 private:
  alignas(8) unsigned char m_storage[16];
};

}  // namespace platform

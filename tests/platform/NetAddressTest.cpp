#include "platform/NetAddress.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace {

std::uint32_t Addr(const char* szDotted) {
  in_addr addr{};
  inet_pton(AF_INET, szDotted, &addr);
  return addr.s_addr;
}

TEST(NetAddress, StrictAndLenientReadingsOfAddressTexts) {
  struct Case {
    const char* szText;
    bool bStrict;           // ParseIpv4 accepts it
    const char* szLenient;  // what ParseIpv4Lenient reads, null: no address
  };
  const Case cases[] = {
      {"10.1.2.3", true, "10.1.2.3"},
      {"127.1", false, "127.0.0.1"},
      {"0x7f.0.0.1", false, "127.0.0.1"},
      {"1.2.3.256", false, nullptr},
      {"1.2.3.4.5", false, nullptr},
      {"host", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    std::uint32_t nAddr = 7;
    EXPECT_EQ(platform::ParseIpv4(c.szText, nAddr), c.bStrict) << c.szText;
    EXPECT_EQ(nAddr, c.bStrict ? Addr(c.szText) : 7u) << c.szText;
    EXPECT_EQ(platform::ParseIpv4Lenient(c.szText), c.szLenient ? Addr(c.szLenient) : 0xFFFFFFFFu) << c.szText;
  }
  std::uint32_t nAddr = 0;
  EXPECT_FALSE(platform::ParseIpv4(nullptr, nAddr));
  EXPECT_EQ(platform::ParseIpv4Lenient(nullptr), 0xFFFFFFFFu);
}

TEST(NetAddress, TextAndSocketRecordKeepNetworkOrder) {
  EXPECT_EQ(platform::FormatIpv4(Addr("192.168.0.254")), "192.168.0.254");
  std::uint32_t nResolved = 0;
  ASSERT_TRUE(platform::ResolveIpv4("127.0.0.1", nResolved));
  EXPECT_EQ(nResolved, Addr("127.0.0.1"));
  EXPECT_FALSE(platform::ResolveIpv4("", nResolved));

  platform::Ipv4SocketAddress record;
  platform::SetSocketAddress(record.Get(), Addr("10.0.0.9"), 8080);
  EXPECT_EQ(record.Get().sin_family, AF_INET);
  EXPECT_EQ(record.Get().sin_port, htons(8080));
  EXPECT_EQ(record.Addr(), Addr("10.0.0.9"));
  EXPECT_EQ(record.Port(), 8080);
  std::uint32_t nAddr = 0;
  std::uint16_t nPort = 0;
  ASSERT_TRUE(platform::GetSocketAddress(&record.Get(), record.Size(), nAddr, nPort));
  EXPECT_EQ(nAddr, Addr("10.0.0.9"));
  EXPECT_EQ(nPort, 8080);
  // A record too short, of another family, or none, is refused.
  EXPECT_FALSE(platform::GetSocketAddress(&record.Get(), record.Size() - 1, nAddr, nPort));
  EXPECT_FALSE(platform::GetSocketAddress(nullptr, record.Size(), nAddr, nPort));
  record.Get().sin_family = AF_INET6;
  EXPECT_FALSE(platform::GetSocketAddress(&record.Get(), record.Size(), nAddr, nPort));
}

}  // namespace

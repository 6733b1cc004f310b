#include "platform/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Clock.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

long long MsSince(SteadyClock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t0).count();
}

// A connected loopback pair.
class PlatformSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nListen = platform::TcpListenLoopback(0, &m_nPort);
    ASSERT_GE(m_nListen, 0);
    ASSERT_GT(m_nPort, 0);
    m_nClient = platform::TcpConnect("127.0.0.1", m_nPort, 2000);
    ASSERT_GE(m_nClient, 0);
    m_nServer = platform::TcpAccept(m_nListen, 2000);
    ASSERT_GE(m_nServer, 0);
  }
  void TearDown() override {
    platform::CloseSocket(m_nClient);
    platform::CloseSocket(m_nServer);
    platform::CloseSocket(m_nListen);
  }
  int m_nListen = -1;
  int m_nPort = 0;
  int m_nClient = -1;
  int m_nServer = -1;
};

TEST_F(PlatformSocket, SendAndReceiveBothWays) {
  const char request[] = "hello\0world";
  ASSERT_EQ(platform::SendAll(m_nClient, request, sizeof request, 1000), int(sizeof request));
  char got[sizeof request] = {};
  ASSERT_TRUE(platform::RecvExact(m_nServer, got, sizeof got, 1000));
  EXPECT_EQ(std::memcmp(got, request, sizeof request), 0);

  ASSERT_EQ(platform::SendAll(m_nServer, "ok", 2, 1000), 2);
  char reply[16] = {};
  EXPECT_EQ(platform::RecvSome(m_nClient, reply, sizeof reply, 1000), 2);
  EXPECT_STREQ(reply, "ok");
}

TEST_F(PlatformSocket, LargeTransferArrivesWhole) {
  std::string strData(4 << 20, '\0');
  for (std::size_t i = 0; i < strData.size(); ++i) strData[i] = static_cast<char>(i * 7);
  std::string strGot(strData.size(), '\0');
  std::thread reader([&] { EXPECT_TRUE(platform::RecvExact(m_nServer, strGot.data(), strGot.size(), 5000)); });
  EXPECT_EQ(platform::SendAll(m_nClient, strData.data(), strData.size(), 5000), int(strData.size()));
  reader.join();
  EXPECT_EQ(strGot, strData);
}

TEST_F(PlatformSocket, TimeOutsAreReportedAsMinusTwo) {
  char buffer[8];
  auto t0 = SteadyClock::now();
  EXPECT_EQ(platform::RecvSome(m_nClient, buffer, sizeof buffer, 60), -2);
  EXPECT_GE(MsSince(t0), 55);
  EXPECT_EQ(platform::TcpAccept(m_nListen, 30), -2);
  EXPECT_FALSE(platform::RecvExact(m_nClient, buffer, sizeof buffer, 30));
}

TEST_F(PlatformSocket, RealTimeOutsIgnoreTheManualClock) {
  platform::SetManualClock(true, 0);
  char buffer[8];
  auto t0 = SteadyClock::now();
  EXPECT_EQ(platform::RecvSome(m_nClient, buffer, sizeof buffer, 60), -2);
  platform::SetManualClock(false);
  EXPECT_GE(MsSince(t0), 55);
}

TEST_F(PlatformSocket, OrderlyCloseReadsAsZeroAndSendFailsWithoutSignal) {
  platform::CloseSocket(m_nServer);
  m_nServer = -1;
  char buffer[8];
  EXPECT_EQ(platform::RecvSome(m_nClient, buffer, sizeof buffer, 1000), 0);
  // The first send may still be accepted locally; the peer's reset fails a later one.
  int nResult = 0;
  for (int i = 0; i < 50 && nResult >= 0; ++i) {
    nResult = platform::SendAll(m_nClient, "x", 1, 1000);
    platform::SleepMs(5);
  }
  EXPECT_EQ(nResult, -1);
}

TEST_F(PlatformSocket, ShutdownWakesABlockedReceiver) {
  int nResult = 99;
  std::thread reader([&] {
    char buffer[8];
    nResult = platform::RecvSome(m_nClient, buffer, sizeof buffer, platform::kWaitForever);
  });
  platform::SleepMs(50);
  auto t0 = SteadyClock::now();
  platform::ShutdownSocket(m_nClient);
  reader.join();
  EXPECT_EQ(nResult, 0);
  EXPECT_LT(MsSince(t0), 1000);
}

TEST(PlatformSocketConnect, ResolvesNamesAndReportsFailures) {
  int nPort = 0;
  int nListen = platform::TcpListenLoopback(0, &nPort);
  ASSERT_GE(nListen, 0);
  int fd = platform::TcpConnect("localhost", nPort, 2000);
  EXPECT_GE(fd, 0);
  platform::CloseSocket(fd);
  platform::CloseSocket(nListen);

  // The port was just freed, so nothing listens there.
  EXPECT_EQ(platform::TcpConnect("127.0.0.1", nPort, 1000), -1);
  EXPECT_EQ(platform::TcpConnect("127.0.0.1", 0, 1000), -1);
  EXPECT_EQ(platform::TcpConnect(nullptr, 80, 1000), -1);
  EXPECT_EQ(platform::TcpListenLoopback(70000, nullptr), -1);
}

}  // namespace

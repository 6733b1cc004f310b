/*
 * Runs the platform clock in its two modes: manual, where ticks move only when a test advances
 * them, and real, where they follow elapsed time. The mode is process-wide state, so the fixture
 * switches back to the real clock after each test. Wall-clock readings are expected to ignore the
 * mode.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

namespace {

class PlatformClock : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetManualClock(false); }
};

TEST_F(PlatformClock, ManualClockAdvancesAndWraps) {
  platform::SetManualClock(true, 1000);
  EXPECT_TRUE(platform::IsManualClock());
  EXPECT_EQ(platform::GetTickCount(), 1000u);
  platform::AdvanceClock(250);
  EXPECT_EQ(platform::GetTickCount(), 1250u);

  // Starts 0x100 ticks below the 32-bit wrap, so advancing 0x200 lands on 0x100. Unsigned
  // subtraction still gives 0x200 elapsed.
  const std::uint32_t nStart = 0xFFFFFF00u;
  platform::SetManualClock(true, nStart);
  platform::AdvanceClock(0x200);
  EXPECT_EQ(platform::GetTickCount(), 0x100u);
  EXPECT_EQ(std::uint32_t(platform::GetTickCount() - nStart), 0x200u);
}

TEST_F(PlatformClock, RealClockMovesWithRealSleepAndIgnoresAdvance) {
  platform::SetManualClock(false);
  EXPECT_FALSE(platform::IsManualClock());
  std::uint32_t nStart = platform::GetTickCount();
  // Had this advance counted, the elapsed ticks would reach 1000000 and break the upper bound
  // below.
  platform::AdvanceClock(1000000);
  platform::SleepMs(20);
  std::uint32_t nElapsed = platform::GetTickCount() - nStart;
  EXPECT_GE(nElapsed, 20u);
  EXPECT_LT(nElapsed, 1000000u);
}

TEST_F(PlatformClock, SleepUnderManualClockIsShortAndLeavesTheValue) {
  platform::SetManualClock(true, 500);
  auto t0 = std::chrono::steady_clock::now();
  platform::SleepMs(5000);
  auto nRealMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(nRealMs, 1000);
  EXPECT_EQ(platform::GetTickCount(), 500u);
}

TEST_F(PlatformClock, WorkerThreadSeesManualAdvance) {
  platform::SetManualClock(true, 0);
  std::atomic<bool> bDone{false};
  std::thread worker([&] {
    while (platform::GetTickCount() < 100) platform::SleepMs(10);
    bDone = true;
  });
  // Ticks still stand at 0 here, so the worker cannot leave its loop however the threads are
  // scheduled.
  platform::SleepMs(1);
  EXPECT_FALSE(bDone.load());
  platform::AdvanceClock(100);
  worker.join();
  EXPECT_TRUE(bDone.load());
}

TEST_F(PlatformClock, WallClockIsRealTimeEvenWithManualClock) {
  platform::SetManualClock(true, 0);
  std::int64_t nNow = static_cast<std::int64_t>(std::time(nullptr));
  // Two seconds of slack cover the separate reads falling on either side of a second boundary.
  EXPECT_LE(std::abs(platform::WallClockSeconds() - nNow), 2);
  EXPECT_LE(std::abs(platform::WallClockMicros() / 1000000 - nNow), 2);
}

TEST_F(PlatformClock, LocalTimeIsInTheProcessTimeZoneAndRefusesWhatItCannotShow) {
  // POSIX offsets count westward, so CST-8 is eight hours ahead of UTC: 23:59:59 becomes 07:59:59
  // on January 2.
  setenv("TZ", "CST-8", 1);
  tzset();
  std::tm tm{};
  ASSERT_TRUE(platform::LocalTime(86399, tm));  // 1970-01-01 23:59:59 UTC
  EXPECT_EQ(tm.tm_year + 1900, 1970);
  EXPECT_EQ(tm.tm_mon + 1, 1);
  EXPECT_EQ(tm.tm_mday, 2);
  EXPECT_EQ(tm.tm_hour, 7);
  EXPECT_EQ(tm.tm_min, 59);

  // A year past what the broken-down time holds: nothing is written.
  tm.tm_year = 123;
  EXPECT_FALSE(platform::LocalTime(std::numeric_limits<std::int64_t>::max(), tm));
  EXPECT_EQ(tm.tm_year, 123);
}

}  // namespace

// The date-time record against the stand-in host's server time, in a fixed
// time zone (UTC+8, no daylight saving).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "framework/DateTime.h"
#include "harness/core/Recorder.h"
#include "harness/packs/net/ServerTimeStandIn.h"

namespace {

// 2017-03-05 14:30:15 in UTC+8.
constexpr std::int64_t kSunday20170305 = 1488695415;

// Runs each test with a fixed zone and a server clock standing at a known second, so expected
// dates can be written as plain numbers. The clock is not installed here: a test calls
// SetServerTimeService itself when it needs server time, and the tests of pure date arithmetic do
// without.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // POSIX counts the offset westward, so -8 means eight hours ahead of UTC. tzset must follow,
    // as it makes the C library take up the new value.
    setenv("TZ", "CST-8", 1);
    tzset();
    m_sync.Set(kSunday20170305, 250000);
  }
  // The service is a global pointer to a member of this fixture. Left set, it would dangle once
  // the fixture is destroyed, and the next test would not start without a service.
  void TearDown() override { SetServerTimeService(nullptr); }

  // Declared before m_sync, which is constructed from it; members are built in declaration order.
  harness::CRecorder m_recorder;
  harness::CServerTimeStandIn m_sync{m_recorder};
};

void ExpectDate(const stDateTime& dt, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(dt.nYear, y);
  EXPECT_EQ(dt.nMonth, mo);
  EXPECT_EQ(dt.nDay, d);
  EXPECT_EQ(dt.nHour, h);
  EXPECT_EQ(dt.nMinute, mi);
  EXPECT_EQ(dt.nSecond, s);
}

TEST_F(DateTimeTest, NowComesFromTheServerOnceItsServiceIsSet) {
  // Six distinct non-zero fields, so that any field touched by a failing call shows up.
  stDateTime dt(2001, 2, 3, 4, 5, 6);
  EXPECT_FALSE(dt.SetNow());
  EXPECT_FALSE(dt.SetToday());
  EXPECT_FALSE(dt.SetFirstWeekday(0));
  ExpectDate(dt, 2001, 2, 3, 4, 5, 6);
  EXPECT_EQ(m_recorder.Count("Sync", "GetServerTime"), 0u);

  SetServerTimeService(&m_sync);
  EXPECT_EQ(GetServerTimeService(), &m_sync);
  ASSERT_TRUE(dt.SetNow());
  ExpectDate(dt, 2017, 3, 5, 14, 30, 15);
  ASSERT_TRUE(dt.SetToday());
  ExpectDate(dt, 2017, 3, 5, 0, 0, 0);
  // 14:30:15 plus ten hours is 00:30:15 on the 6th.
  m_sync.Set(kSunday20170305 + 10 * 3600, 0);  // past midnight: the next day
  ASSERT_TRUE(dt.SetNow());
  ExpectDate(dt, 2017, 3, 6, 0, 30, 15);
}

TEST_F(DateTimeTest, FirstWeekdayOfTheServerMonth) {
  SetServerTimeService(&m_sync);
  // March 2017 begins on a Wednesday.
  const int kDayOfWeekday[7] = {5, 6, 7, 1, 2, 3, 4};
  // Weekdays count from 0 for Sunday, as in tm_wday. With the 1st on weekday 3, weekday w falls on
  // 1 + (w - 3 + 7) % 7: Sunday gives 5, Wednesday 1, Tuesday 7.
  for (int w = 0; w < 7; ++w) {
    SCOPED_TRACE(w);
    stDateTime dt;
    ASSERT_TRUE(dt.SetFirstWeekday(w));
    ExpectDate(dt, 2017, 3, kDayOfWeekday[w], 0, 0, 0);
    EXPECT_EQ(dt.ToTm().tm_wday, w);
  }
  // January 2017 begins on a Sunday.
  m_sync.Set(1484870400, 0);  // 2017-01-20 08:00
  stDateTime dt(1999, 1, 1, 1, 1, 1);
  // The 1st itself qualifies, so the answer is the 1st and not the 8th; the old year and month in
  // dt play no part.
  ASSERT_TRUE(dt.SetFirstWeekday(0));
  ExpectDate(dt, 2017, 1, 1, 0, 0, 0);
  // Only 0 to 6 are weekdays. 7 is refused rather than taken as Sunday, and the record stays as it
  // was.
  for (int w : {7, -1, 100}) {
    stDateTime unchanged(2010, 10, 10, 10, 10, 10);
    EXPECT_FALSE(unchanged.SetFirstWeekday(w));
    ExpectDate(unchanged, 2010, 10, 10, 10, 10, 10);
  }
}

TEST_F(DateTimeTest, PackedFormKeepsMinutes) {
  // The decimal digits read YYMMDDhhmm with the year counted from 2000, so 1703051430 is
  // 2017-03-05 14:30. For 2000 the leading zeros vanish and 0001010000 becomes 1010000. Seconds
  // have no place in it and are lost.
  const struct {
    stDateTime dt;
    int nPacked;
    stDateTime back;
  } cases[] = {
      {{2017, 3, 5, 14, 30, 0}, 1703051430, {2017, 3, 5, 14, 30, 0}},
      {{2021, 12, 31, 23, 59, 30}, 2112312359, {2021, 12, 31, 23, 59, 0}},
      {{2000, 1, 1, 0, 0, 59}, 1010000, {2000, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nPacked);
    EXPECT_EQ(c.dt.Pack(), c.nPacked);
    // Starts with a second of 1, so the 0 expected below shows that Unpack resets the seconds too.
    stDateTime dt(1, 1, 1, 1, 1, 1);
    EXPECT_TRUE(dt.Unpack(c.nPacked));
    ExpectDate(dt, c.back.nYear, c.back.nMonth, c.back.nDay, c.back.nHour, c.back.nMinute, 0);
  }
}

TEST_F(DateTimeTest, DayArithmeticDropsTheTimeOfDay) {
  // Even a step of 0 days moves 08:00 back to midnight. The last row crosses two month ends: 31
  // January plus 28 days is 28 February, and two more give 2 March.
  const struct {
    stDateTime from;
    int nDays;
    stDateTime to;
  } cases[] = {
      {{2017, 2, 28, 15, 20, 10}, 1, {2017, 3, 1, 0, 0, 0}},
      {{2017, 3, 1, 0, 0, 0}, -1, {2017, 2, 28, 0, 0, 0}},
      {{2016, 2, 28, 23, 59, 59}, 1, {2016, 2, 29, 0, 0, 0}},
      {{2017, 12, 31, 12, 0, 0}, 1, {2018, 1, 1, 0, 0, 0}},
      {{2017, 3, 5, 8, 0, 0}, 0, {2017, 3, 5, 0, 0, 0}},
      {{2017, 3, 5, 8, 0, 0}, 365, {2018, 3, 5, 0, 0, 0}},
      {{2017, 1, 31, 8, 0, 0}, 30, {2017, 3, 2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.nYear << "-" << c.from.nMonth << "-" << c.from.nDay << " + " << c.nDays);
    const stDateTime added = c.from.AddDays(c.nDays);
    ExpectDate(added, c.to.nYear, c.to.nMonth, c.to.nDay, 0, 0, 0);
    const stDateTime subtracted = c.from.SubDays(-c.nDays);
    ExpectDate(subtracted, c.to.nYear, c.to.nMonth, c.to.nDay, 0, 0, 0);
    // AdvanceDays changes its own record, unlike AddDays and SubDays, which return a new one;
    // hence the copy.
    stDateTime inPlace = c.from;
    inPlace.AdvanceDays(c.nDays);
    ExpectDate(inPlace, c.to.nYear, c.to.nMonth, c.to.nDay, 0, 0, 0);
  }
}

TEST_F(DateTimeTest, ComparisonsAndDifferences) {
  // The names refer to the time of day: late is the earlier moment. The two are 120 seconds apart
  // but on different dates, so DaysBetween counts 1. Both differences are unsigned in effect, the
  // same in either direction.
  const stDateTime late(2017, 3, 1, 23, 59, 0), early(2017, 3, 2, 0, 1, 0);
  EXPECT_EQ(late.DaysBetween(early), 1);
  EXPECT_EQ(early.DaysBetween(late), 1);
  EXPECT_EQ(late.DiffSeconds(early), 120);
  EXPECT_EQ(early.DiffSeconds(late), 120);
  EXPECT_TRUE(late.IsEarlier(early));
  EXPECT_TRUE(early.IsLater(late));
  EXPECT_FALSE(late.IsNotEarlier(early));
  // Almost 31 times 24 hours, yet 30: dates are counted, and the time of day does not round the
  // result up.
  EXPECT_EQ(stDateTime(2017, 3, 1, 0, 0, 0).DaysBetween(stDateTime(2017, 3, 31, 23, 59, 59)), 30);

  const stDateTime a(2017, 3, 5, 14, 30, 15), b(2017, 3, 5, 14, 30, 15);
  EXPECT_FALSE(a.IsEarlier(b));
  EXPECT_FALSE(a.IsLater(b));
  EXPECT_TRUE(a.IsNotLater(b));
  EXPECT_TRUE(a.IsNotEarlier(b));
  EXPECT_EQ(a.DiffSeconds(b), 0);
  EXPECT_EQ(a.DaysBetween(b), 0);
}

TEST_F(DateTimeTest, SecondsAndBrokenDownTime) {
  const stDateTime dt(2017, 3, 5, 14, 30, 15);
  EXPECT_EQ(dt.ToTime(), static_cast<std::time_t>(kSunday20170305));
  stDateTime back;
  EXPECT_TRUE(back.FromTime(dt.ToTime()));
  ExpectDate(back, 2017, 3, 5, 14, 30, 15);
  const std::tm tm = dt.ToTm();
  EXPECT_EQ(tm.tm_wday, 0);
  // tm_yday counts from 0: 31 + 28 + 5 - 1 = 63.
  EXPECT_EQ(tm.tm_yday, 63);
  // Out-of-range fields roll over.
  EXPECT_EQ(stDateTime(2017, 2, 29, 0, 0, 0).ToTime(), stDateTime(2017, 3, 1, 0, 0, 0).ToTime());
  // 75 seconds carry as one minute and 15 seconds, giving 14:30:15 again.
  EXPECT_EQ(stDateTime(2017, 3, 5, 14, 29, 75).ToTime(), dt.ToTime());
  stDateTime cleared(1, 2, 3, 4, 5, 6);
  cleared.Clear();
  ExpectDate(cleared, 0, 0, 0, 0, 0, 0);
}

}  // namespace

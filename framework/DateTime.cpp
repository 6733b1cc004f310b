/*
 * Converts between calendar fields, seconds and a packed decimal integer, taking the current time
 * from one shared service pointer. SetNow reads that pointer, and SetToday and SetFirstWeekday
 * build on it, so they return false until a service is set. The pointer is only stored here, never
 * deleted. Date arithmetic goes through mktime and comes back through FromTime.
 */
#include "framework/DateTime.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/Clock.h"

namespace {
ISync* g_pServerTime = nullptr;

// std::tm counts years from 1900 and months from 0, so March 2021 becomes 121 and 2. A tm_isdst of
// 0 makes mktime read the fields as standard time.
std::tm MakeTm(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = 0;
  return tm;
}

std::time_t DateOnlyTime(const stDateTime& dt) {
  std::tm tm = MakeTm(dt.nYear, dt.nMonth, dt.nDay, 0, 0, 0);
  return std::mktime(&tm);
}

int ClampToInt(long long n) {
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}
}  // namespace

void SetServerTimeService(ISync* pSync) { g_pServerTime = pSync; }
ISync* GetServerTimeService() { return g_pServerTime; }

bool stDateTime::SetNow() {
  if (g_pServerTime == nullptr) return false;
  std::int64_t nSeconds = 0, nMicros = 0;
  g_pServerTime->GetServerTime(&nSeconds, &nMicros, 0);
  return FromTime(static_cast<std::time_t>(nSeconds));
}

bool stDateTime::SetToday() {
  stDateTime now;
  // Reading into a temporary leaves this record unchanged on failure.
  if (!now.SetNow()) return false;
  Set(now.nYear, now.nMonth, now.nDay, 0, 0, 0);
  return true;
}

bool stDateTime::FromTime(std::time_t nSeconds) {
  std::tm tm{};
  if (!platform::LocalTime(nSeconds, tm)) return false;
  Set(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return true;
}

std::time_t stDateTime::ToTime() const {
  std::tm tm = MakeTm(nYear, nMonth, nDay, nHour, nMinute, nSecond);
  return std::mktime(&tm);
}

std::tm stDateTime::ToTm() const {
  const std::time_t t = ToTime();
  std::tm tm{};
  platform::LocalTime(t, tm);
  return tm;
}

int stDateTime::Pack() const {
  // Modulo 2^32 like the stored form; years after 2021 do not fit.
  const std::uint32_t n = static_cast<std::uint32_t>(nYear - 2000) * 100000000u +
                          static_cast<std::uint32_t>(nMonth) * 1000000u + static_cast<std::uint32_t>(nDay) * 10000u +
                          static_cast<std::uint32_t>(nHour) * 100u + static_cast<std::uint32_t>(nMinute);
  return static_cast<int>(n);
}

// Peels off two decimal digits per field: 2103051430 gives 2021-03-05 14:30. Returns true for any
// input; 0 gives year 2000 with month and day 0.
bool stDateTime::Unpack(int nPacked) {
  nYear = nPacked / 100000000 + 2000;
  nMonth = nPacked / 1000000 % 100;
  nDay = nPacked / 10000 % 100;
  nHour = nPacked / 100 % 100;
  nMinute = nPacked % 100;
  nSecond = 0;
  return true;
}

stDateTime stDateTime::AddDays(int n) const {
  // n is widened before the multiplication, as 24856 days of seconds already exceed a 32-bit int.
  const std::time_t t = DateOnlyTime(*this) + static_cast<std::time_t>(n) * 86400;
  stDateTime out;
  // A failed conversion returns the all-zero record.
  if (!out.FromTime(t)) return out;
  out.nHour = out.nMinute = out.nSecond = 0;
  return out;
}

bool stDateTime::SetFirstWeekday(int nWeekday) {
  if (nWeekday < 0 || nWeekday > 6) return false;
  stDateTime first;
  if (!first.SetToday()) return false;
  first.nDay = 1;
  // Seven days in a row hold each weekday once. If the 1st is a Wednesday, Monday is found at i =
  // 5, the 6th.
  for (int i = 0; i < 7; ++i) {
    const stDateTime candidate = first.AddDays(i);
    if (candidate.ToTm().tm_wday == nWeekday) {
      *this = candidate;
      return true;
    }
  }
  return false;
}

int stDateTime::DiffSeconds(const stDateTime& other) const {
  // The order of the two dates does not matter, and a gap too large for int is capped at INT_MAX.
  return ClampToInt(std::llabs(static_cast<long long>(ToTime()) - static_cast<long long>(other.ToTime())));
}

int stDateTime::DaysBetween(const stDateTime& other) const {
  // Both sides are taken at midnight, so 23:59 and 00:01 the next day are 1 day apart.
  const long long nDiff = std::llabs(static_cast<long long>(DateOnlyTime(*this)) - static_cast<long long>(DateOnlyTime(other)));
  return ClampToInt(nDiff / 86400);
}

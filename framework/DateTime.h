#pragma once
// The calendar value of the activity code: a local date and time with "now"
// taken from the game server's clock.
#include <ctime>

#include "host/net/Sync.h"

// The process-wide server-time service the date record reads "now" from;
// set by the modules that start with the host's server-time module.
void SetServerTimeService(ISync* pSync);
ISync* GetServerTimeService();

struct stDateTime {
  int nYear = 0;    // full year
  int nMonth = 0;   // 1..12
  int nDay = 0;     // 1..31
  int nHour = 0;
  int nMinute = 0;
  int nSecond = 0;

  stDateTime() = default;
  stDateTime(int year, int month, int day, int hour, int minute, int second)
      : nYear(year), nMonth(month), nDay(day), nHour(hour), nMinute(minute), nSecond(second) {}

  void Clear() { *this = stDateTime(); }
  void Set(int year, int month, int day, int hour, int minute, int second) {
    *this = stDateTime(year, month, day, hour, minute, second);
  }

  // The server's local date and time; false (record unchanged) without the
  // server-time service.
  bool SetNow();
  // Today's server date at 00:00:00; false without the service.
  bool SetToday();
  // The local date and time of a moment; false when it cannot be converted.
  bool FromTime(std::time_t nSeconds);
  // Seconds since 1970 (local time, no daylight saving; out-of-range fields
  // roll over).
  std::time_t ToTime() const;
  std::tm ToTm() const;

  // (year - 2000) * 100000000 + MMDDhhmm; seconds are not kept. Valid for
  // 2000 to 2021.
  int Pack() const;
  bool Unpack(int nPacked);

  // The date n days later / earlier, at 00:00:00.
  stDateTime AddDays(int n) const;
  stDateTime SubDays(int n) const { return AddDays(-n); }
  void AdvanceDays(int n) { *this = AddDays(n); }

  // The first day of the server's current month on nWeekday (0 = Sunday),
  // at 00:00:00; false for a weekday outside 0..6 or without the service.
  bool SetFirstWeekday(int nWeekday);

  bool IsEarlier(const stDateTime& other) const { return ToTime() < other.ToTime(); }
  bool IsLater(const stDateTime& other) const { return ToTime() > other.ToTime(); }
  bool IsNotLater(const stDateTime& other) const { return !IsLater(other); }
  bool IsNotEarlier(const stDateTime& other) const { return !IsEarlier(other); }
  int DiffSeconds(const stDateTime& other) const;
  // Whole days between the two dates, times of day ignored.
  int DaysBetween(const stDateTime& other) const;
};

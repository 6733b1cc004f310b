#pragma once
// Tick counts and time of day. Ticks are 32-bit milliseconds that wrap:
// measure elapsed time as std::uint32_t(now - start). Tests can switch the
// tick count to a manual value shared by every thread and plug-in.
#include <cstdint>
#include <ctime>

#include "platform/PlatformApi.h"

namespace platform {

// Milliseconds from a monotonic clock, or the manual value.
MV_PLATFORM_API std::uint32_t GetTickCount();

// Switches the manual tick count on (starting at nStartMs) or off.
MV_PLATFORM_API void SetManualClock(bool bManual, std::uint32_t nStartMs = 0);
// Moves the manual tick count forward (wrapping); no effect on the real clock.
MV_PLATFORM_API void AdvanceClock(std::uint32_t nMs);
MV_PLATFORM_API bool IsManualClock();

// Sleeps nMs of real time. With the manual clock on it sleeps at most 1 ms
// of real time and does not advance the manual value: threads that poll the
// manual clock then wait for the test to advance it without spinning hot.
MV_PLATFORM_API void SleepMs(std::uint32_t nMs);

// Real time of day (never the manual clock).
MV_PLATFORM_API std::int64_t WallClockSeconds();
MV_PLATFORM_API std::int64_t WallClockMicros();

// The local time (in the process's time zone) of seconds since 1970, as
// the C library's broken-down time. False, with out untouched, when the
// value cannot be represented.
MV_PLATFORM_API bool LocalTime(std::int64_t nSeconds, std::tm& out);
// The seconds since 1970 of a local broken-down time (its fields are
// normalised, daylight saving found by the C library); -1 when it cannot
// be represented.
MV_PLATFORM_API std::int64_t LocalSeconds(const std::tm& local);

}  // namespace platform

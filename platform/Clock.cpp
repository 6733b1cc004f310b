#include "platform/Clock.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

namespace platform {

namespace {

std::atomic<bool> g_bManual{false};
std::atomic<std::uint32_t> g_nManualMs{0};

void SleepReal(std::uint32_t nMs) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(nMs / 1000);
  ts.tv_nsec = static_cast<long>(nMs % 1000) * 1000000L;
  // A signal cuts nanosleep short; sleep the rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::uint32_t GetTickCount() {
  if (g_bManual.load(std::memory_order_acquire)) return g_nManualMs.load(std::memory_order_acquire);
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::uint64_t nMs = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(nMs);
}

void SetManualClock(bool bManual, std::uint32_t nStartMs) {
  // Value first, so a reader that sees the flag also sees the start value.
  g_nManualMs.store(nStartMs, std::memory_order_release);
  g_bManual.store(bManual, std::memory_order_release);
}

void AdvanceClock(std::uint32_t nMs) {
  if (g_bManual.load(std::memory_order_acquire)) g_nManualMs.fetch_add(nMs, std::memory_order_acq_rel);
}

bool IsManualClock() { return g_bManual.load(std::memory_order_acquire); }

void SleepMs(std::uint32_t nMs) {
  if (g_bManual.load(std::memory_order_acquire)) nMs = std::min<std::uint32_t>(nMs, 1);
  SleepReal(nMs);
}

std::int64_t WallClockSeconds() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec);
}

std::int64_t WallClockMicros() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool LocalTime(std::int64_t nSeconds, std::tm& out) {
  if (nSeconds < std::numeric_limits<time_t>::min() || nSeconds > std::numeric_limits<time_t>::max()) return false;
  const time_t t = static_cast<time_t>(nSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return false;
  out = local;
  return true;
}

std::int64_t LocalSeconds(const std::tm& local) {
  std::tm copy = local;
  copy.tm_isdst = -1;
  const time_t t = ::mktime(&copy);
  return t == static_cast<time_t>(-1) ? -1 : static_cast<std::int64_t>(t);
}

}  // namespace platform

#pragma once
// Arithmetic the map views share: float results truncated into ints
// without overflow, lengths of integer vectors, packed walk targets.
#include <climits>
#include <cmath>
#include <cstdint>

// Truncates toward zero; values outside the int range saturate and NaN
// gives 0.
inline int TruncToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

// A 64-bit value clamped into the int range.
inline int ClampToInt(long long n) { return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n); }

// truncate(sqrt(dx * dx + dy * dy)), the squares in 64 bits.
inline long long VectorLength(long long dx, long long dy) {
  return static_cast<long long>(std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                          static_cast<double>(dy) * static_cast<double>(dy)));
}

// dx * dx + dy * dy without overflow for any differences of ints (exact
// while it is below 2^53, far beyond any distance compared).
inline double DistanceSquared(long long dx, long long dy) {
  return static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
}

// (x << 16) | (y & 0xFFFF): the position a walk order carries.
inline int PackWalkTarget(int x, int y) {
  const std::uint32_t n = (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) & 0xFFFFu);
  return static_cast<int>(n);
}

// The IP location table: the bisection, and a location file of the wrong size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "login/IpLocation.h"

namespace {
std::vector<unsigned char> Table(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges) {
  std::vector<unsigned char> out(ranges.size() * kIpRecordSize, 0);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    for (int b = 0; b < 4; ++b) {
      out[i * kIpRecordSize + b] = static_cast<unsigned char>(ranges[i].first >> (8 * b));
      out[i * kIpRecordSize + 4 + b] = static_cast<unsigned char>(ranges[i].second >> (8 * b));
    }
  }
  return out;
}

TEST(IpLocation, BisectionFindsTheRangeOrNothing) {
  const auto table = Table({{10, 19}, {20, 29}, {40, 49}, {50, 50}, {1000, 0xFFFFFFFFu}});
  struct Case {
    std::uint32_t n;
    int nRecord;
  } cases[] = {{10, 0}, {19, 0}, {25, 1}, {30, -1}, {45, 2}, {50, 3}, {5, -1}, {0xFFFFFFFFu, 4}, {999, -1}};
  for (const Case& c : cases) EXPECT_EQ(FindIpRecord(table.data(), 5, c.n), c.nRecord) << c.n;
  EXPECT_EQ(FindIpRecord(table.data(), 0, 10), -1);
  EXPECT_EQ(FindIpRecord(nullptr, 5, 10), -1);
  EXPECT_EQ(DottedToNumber("1.2.3.4"), 0x01020304u);
  EXPECT_EQ(DottedToNumber("10.1"), 0x0A010000u);
}
}  // namespace

// The activity-state record of message 155: its lists held to their room,
// values past a count read as 0, a short record read as zeros.
#include <gtest/gtest.h>

#include "instances/activities/common/ActivityState.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Pack;

TEST(ActivityState, ListsAreHeldToTheirRoomAndValuesPastACountReadZero) {
  const struct {
    int nFirst, nSecond;
    int nFirstKept, nSecondKept;
  } cases[] = {{2, 1, 2, 1}, {5, 2, 5, 2}, {6, 3, 5, 2}, {255, 255, 5, 2}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    const std::string body = Pack("BBiiiiiBii", {4, c.nFirst, 11, 12, 13, 14, 15, c.nSecond, 21, 22});
    ASSERT_EQ(body.size(), 31u);
    const activity::stActivityState state = activity::ReadActivityState(CByteReader(body.data(), body.size()));
    EXPECT_EQ(state.nKind, 4);
    EXPECT_EQ(state.nFirstCount, c.nFirstKept);
    EXPECT_EQ(state.nSecondCount, c.nSecondKept);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state.anFirst[i], i < c.nFirstKept ? 11 + i : 0) << c.nFirst << " " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(state.anSecond[i], i < c.nSecondKept ? 21 + i : 0) << c.nSecond << " " << i;
  }
  // Cut after the first list's second value.
  const std::string cut = Pack("BBii", {3, 5, 7, 8});
  const activity::stActivityState state = activity::ReadActivityState(CByteReader(cut.data(), cut.size()));
  EXPECT_EQ(state.anFirst[1], 8);
  EXPECT_EQ(state.anFirst[2], 0);
  EXPECT_EQ(state.nSecondCount, 0);
}

}  // namespace

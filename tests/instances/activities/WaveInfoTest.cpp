// The wave record: every kind with indexes at and past its limits.
#include <gtest/gtest.h>

#include <climits>

#include "instances/activities/waves/WaveInfo.h"

namespace {

using W = stWaveInfo;

// Pairs the last valid index of a kind with the one after it: 15 and 16 for the counts, 127 and
// 128 for the experience, 11 and 12 for the extras. The sums are computed, so they cannot be
// stored to.
TEST(WaveInfo, FieldsKeepTheirRangesAndReadZeroOutside) {
  W w;
  w.ResetField(W::KIND_EXTRA);
  const struct {
    unsigned nKind;
    int nIndex;
    bool bStored;
  } cases[] = {{W::KIND_COUNT, -1, false}, {W::KIND_COUNT, 0, true},   {W::KIND_COUNT, 15, true},
               {W::KIND_COUNT, 16, false}, {W::KIND_XP, 127, true},    {W::KIND_XP, 128, false},
               {W::KIND_EXTRA, 11, true},  {W::KIND_EXTRA, 12, false}, {W::KIND_COUNT_SUM, 0, false},
               {W::KIND_XP_SUM, 0, false}, {6, 0, false},              {13, 0, false},
               {255, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " index " << c.nIndex);
    // A fresh copy for each case, so that a value stored by one cannot show up in the next.
    W copy = w;
    copy.SetField(c.nKind, c.nIndex, 77);
    // Neither 0 nor 77, so the check also proves that a refused read writes its 0.
    int nOut = -5;
    EXPECT_EQ(copy.GetField(c.nKind, c.nIndex, &nOut), c.bStored ? 77 : 0);
    EXPECT_EQ(nOut, c.bStored ? 77 : 0);
  }
}

TEST(WaveInfo, SumsRunToTheIndexAndDoNotOverflow) {
  W w;
  w.ResetField(W::KIND_EXTRA);
  // Wave i holds i + 1, so all 128 together give 8256.
  for (int i = 0; i < W::kWaves; ++i) w.SetField(W::KIND_XP, i, i + 1);
  EXPECT_EQ(w.GetField(W::KIND_XP_SUM, 0), 1);
  EXPECT_EQ(w.GetField(W::KIND_XP_SUM, 127), 128 * 129 / 2);
  EXPECT_EQ(w.GetField(W::KIND_XP_SUM, 128), 0);
  w.SetField(W::KIND_COUNT, 0, INT_MAX);
  w.SetField(W::KIND_COUNT, 1, INT_MAX);
  w.SetField(W::KIND_COUNT, 2, INT_MIN);
  EXPECT_EQ(w.GetField(W::KIND_COUNT_SUM, 1), INT_MAX);
  // The limit applies to the finished sum. Held at INT_MAX after each step, the third value would
  // bring it to -1.
  EXPECT_EQ(w.GetField(W::KIND_COUNT_SUM, 2), INT_MAX - 1);
}

TEST(WaveInfo, ResetsClearTheirOwnFieldOrEverything) {
  W w;
  w.SetField(W::KIND_ID, 0, 9);
  w.SetField(W::KIND_WAVE, 0, 4);
  w.SetField(W::KIND_COUNT, 3, 5);
  w.SetField(W::KIND_XP, 7, 6);
  w.SetField(W::KIND_EXTRA, 8, 20);
  w.ResetField(W::KIND_XP);
  EXPECT_EQ(w.GetField(W::KIND_XP, 7), 0);
  EXPECT_EQ(w.GetField(W::KIND_ID), 9);
  EXPECT_EQ(w.GetField(W::KIND_WAVE), 4);
  EXPECT_EQ(w.GetField(W::KIND_COUNT, 3), 5);
  EXPECT_EQ(w.GetField(W::KIND_EXTRA, 8), 20);
  w.ResetField(W::KIND_COUNT_SUM);  // no such reset
  EXPECT_EQ(w.GetField(W::KIND_COUNT, 3), 5);
  // This kind clears the whole record, which is why the other tests begin with it. The id goes
  // back to -1, not to 0.
  w.ResetField(W::KIND_EXTRA);
  EXPECT_EQ(w.GetField(W::KIND_ID), -1);
  EXPECT_EQ(w.GetField(W::KIND_WAVE), 0);
  EXPECT_EQ(w.GetField(W::KIND_COUNT, 3), 0);
  EXPECT_EQ(w.GetField(W::KIND_EXTRA, 8), 0);
}

}  // namespace

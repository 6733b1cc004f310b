// The refine's rules that need no host: the rule lookup, the stones a bag
// gives, the money cost and the automatic cycle's test.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "equipment/refine/RefineRules.h"
#include "harness/core/RecordTables.h"
#include "protocol/equipment/Tables.h"
#include "tests/support/Records.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

// The row starts as kRowSize zero bytes and only the target level, the grade class and the stone
// count are written, so whatever else a rule holds reads as 0. The target is written as a 32-bit
// value, the other two as 16-bit values.
std::string RuleRow(int nTarget, int nGradeClass, int nStones) {
  std::string row(refine_rule::kRowSize, '\0');
  Put32(row, refine_rule::kTargetLevel, nTarget);
  Put16(row, refine_rule::kGradeClass, nGradeClass);
  Put16(row, refine_rule::kStones, nStones);
  return row;
}

TEST(RefineRulesTest, ARuleMatchesItsTargetAndGradeClass) {
  harness::CRecordTable rules(static_cast<int>(refine_rule::kRowSize));
  // The row of class 14 goes in first on purpose: a lookup that took the first row with the right
  // target would give 40 stones for grade 5 instead of 10.
  rules.AddRow(RuleRow(4, 14, 40));
  rules.AddRow(RuleRow(4, 0, 10));
  rules.AddRow(RuleRow(4, 13, 30));
  rules.AddRow(RuleRow(16, 5, 90));
  const struct {
    int nTarget, nGrade, nStones;  // 0: no rule
  } cases[] = {
      {4, 5, 10},    // grades below 13 share the rows below 13
      {4, 12, 10},
      {4, 13, 30},   // from 13 on the class must be equal
      {4, 14, 40},
      {4, 15, 0},
      {5, 5, 0},
      {16, 0, 90},
      {0, 5, 0},     // targets outside 1..16 have no rule
      {17, 5, 0},
  };
  for (const auto& c : cases) {
    // With no matching rule the reader still answers I16 with 0. Every row above has a nonzero
    // stone count, so an expected 0 can only mean that no rule was found.
    const CByteReader rule = refine_rules::FindRule(&rules, c.nTarget, c.nGrade);
    EXPECT_EQ(rule.I16(refine_rule::kStones), c.nStones) << c.nTarget << " " << c.nGrade;
  }
  // A missing table is allowed and gives an empty reader.
  EXPECT_EQ(refine_rules::FindRule(nullptr, 4, 5).Size(), 0u);
}

TEST(RefineRulesTest, MoneyCostRoundsUpAndStaysInRange) {
  // The plain cost is price x percent / 100, rounded up. Family mode first changes the price by
  // nPerMille, then adds nFlat and rounds down: 1000 becomes 1100, 15 percent of that is 165, and
  // 7 more makes 172. The last case would be 4000000000, above INT_MAX, so the result stops there.
  const struct {
    long long nPrice, nPercent;
    bool bFamily;
    int nFlat, nPerMille, nCost;
  } cases[] = {
      {1000, 15, false, 0, 0, 150},
      {999, 15, false, 0, 0, 150},  // 149.85 rounds up
      {1000, 15, false, 7, 100, 150},  // the adjustment is for family mode only
      {1000, 15, true, 7, 100, 172},   // floor(1100 x 150 / 1000 + 7)
      {1000, 15, true, 0, -333, 100},  // floor(667 x 150 / 1000) = 100
      {1000, 15, true, -500, 0, 0},    // never below 0
      {1000, -15, false, 0, 0, 0},
      {2000000000, 200, false, 0, 0, INT_MAX},  // the product does not wrap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refine_rules::MoneyCost(c.nPrice, c.nPercent, c.bFamily, c.nFlat, c.nPerMille), c.nCost)
        << c.nPrice << " x " << c.nPercent;
  }
}

// Several values sit exactly on their limit, so that a case fails by changing very little: 2 + 2
// stones held for 4 needed, and 0 + 100 + 50 money for a cost of 150. A third budget of -1 means
// no limit.
refine_rules::stAutoTest PassingTest() {
  refine_rules::stAutoTest t;
  t.nLevel = 3;
  t.nTarget = 6;
  t.nBoundChoice = 1;
  t.nStonesHeld = 2;
  t.nBoundStonesHeld = 2;
  t.nStonesNeeded = 4;
  t.nMoney2 = 0;
  t.nMoney3 = 100;
  t.nMoney4 = 50;
  t.nMoneyCost = 150;
  t.nStoneBudget = 8;
  t.nMoneyBudget = 300;
  t.nThirdBudget = -1;
  return t;
}

TEST(RefineRulesTest, TheAutomaticTestChecksLevelStonesMoneyAndTheThirdResource) {
  using Change = void (*)(refine_rules::stAutoTest&);
  // Budgets count what is used plus the next try: 4 + 4 stones fit a budget of 8 while 5 + 4 do
  // not, and 151 + 150 money exceeds 300. In the last case INT_MAX + 150 would turn negative in 32
  // bits and seem to fit.
  const struct {
    const char* szCase;
    Change change;
    bool bPasses;
  } cases[] = {
      {"as set up", [](refine_rules::stAutoTest&) {}, true},
      {"the target reached", [](refine_rules::stAutoTest& t) { t.nLevel = 6; }, false},
      {"bound stones refused", [](refine_rules::stAutoTest& t) { t.nBoundChoice = 0; }, false},
      {"bound stones not asked", [](refine_rules::stAutoTest& t) { t.nBoundChoice = -1; }, true},
      {"too few, bought", [](refine_rules::stAutoTest& t) { t.nStonesHeld = t.nBoundStonesHeld = 0; t.bBuyMissing = true; t.nMoney2 = 80; }, true},
      {"too few, not enough to buy", [](refine_rules::stAutoTest& t) { t.nStonesHeld = t.nBoundStonesHeld = 0; t.bBuyMissing = true; t.nMoney2 = 79; }, false},
      {"stone budget used up", [](refine_rules::stAutoTest& t) { t.nStonesUsed = 5; }, false},
      {"stone budget just enough", [](refine_rules::stAutoTest& t) { t.nStonesUsed = 4; }, true},
      {"money budget used up", [](refine_rules::stAutoTest& t) { t.nMoneyUsed = 151; }, false},
      {"silver short", [](refine_rules::stAutoTest& t) { t.nMoney4 = 49; }, false},
      {"third within its budget", [](refine_rules::stAutoTest& t) { t.nThirdBudget = 10; t.nThirdCost = 4; t.nThirdUsed = 6; t.nThirdHeld = 4; }, true},
      {"third over its budget", [](refine_rules::stAutoTest& t) { t.nThirdBudget = 10; t.nThirdCost = 4; t.nThirdUsed = 7; t.nThirdHeld = 9; }, false},
      {"third not held", [](refine_rules::stAutoTest& t) { t.nThirdBudget = 10; t.nThirdCost = 4; t.nThirdHeld = 3; }, false},
      {"third unlimited", [](refine_rules::stAutoTest& t) { t.nThirdCost = 99999; t.nThirdUsed = 99999; }, true},
      {"sums in 64 bits", [](refine_rules::stAutoTest& t) { t.nMoneyUsed = INT_MAX; t.nMoneyBudget = INT_MAX; }, false},
  };
  for (const auto& c : cases) {
    // Each case changes a fresh record, so no change carries over into the next case.
    refine_rules::stAutoTest t = PassingTest();
    c.change(t);
    EXPECT_EQ(refine_rules::PassesAutoTest(t), c.bPasses) << c.szCase;
  }
}

}  // namespace

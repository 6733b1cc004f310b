#pragma once
// The rules of refining that do not talk to the host: which rule of table
// 25 serves a target level and grade, which stones a grade takes, which
// bag cells give them, what a refine costs, and the test an automatic
// cycle must pass.
#include <cstdint>

#include "framework/ByteReader.h"
#include "protocol/equipment/Messages.h"

class IItemContainer;
class IRecordTable;

namespace refine_rules {

constexpr int kStoneId = 20346030;
constexpr int kBoundStoneId = 20346031;
constexpr int kHighGradeStoneId = 20346040;
constexpr int kHighGrade = 13;  // from this grade on only the high-grade stone serves
constexpr int kMaxLevel = 16;   // equipment at this refine level is refined no further
constexpr int kBuyPricePerStone = 20;  // money of the second kind per missing stone

// The rule of a target level for an equipment grade: its level equals
// the target and either both grade classes are below 13 or they are equal.
// An empty reader when none matches (targets outside 1..16 never do).
CByteReader FindRule(IRecordTable* pRules, int nTarget, int nGrade);

// The stone a grade takes when bound stones are not used.
inline int StoneIdFor(int nGrade) { return nGrade < kHighGrade ? kStoneId : kHighGradeStoneId; }

// Bag cells giving stones, in the order found: at most six entries fit the
// request, and the units taken from each never exceed what is still needed.
struct stStonePicks {
  struct stEntry {
    int nCell = 0;
    int nCount = 0;
  };
  stEntry entries[equip::refine::kEntryRoom];
  int nEntries = 0;
  int nUnits = 0;
};
// Takes the free units (count less what is reserved on the cell) of the
// bag cells holding nItemId until nNeeded units are picked or the entries
// are full; adds to what pPicks holds.
void PickStones(IItemContainer* pBag, int nItemId, int nNeeded, stStonePicks* pPicks);

// ceil(price x percent / 100); in family mode with an adjustment, floor((1000
// + per mille) x cost / 1000 + flat). Never below 0, never above INT_MAX.
int MoneyCost(std::int64_t nPrice, std::int64_t nPercent, bool bFamily, int nFlat, int nPerMille);

// What an automatic cycle is tested on (step 2 of the test reads it).
struct stAutoTest {
  int nLevel = 0, nTarget = 0;
  int nBoundChoice = -1;  // -1 not asked, 0 no, 1 yes
  int nStonesHeld = 0, nBoundStonesHeld = 0, nStonesNeeded = 0;
  bool bBuyMissing = false;
  int nMoney2 = 0, nMoney3 = 0, nMoney4 = 0;
  int nMoneyCost = 0;
  int nThirdHeld = 0, nThirdCost = 0;
  int nStoneBudget = 0, nMoneyBudget = 0, nThirdBudget = -1;  // third -1: no limit
  std::int64_t nStonesUsed = 0, nMoneyUsed = 0, nThirdUsed = 0;
};
// Steps 3 to 6 of the test: level, stones, money, third resource.
bool PassesAutoTest(const stAutoTest& t);

}  // namespace refine_rules

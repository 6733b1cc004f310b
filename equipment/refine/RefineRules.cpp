/*
 * Makes the decisions of a refine from the values and host objects passed in, and keeps no state
 * of its own. The functions do not call one another: the caller takes the needs from a rule, hands
 * the stone count to the picker and puts the computed cost into the automatic test. Nothing is
 * locked, sent or spent here. Money is calculated in 64 bits and brought back into the int range
 * at the end.
 */
#include "equipment/refine/RefineRules.h"

#include <algorithm>
#include <climits>

#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "protocol/equipment/Tables.h"

namespace refine_rules {
namespace {
namespace rr = equip_tables::refine_rule;

int ClampCost(std::int64_t n) { return n < 0 ? 0 : n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// Division rounding towards minus infinity.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Integer division cuts towards zero: -7 / 2 gives -3, and the correction makes it -4.
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

CByteReader FindRule(IRecordTable* pRules, int nTarget, int nGrade) {
  if (pRules == nullptr || nTarget < 1 || nTarget > kMaxLevel) return {};
  const int nRowSize = pRules->GetRowSize();
  if (nRowSize <= 0) return {};
  const int nRows = pRules->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const void* pRow = pRules->GetAt(i);
    if (pRow == nullptr) continue;
    const CByteReader row(pRow, static_cast<std::size_t>(nRowSize));
    if (row.I32(rr::kTargetLevel) != nTarget) continue;
    const int nClass = row.I16(rr::kGradeClass);
    // All grades below 13 share their rules: grade 5 accepts a row of class 0, while grade 14
    // needs class 14. The first matching row wins.
    if ((nGrade < kHighGrade && nClass < kHighGrade) || nClass == nGrade) return row;
  }
  return {};
}

void PickStones(IItemContainer* pBag, int nItemId, int nNeeded, stStonePicks* pPicks) {
  if (pBag == nullptr || pPicks == nullptr) return;
  const int nSize = pBag->GetSize();
  for (int nCell = 0; nCell < nSize && nNeeded > 0 && pPicks->nEntries < equip::refine::kEntryRoom; ++nCell) {
    IItemInstance* pItem = pBag->GetItem(nCell);
    if (pItem == nullptr || pItem->GetId() != nItemId) continue;
    const int nFree = pItem->GetField(ITEM_FIELD_STACK_COUNT) - std::max(0, pItem->GetField(ITEM_FIELD_RESERVED));
    // One entry carries at most 255 units: 300 free with 400 needed gives 255, and the rest must
    // come from other cells. The caller has to compare nUnits with the need.
    const int nTake = std::min({nFree, nNeeded, 0xFF});
    if (nTake <= 0) continue;
    pPicks->entries[pPicks->nEntries++] = {nCell, nTake};
    pPicks->nUnits += nTake;
    nNeeded -= nTake;
  }
}

int MoneyCost(std::int64_t nPrice, std::int64_t nPercent, bool bFamily, int nFlat, int nPerMille) {
  const std::int64_t nProduct = nPrice * nPercent;
  // Negating twice turns the floor into a ceiling: 333 at 50 percent is 16650, and the result is
  // 167.
  std::int64_t nCost = -FloorDiv(-nProduct, 100);  // ceil
  // Limited before the next product so that it stays within 64 bits.
  nCost = ClampCost(nCost);
  if (bFamily && (nFlat != 0 || nPerMille != 0)) {
    // A cost of 167 with -100 per mille and -5 flat becomes 150, then 145.
    nCost = FloorDiv((1000 + static_cast<std::int64_t>(nPerMille)) * nCost, 1000) + nFlat;
  }
  return ClampCost(nCost);
}

bool PassesAutoTest(const stAutoTest& t) {
  if (t.nLevel >= t.nTarget) return false;
  const std::int64_t nNeeded = t.nStonesNeeded;
  // Only an explicit no (0) leaves out the bound stones; not asked yet (-1) counts them.
  const std::int64_t nHeld = t.nBoundChoice == 0 ? static_cast<std::int64_t>(t.nStonesHeld)
                                                 : static_cast<std::int64_t>(t.nStonesHeld) + t.nBoundStonesHeld;
  const bool bStonesAtHand =
      nHeld >= nNeeded || (t.bBuyMissing && kBuyPricePerStone * nNeeded <= static_cast<std::int64_t>(t.nMoney2));
  // Stones still to be bought count against the budget as well.
  if (!bStonesAtHand || t.nStonesUsed + nNeeded > t.nStoneBudget) return false;
  const std::int64_t nCost = t.nMoneyCost;
  if (t.nMoneyUsed + nCost > t.nMoneyBudget) return false;
  // The two purses are added in 64 bits, since their sum may exceed an int.
  if (static_cast<std::int64_t>(t.nMoney3) + t.nMoney4 < nCost) return false;
  if (t.nThirdBudget == -1) return true;
  // A negative budget other than -1 fails. With a budget of 10 and 7 used, a cost of 4 fails too.
  return t.nThirdBudget >= 0 && t.nThirdCost >= 0 && t.nThirdUsed <= t.nThirdBudget &&
         t.nThirdUsed + t.nThirdCost <= t.nThirdBudget && t.nThirdCost <= t.nThirdHeld;
}

}  // namespace refine_rules

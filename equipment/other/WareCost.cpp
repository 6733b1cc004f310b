/*
 * Weighs a piece of equipment by its quality and gem levels, then turns the weight into a price.
 */
#include "equipment/other/WareCost.h"

#include <algorithm>
#include <cstdint>

#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
constexpr int kQualityBase[] = {0, 1, 2, 5, 9};
namespace gems = equip_tables::equip_gems;
}  // namespace

long long CalcGemWeight(const CByteReader& block, const GemLevelLookup& gemLevel) {
  const int nQuality = block.I8(equip_data::kQuality);
  if (nQuality < 0 || nQuality > 4) return -1;
  // Quality 3 with gems of levels 2 and 4 weighs 50 + 4 + 16 = 70.
  long long nWeight = 10LL * kQualityBase[nQuality];
  // As many gems as the block has room for, whatever its count byte says.
  const int nGems = std::min<int>(block.I8(gems::kCount), gems::kRoom);
  for (int i = 0; i < nGems; ++i) {
    int nLevel = 0;
    if (!gemLevel || !gemLevel(block.I32(gems::kEntries + gems::kEntrySize * static_cast<std::size_t>(i) + gems::kAtGemId), &nLevel)) return -1;
    nWeight += static_cast<long long>(nLevel) * nLevel;
  }
  return nWeight;
}

int CalcWareCost(const CByteReader& block, const CByteReader& record, const GemLevelLookup& gemLevel) {
  const long long nWeight = CalcGemWeight(block, gemLevel);
  // Catches both the -1 of a failed weighing and the 0 of quality 0 without gems.
  if (nWeight <= 0 || record.Size() == 0) return 0;
  // Adding 999 before the division rounds up: weight 70 at price 7 gives 7350, so the cost is 8.
  const long long nCost = (15LL * nWeight * record.I32(equip_tables::ware_cost::kRecordPrice) + 999) / 1000;
  return static_cast<int>(std::clamp<long long>(nCost, 0, INT32_MAX));
}

/*
 * Adds up the values of one effect id over the fixed entry slots of a skill's level record, flat
 * and per mille kept apart.
 */
#include "equipment/common/SkillEffects.h"

#include <climits>
#include <cstdint>

#include "protocol/equipment/Tables.h"

namespace {
namespace sl = equip_tables::skill_level;

int ClampToInt(std::int64_t n) {
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}
}  // namespace

// A non-null pointer must have sl::kSize bytes behind it; this cannot be checked here.
CByteReader SkillLevelRecord(const void* pRecord) {
  return pRecord != nullptr ? CByteReader(pRecord, sl::kSize) : CByteReader();
}

stSkillEffectSums SumSkillEffects(const CByteReader& levelRecord, int nEffectId) {
  // Summed in 64 bits so that nothing overflows before the clamp: two values of 2,000,000,000 make
  // 4,000,000,000 here and come back as INT_MAX.
  std::int64_t nFlat = 0, nPerMille = 0;
  for (int i = 0; i < sl::kEffectCount; ++i) {
    const std::size_t nAt = sl::kEffects + sl::kEffectSize * static_cast<std::size_t>(i);
    if (levelRecord.I16(nAt + sl::kEffectId) != nEffectId) continue;
    const int nKind = levelRecord.U8(nAt + sl::kEffectKind);
    const std::int32_t nValue = levelRecord.I32(nAt + sl::kEffectValue);
    if (nKind == sl::kKindFlat) nFlat += nValue;
    if (nKind == sl::kKindPerMille) nPerMille += nValue;
  }
  return {ClampToInt(nFlat), ClampToInt(nPerMille)};
}

int SkillThirdCost(const CByteReader& levelRecord) { return levelRecord.I32(sl::kThirdCost); }

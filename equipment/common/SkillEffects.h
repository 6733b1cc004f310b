#pragma once
// What the family skills of refining and composing give: from a skill's
// level record, the sums of one effect's values (flat and per mille) and
// the third cost the skill asks.
#include "framework/ByteReader.h"

struct stSkillEffectSums {
  int nFlat = 0;
  int nPerMille = 0;
};

// The level record a skill module hands out, read within its size; an
// empty reader for null.
CByteReader SkillLevelRecord(const void* pRecord);
// The values of the entries of that effect id, summed by kind (clamped to
// the int range).
stSkillEffectSums SumSkillEffects(const CByteReader& levelRecord, int nEffectId);
int SkillThirdCost(const CByteReader& levelRecord);

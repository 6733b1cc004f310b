#pragma once
// The price of the ware tool on a piece of equipment: a weight from its
// quality and the squares of its gems' levels, times the price per weight
// of its record, in thousandths rounded up.
#include <functional>

#include "framework/ByteReader.h"

// The level of a gem by its item id; false when the gem has no record.
using GemLevelLookup = std::function<bool(int nGemId, int* pLevel)>;

// -1 when the quality is outside 0..4 or a gem has no record.
long long CalcGemWeight(const CByteReader& block, const GemLevelLookup& gemLevel);
// 0 when the weight is not positive or there is no record; never negative.
int CalcWareCost(const CByteReader& block, const CByteReader& record, const GemLevelLookup& gemLevel);

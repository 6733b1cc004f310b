#include "instances/activities/waves/WaveInfo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// The array of a kind and its length, or null.
template <class Self, class Entry>
Entry* ArrayOf(Self& self, unsigned nKind, int& nLength) {
  switch (nKind) {
    case stWaveInfo::KIND_COUNT:
    case stWaveInfo::KIND_COUNT_SUM:
      nLength = stWaveInfo::kCounts;
      return self.anCount;
    case stWaveInfo::KIND_XP:
    case stWaveInfo::KIND_XP_SUM:
      nLength = stWaveInfo::kWaves;
      return self.anWaveXP;
    case stWaveInfo::KIND_EXTRA:
      nLength = stWaveInfo::kExtras;
      return self.anExtra;
    default:
      nLength = 0;
      return nullptr;
  }
}

int Clamped(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }
}  // namespace

void stWaveInfo::ResetField(unsigned nKind) {
  switch (nKind) {
    case KIND_ID:
      nId = -1;
      break;
    case KIND_WAVE:
      nCurWave = 0;
      break;
    case KIND_COUNT:
      std::memset(anCount, 0, sizeof anCount);
      break;
    case KIND_XP:
      std::memset(anWaveXP, 0, sizeof anWaveXP);
      break;
    case KIND_EXTRA:
      nId = -1;
      nCurWave = 0;
      std::memset(anCount, 0, sizeof anCount);
      std::memset(anWaveXP, 0, sizeof anWaveXP);
      std::memset(anExtra, 0, sizeof anExtra);
      break;
    default:
      break;
  }
}

void stWaveInfo::SetField(unsigned nKind, int nIndex, int nValue) {
  if (nKind == KIND_ID) {
    nId = nValue;
    return;
  }
  if (nKind == KIND_WAVE) {
    nCurWave = nValue;
    return;
  }
  if (nKind == KIND_COUNT_SUM || nKind == KIND_XP_SUM) return;
  int nLength = 0;
  std::int32_t* p = ArrayOf<stWaveInfo, std::int32_t>(*this, nKind, nLength);
  if (p != nullptr && nIndex >= 0 && nIndex < nLength) p[nIndex] = nValue;
}

int stWaveInfo::GetField(unsigned nKind, int nIndex, int* pOut) const {
  int nValue = 0;
  if (nKind == KIND_ID) {
    nValue = nId;
  } else if (nKind == KIND_WAVE) {
    nValue = nCurWave;
  } else {
    int nLength = 0;
    const std::int32_t* p = ArrayOf<const stWaveInfo, const std::int32_t>(*this, nKind, nLength);
    if (p != nullptr && nIndex >= 0 && nIndex < nLength) {
      if (nKind == KIND_COUNT_SUM || nKind == KIND_XP_SUM) {
        // Summed wide: 128 entries of int32 overflow an int.
        long long nSum = 0;
        for (int i = 0; i <= nIndex; ++i) nSum += p[i];
        nValue = Clamped(nSum);
      } else {
        nValue = p[nIndex];
      }
    }
  }
  if (pOut != nullptr) *pOut = nValue;
  return nValue;
}

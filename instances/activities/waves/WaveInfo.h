#pragma once
// The progress record of the wave activities (the horse race, the demon
// challenge): a current wave, experience by wave, counters and extra
// values, each field addressed by a kind number and an index.
#include <cstdint>

struct stWaveInfo {
  // Kinds of field.
  enum : unsigned { KIND_ID = 0, KIND_WAVE = 1, KIND_COUNT = 2, KIND_XP = 3, KIND_COUNT_SUM = 4, KIND_XP_SUM = 5,
                    KIND_EXTRA = 12 };
  static constexpr int kCounts = 16, kWaves = 128, kExtras = 12;
  // Entries of anExtra the owners use.
  static constexpr int kExtraWaveCount = 8, kExtraNextTime = 9, kExtraPoints = 10, kExtraFinal = 11;

  std::int32_t nId = 0;
  std::int32_t nCurWave = 0;
  std::int32_t anCount[kCounts] = {};
  std::int32_t anWaveXP[kWaves] = {};
  std::int32_t anExtra[kExtras] = {};

  // Kind 12 resets everything; 0 to 3 one field; other kinds nothing.
  void ResetField(unsigned nKind);
  // Stores into the field (kinds 0, 1) or the entry (2, 3, 12); an index
  // outside the kind's range, or a read-only kind, changes nothing.
  void SetField(unsigned nKind, int nIndex, int nValue);
  // The field, the entry or (kinds 4, 5) the sum of entries 0..index; 0
  // outside the range. The value is also stored through pOut.
  int GetField(unsigned nKind, int nIndex = 0, int* pOut = nullptr) const;
};

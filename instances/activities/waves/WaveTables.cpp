/*
 * Puts the experience of the waves around the current one into a script table under fixed keys.
 */
#include "instances/activities/waves/WaveTables.h"

#include "protocol/activities/WaveNames.h"

void PushWaveXP(activity::CScriptTable& t, const stWaveInfo& w) {
  namespace n = wave_names;
  using W = stWaveInfo;
  const int nCur = w.GetField(W::KIND_WAVE);
  // Waves outside the record (wave 0 - 1, for instance) read 0.
  t.Int(UnscrambleText(n::kKeyLastXP), w.GetField(W::KIND_XP, nCur - 1));
  t.Int(UnscrambleText(n::kKeyNowXP), w.GetField(W::KIND_XP, nCur));
  t.Int(UnscrambleText(n::kKeyExpectXp), w.GetField(W::KIND_XP, nCur + 1));
  // With wave 5 current, the lines above read waves 4, 5 and 6, and this sum is read at 4.
  t.Int(UnscrambleText(n::kKeyTotalXP), w.GetField(W::KIND_XP_SUM, nCur - 1));
}

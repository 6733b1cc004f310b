// The race dialog's two script functions: they reach the module through
// its singleton and do nothing while it is gone.
#include <lua.hpp>

#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/waves/PHorseRace.h"
#include "instances/activities/waves/WaveTables.h"
#include "protocol/activities/WaveNames.h"

int RaceScriptGetData(lua_State* L) {
  CPHorseRace* p = CSingleton<CPHorseRace>::GetSingleton();
  int nMode = 0;
  if (p == nullptr || lua_gettop(L) != 1 || !activity::ScriptArgTruncated(L, 1, nMode)) return 0;
  return p->PushRaceData(L, nMode);
}

int RaceScriptAskData(lua_State*) {
  if (CPHorseRace* p = CSingleton<CPHorseRace>::GetSingleton()) p->AskRaceData();
  return 0;
}

int CPHorseRace::PushRaceData(lua_State* L, int nMode) {
  namespace n = wave_names;
  using W = stWaveInfo;
  if (m_pScript == nullptr || nMode < 1 || nMode > 4) return 0;
  const W& w = m_stWave;
  const int nCur = w.GetField(W::KIND_WAVE);
  const int nNext = w.GetField(W::KIND_EXTRA, W::kExtraNextTime);
  const int nMax = w.GetField(W::KIND_EXTRA, W::kExtraWaveCount);
  if (nMode == 4 && !(nNext <= 0 || nCur >= nMax)) return 0;
  activity::CScriptTable t(L, m_pScript);
  t.Int(UnscrambleText(n::kKeyFlag), 1);
  auto counters = [&] {
    t.Int(UnscrambleText(n::kKeyIceCnt), w.GetField(W::KIND_COUNT, 0));
    t.Int(UnscrambleText(n::kKeyEarthCnt), w.GetField(W::KIND_COUNT, 1));
    t.Int(UnscrambleText(n::kKeyAeroliteCnt), w.GetField(W::KIND_COUNT, 2));
    t.Int(UnscrambleText(n::kKeyRepairCnt), w.GetField(W::KIND_COUNT, 3));
  };
  switch (nMode) {
    case 1:
      t.Int(UnscrambleText(n::kKeyNextWaveTime), nNext);
      t.Int(UnscrambleText(n::kKeyCurWave), nCur);
      t.Int(UnscrambleText(n::kKeyMaxWave), nMax);
      break;
    case 2:
      t.Int(UnscrambleText(n::kKeyCurWave), nCur);
      t.Int(UnscrambleText(n::kKeyMaxWave), nMax);
      PushWaveXP(t, w);
      counters();
      break;
    case 3:
      counters();
      break;
    default:
      t.Int(UnscrambleText(n::kKeyTotalXP), w.GetField(W::KIND_XP_SUM, nCur));
      break;
  }
  return 1;
}

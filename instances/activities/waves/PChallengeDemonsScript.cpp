// The challenge dialog's two script functions: they reach the module
// through its singleton and do nothing while it is gone.
#include <lua.hpp>

#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/waves/PChallengeDemons.h"
#include "instances/activities/waves/WaveTables.h"
#include "protocol/activities/WaveNames.h"

int DemonScriptGetData(lua_State* L) {
  CPChallengeDemons* p = CSingleton<CPChallengeDemons>::GetSingleton();
  int nMode = 0;
  // Further arguments are ignored.
  if (p == nullptr || lua_gettop(L) < 1 || !activity::ScriptArgTruncated(L, 1, nMode)) return 0;
  return p->PushDemonData(L, nMode);
}

int DemonScriptAskData(lua_State*) {
  if (CPChallengeDemons* p = CSingleton<CPChallengeDemons>::GetSingleton()) p->AskDemonData();
  return 0;
}

int CPChallengeDemons::PushDemonData(lua_State* L, int nMode) {
  namespace n = wave_names;
  using W = stWaveInfo;
  if (m_pScript == nullptr || nMode < 1 || nMode > 4) return 0;
  const W& w = m_stWave;
  const int nCur = w.GetField(W::KIND_WAVE);
  const int nMax = w.GetField(W::KIND_EXTRA, W::kExtraWaveCount);
  if (nMode == 4 && nCur < nMax) return 0;
  activity::CScriptTable t(L, m_pScript);
  t.Int(UnscrambleText(n::kKeyFlag), 1);
  switch (nMode) {
    case 1:
      t.Int(UnscrambleText(n::kKeyCurWave), nCur);
      t.Int(UnscrambleText(n::kKeyMaxWave), nMax);
      t.Int(UnscrambleText(n::kKeyCurDiedTimes), w.GetField(W::KIND_EXTRA, W::kExtraFinal));
      break;
    case 2:
      t.Int(UnscrambleText(n::kKeyCurWave), nCur);
      t.Int(UnscrambleText(n::kKeyMaxWave), nMax);
      PushWaveXP(t, w);
      t.Int(UnscrambleText(n::kKeyTotalCPC), w.GetField(W::KIND_EXTRA, W::kExtraPoints));
      break;
    case 3:
      t.Int(UnscrambleText(n::kKeyCurDiedTimes), w.GetField(W::KIND_EXTRA, W::kExtraFinal));
      break;
    default:
      t.Int(UnscrambleText(n::kKeyTotalXP), w.GetField(W::KIND_XP_SUM, nCur));
      break;
  }
  return 1;
}

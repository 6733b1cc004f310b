#pragma once
// One effect an event keeps playing (a dialog's glow, a lit ball): its
// handle (-1 = none), started afresh through the effect manager, moved
// while it plays and stopped on replace or by the owner.
#include "host/world/Effects.h"

struct stEffectStart {
  const char* szFile = nullptr;
  int nMode = 0;
  int nLoop = 0;
  float fDelay = 0.0f;
  int nFlags = 0;
  int nScale = 100;
  int nPlayFlag = 1;     // Play's last argument
  bool bPrepare = true;  // readied through its function side first
};

class CEffectSlot {
 public:
  bool IsPlaying() const { return m_nHandle >= 0; }
  int Handle() const { return m_nHandle; }
  // Stops the previous effect, creates the new one, readies it through its
  // function side when it has one (and the start asks for it), and plays it with (0, 0, play flag). Nothing
  // without the effect manager.
  void Restart(IEffectMgr* pEffects, const stEffectStart& start);
  void MoveTo(IEffectMgr* pEffects, int x, int y) const;
  void Stop(IEffectMgr* pEffects);

 private:
  int m_nHandle = -1;
};

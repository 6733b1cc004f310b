#pragma once
// The host's effect manager ("EffectMgr").
#include "Module.h"

class IEffectMgr : public IModule {
 public:
  virtual int CreateEffect(const char* szFile) = 0;
  // A handle of the playing effect, or -1.
  virtual int Play(const char* szFile, int x, int y, int nLoop) = 0;
  virtual int Stop(int nHandle) = 0;
  virtual int SetPos(int nHandle, int x, int y) = 0;

 protected:
  ~IEffectMgr() = default;
};

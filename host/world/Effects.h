#pragma once
// The host's effect manager ("EffectMgr").
#include <string>

#include "host/core/Module.h"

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

// The effect display (key stored scrambled); it also hides skill effects.
class IEffectDisplay : public IModule {
 public:
  virtual void ToggleDisplay() = 0;
  virtual void SetSkillEffectsHidden(bool bHidden) = 0;
  virtual void DumpState(std::string& strOut) = 0;
};

// The avatar display (key stored scrambled).
class IAvatarDisplay : public IModule {
 public:
  virtual void ToggleAvatars() = 0;
  virtual void ToggleEquipment() = 0;
  // The marker under a previewed model, top-left corner at (x, y).
  virtual void DrawMarker(int x, int y) = 0;
  virtual void DumpState(std::string& strOut) = 0;
};

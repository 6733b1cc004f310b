#pragma once
// Host modules of the survival arena (their keys are ours, protocol/Keys.h):
// the role switch that dresses the player as an arena role, and the scene
// attachment that fixes an effect to a point of an actor's figure.
#include "host/core/Module.h"

class IAttachPoint;  // host/world/Actors.h

class IRoleSwitch : public IModule {
 public:
  // The index of the role of a role-switch key, or -1.
  virtual int FindRole(int nKey) = 0;
  // Dresses the player as the role of that index.
  virtual void ApplyRole(int nIndex) = 0;
  // Back to the player's own look.
  virtual void ResetRole() = 0;

 protected:
  ~IRoleSwitch() = default;
};

// Found in the host's module directory (IModuleMgr::FindObject, then
// FindModule on it).
class ISceneAttach : public IModule {
 public:
  // Attaches a created effect (IEffectMgr::CreateEffect's handle) to the
  // point; the scene keeps it from then on.
  virtual void AttachEffect(int nEffect, IAttachPoint* pPoint) = 0;

 protected:
  ~ISceneAttach() = default;
};

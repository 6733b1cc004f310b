#pragma once
// The host's actor manager ("Castmoor.ActorMgr") and its actors.
#include <cstdint>
#include "Module.h"

class IBehaviorState {
 public:
  virtual bool CanEnterState(int nState) = 0;
  virtual bool EnterState(int nState) = 0;
  virtual bool LeaveState(int nState) = 0;
  virtual bool IsInState(int nState) = 0;

 protected:
  ~IBehaviorState() = default;
};

class IActor {
 public:
  virtual std::int64_t GetGid() = 0;
  virtual const char* GetName() = 0;
  virtual int GetAttribute(int nAttr) = 0;
  virtual void SetAttribute(int nAttr, int nValue) = 0;
  virtual int GetMapId() = 0;
  virtual IBehaviorState* GetBehaviorState() = 0;
  // Current hit points.
  virtual int GetHp() = 0;
  // True when the actor may leave the zone line now (not casting, not
  // bound to an action).
  virtual bool IsReadyToSwitch() = 0;

 protected:
  ~IActor() = default;
};

class IActorMgr : public IModule {
 public:
  // The player's own actor, or null before it exists.
  virtual IActor* GetMainActor() = 0;
  virtual int GetCurMapId() = 0;
  // The map the player was on before the current one.
  virtual int GetPrevMapId() = 0;
  // True when quitting now must first run the quit countdown (the player
  // is in a fight or a guarded area).
  virtual bool NeedsQuitCountdown() = 0;

 protected:
  ~IActorMgr() = default;
};

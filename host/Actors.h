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

 protected:
  ~IActor() = default;
};

class IActorMgr : public IModule {
 public:
  virtual IActor* GetMainActor() = 0;
  virtual int GetCurMapId() = 0;

 protected:
  ~IActorMgr() = default;
};

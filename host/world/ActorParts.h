#pragma once
// Parts of a host actor that the map views read: its motion, the route it
// follows and the objects of its behaviour states.
#include "host/world/PathModule.h"

class IActorMotion {
 public:
  // The position the actor is drawn at (world units).
  virtual void GetPos(int* pX, int* pY) = 0;
  // Facing in degrees.
  virtual float GetFacing() = 0;
  // True once the motion has its first position.
  virtual bool IsReady() = 0;

 protected:
  ~IActorMotion() = default;
};

// The route of a walk the actor follows.
class IActorRoute {
 public:
  virtual int GetPointCount() = 0;
  // Point i, or null outside the route.
  virtual const stWorldPos* GetPoint(int i) = 0;
  // The route's destination, or null.
  virtual const stWorldPos* GetTargetPos() = 0;

 protected:
  ~IActorRoute() = default;
};

// The object of a behaviour state (state 3009: the form the actor took).
class IStateObject {
 public:
  // The state's value (the form of state 3009, as the map views read it).
  virtual int GetValue() = 0;
  // Operation 21: a value of the state into *pValue, read as (1, &value, 0, 0, 0).
  virtual int ReadValue(int nWhich, int* pValue, int a, int b, int c) = 0;
  // Operation 20: five values told to the state (meaning the host's).
  virtual void Notify(int a, int b, int c, int d, int e) = 0;
  // A numbered parameter of the state (state 24: 6 the attacked actor's id).
  virtual int GetParam(int nIndex) = 0;

  // The milliseconds the state (a timed action) has left.
  virtual int GetRemainingMs() = 0;
  // The level of a timed state (a buff's level).
  virtual int GetLevel() = 0;

 protected:
  ~IStateObject() = default;
};

// The host's form module (key stored scrambled): whether characters may
// take other forms on this map.
class IFormSwitch : public IModule {
 public:
  virtual bool IsEnabled() = 0;
};

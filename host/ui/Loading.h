#pragma once
// Host modules the loading page drives (their keys are stored scrambled).
#include "host/core/Module.h"

// Told when the loading page is drawn for the first time, and once more
// when loading ends.
class IFirstDrawSink : public IModule {
 public:
  virtual void OnFirstDraw() = 0;

 protected:
  ~IFirstDrawSink() = default;
};

// Runs one step of the host's deferred scene work.
class IScenePump : public IModule {
 public:
  virtual void Step() = 0;

 protected:
  ~IScenePump() = default;
};

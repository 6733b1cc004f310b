#pragma once
// The host's debug-log module (key stored scrambled).
#include "host/core/Module.h"

class IDebugLog : public IModule {
 public:
  // A delay the developer set; the map data waits 100 + 2 x this many
  // milliseconds between rebuilds of its point list.
  virtual int GetRefreshDelay() = 0;
};

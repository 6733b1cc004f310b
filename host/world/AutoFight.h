#pragma once
// The host's automatic fighting ("Castmoor.AutoFight").
#include "host/core/Module.h"

class IAutoFight : public IModule {
 public:
  virtual bool IsRunning() = 0;

 protected:
  ~IAutoFight() = default;
};

#pragma once
// The host's automatic navigation ("AutoNavi"): routes only through maps
// whose resources are present.
#include "host/core/Module.h"

class IAutoNavi : public IModule {
 public:
  // The map's resources have arrived: routes may lead through it now.
  virtual void SetMapAvailable(int nMapId) = 0;

 protected:
  ~IAutoNavi() = default;
};

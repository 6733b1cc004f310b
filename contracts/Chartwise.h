#pragma once
// What the other deliverables call of the map deliverable. The map-data
// module's key is stored scrambled (protocol/Keys.h).
#include "host/core/Module.h"

class IMapData : public IModule {
 public:
  // The display name of a map (searched by nMapId modulo 10000); a fixed
  // default name for an unknown map; never null. Valid until the next call
  // with another id.
  virtual const char* GetMapName(int nMapId) = 0;
};

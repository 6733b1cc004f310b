#pragma once
// The host's path module (key stored scrambled): the automatic walk.
#include <cstdint>

#include "host/core/Module.h"

// A world position as the path and route objects hand it out.
struct stWorldPos {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class IPathModule : public IModule {
 public:
  // True while an automatic walk has a path.
  virtual bool HasPath() = 0;
  virtual int GetPointCount() = 0;
  // Point i of the path, or null outside it.
  virtual const stWorldPos* GetPoint(int i) = 0;
  // Starts an automatic walk to nPacked = (x << 16) | (y & 0xFFFF) on the map.
  virtual void NavigateTo(int nMapId, int nPacked, int nKind, int nId, int nFlag) = 0;
  // The walk kind that NavigateTo takes for a map point type.
  virtual int GetTargetKind(int nPointType) = 0;
};

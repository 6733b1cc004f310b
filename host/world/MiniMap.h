#pragma once
// The host's mini-map module (key stored scrambled): the radar's map
// picture and its scale.
#include <cstdint>

#include "host/core/Module.h"

class IDrawDevice;

struct stMiniMapInfo {
  std::int32_t nReserved = 0;
  std::int32_t nMapWidth = 0;   // world units
  std::int32_t nMapHeight = 0;
  float fUnitsPerPixelX = 0;    // world units per radar pixel at zoom 1
  float fUnitsPerPixelY = 0;
};

class IMiniMap : public IModule {
 public:
  // The current map's information, or null when there is no map.
  virtual const stMiniMapInfo* GetMapInfo() = 0;
  // Draws the window (nSrcX, nSrcY, w, h) of the map picture at (x, y).
  // The two colour values are the host's.
  virtual void DrawMap(bool bRefresh, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight,
                       std::uint32_t nTint, float fZoom, IDrawDevice* pDevice, std::uint32_t nBack) = 0;
};

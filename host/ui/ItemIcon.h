#pragma once
// The host's icon module: one object per icon of an item cell, made with
// IModuleMgr::CreateModule under the icon module's name (stored scrambled)
// and unloaded with IModuleMgr::UnloadModule (name, the object's id).
#include <cstdint>

#include "host/core/Module.h"

class IItemIcon : public IModule {
 public:
  // Selects the picture by resource id (small icons 0xCA0000 | number,
  // large ones 0xCC0000 | number).
  virtual void SetIconId(int nResId) = 0;
  // The resource id selected; 0 before any.
  virtual int GetIconId() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // Frames of the picture's animation, at least 1.
  virtual int GetFrameCount() = 0;
  // Draws a frame with its top-left corner at (x, y); nMode 0 plain, 2
  // the cell drawing's second mode; nTint an ARGB colour (0 = none).
  virtual void Draw(int x, int y, int nFrame, int nMode, std::uint32_t nTint) = 0;

 protected:
  ~IItemIcon() = default;
};

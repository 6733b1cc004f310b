#pragma once
// The host's draw device: screen drawing, and the context every image of
// the image library is created with.
#include <cstdint>
#include "Module.h"

class IDrawDevice : public IModule {
 public:
  // nColor is an ARGB value (stColor).
  virtual int DrawText(int x, int y, int nWidth, int nHeight, const char* szText, int nFontSize,
                       int nStyle, std::uint32_t nColor, int nAlign) = 0;
  virtual int FillRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;

 protected:
  ~IDrawDevice() = default;
};

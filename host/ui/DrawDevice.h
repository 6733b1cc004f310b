#pragma once
// The host's draw device: screen drawing, and the context every image of
// the image library is created with.
#include <cstdint>
#include "host/core/Module.h"

class IDrawDevice : public IModule {
 public:
  // nColor is an ARGB value (stColor).
  virtual int DrawText(int x, int y, int nWidth, int nHeight, const char* szText, int nFontSize,
                       int nStyle, std::uint32_t nColor, int nAlign) = 0;
  virtual int FillRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
  // A frame of direct drawing: BeginScene, the draws, Flush, EndScene.
  virtual int BeginScene() = 0;
  virtual int EndScene() = 0;
  virtual int Flush() = 0;
  // Later draws are clipped to the rectangle until the matching PopClip.
  virtual int PushClip(int x, int y, int nWidth, int nHeight) = 0;
  virtual int PopClip() = 0;
  // Keeps the device's own timers running while the host loop is blocked.
  virtual int Tick(int nReserved) = 0;
  virtual void SetScreenSize(int nWidth, int nHeight) = 0;
  // The device's second flag, as the device module keeps it.
  virtual void SetSecondFlag(bool bFlag) = 0;
  // Text drawing between BeginDraw and EndDraw goes out as one batch.
  virtual void BeginDraw() = 0;
  virtual void EndDraw() = 0;
  // Scale of later image drawing (1.0 = none).
  virtual void SetScale(float fScale) = 0;

 protected:
  ~IDrawDevice() = default;
};

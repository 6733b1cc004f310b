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
  virtual int DrawLine(int x1, int y1, int x2, int y2, std::uint32_t nColor) = 0;
  // The outline of a rectangle.
  virtual int DrawRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) = 0;
  // Text at a point, without a box.
  virtual int DrawTextAt(int x, int y, const char* szText, std::uint32_t nColor, int nFontSize, int nStyle) = 0;
  // 1: text drawn from now on goes out in one batch; 0 ends it.
  virtual void SetTextMode(int nMode) = 0;
  // Draws image data the host owns (an icon frame, host/ui/Icons.h).
  virtual int DrawImage(int x, int y, const void* pImageData, int nMode, int nColor, int nFlag) = 0;
  // Later draws are clipped to the rectangle (until EndDraw).
  virtual void SetClipRect(int x, int y, int nWidth, int nHeight) = 0;
  // Size and rotation (degrees) of later icon drawing; (0, 0) and 0 reset them.
  virtual void SetImageSize(float fWidth, float fHeight) = 0;
  virtual void SetImageRotation(float fDegrees) = 0;
  // The renderer's zoom: its low 16 bits are the zoom x 256 (256 = none).
  virtual int GetZoom() = 0;

 protected:
  ~IDrawDevice() = default;
};

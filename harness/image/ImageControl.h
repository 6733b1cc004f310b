#pragma once
// The test side of the stand-in image library: fixtures for image sizes and
// frame counts, and a sink that receives every image operation so the host
// can record it against the draw device the image was made with.
#include "host/libs/ImageLib.h"

struct stImageEvent {
  const char* szOp;        // "Create", "Draw", "DrawFrame", "SetAlpha", "Release", ...
  int nImage;              // serial number of the image (1, 2, ...)
  const char* szSource;    // path, or "data" for images made from bytes
  IDrawDevice* pContext;   // the draw device given at creation
  int nArgs[7];            // the operation's integer arguments, in order
  float fArgs[2];          // the operation's float arguments
};

using ImageEventSink = void (*)(void* pUser, const stImageEvent& event);

class IImageLibControl {
 public:
  // Images made from szPath have this size and frame count.
  virtual void SetFixture(const char* szPath, int nWidth, int nHeight, int nFrames) = 0;
  // Making an image from szPath fails (gives null).
  virtual void SetMissing(const char* szPath) = 0;
  // Whether paths without a fixture load (32 x 32, one frame) or fail.
  virtual void SetLoadUnknown(bool bLoad) = 0;
  virtual void SetSink(ImageEventSink pSink, void* pUser) = 0;
  // Images made from szPath are tiled pictures (IImage::GetTileInfo).
  virtual void SetTiles(const char* szPath, const stTileInfo& tiles) = 0;
  // Images made from szPath answer IsReady with false.
  virtual void SetUnready(const char* szPath, bool bUnready) = 0;
  virtual int LiveImages() = 0;
  virtual int CreatedImages() = 0;
  virtual void Reset() = 0;

 protected:
  ~IImageLibControl() = default;
};

extern "C" __attribute__((visibility("default"))) IImageLibControl* MediabankStandInControl();

#pragma once
// Icon objects of the host: made by the icon factory, a host object found
// with IModuleMgr::FindObject (key stored scrambled).
#include <cstdint>

#include "host/core/HostObject.h"

// One frame of an icon picture: its size and the image data the draw
// device takes (IDrawDevice::DrawImage).
struct stIconFrame {
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  const void* pImageData = nullptr;
};

class IIconPicture {
 public:
  virtual bool IsReady(float fTimeout) = 0;
  // The frame, or null.
  virtual const stIconFrame* GetFrameRecord(int nFrame, int nPart) = 0;

 protected:
  ~IIconPicture() = default;
};

class IIconObject {
 public:
  virtual void SetIconId(int nIconId) = 0;
  // The picture, or null.
  virtual IIconPicture* GetPicture(int nKind, int nFlag) = 0;

 protected:
  ~IIconObject() = default;
};

class IIconFactory : public IHostObject {
 public:
  // A new icon object of the named kind, or null. The host owns it.
  virtual IIconObject* Create(const char* szKind) = 0;

 protected:
  ~IIconFactory() = default;
};

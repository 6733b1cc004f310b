#pragma once
// The outside image library: images made from resource paths or from bytes
// in memory, drawn on the draw device they were created with.
#include "host/core/HostTypes.h"

class IDrawDevice;

// How a map picture is cut into tiles (IImage::GetTileInfo).
struct stTileInfo {
  std::int32_t nTileWidth = 0;
  std::int32_t nTileHeight = 0;
  std::int32_t nTotalWidth = 0;
  std::int32_t nTotalHeight = 0;
  std::int32_t nCols = 0;
  std::int32_t nRows = 0;
};

class IImage {
 public:
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual int GetFrameCount() = 0;  // greater than 0
  virtual bool IsReady() = 0;
  virtual void Draw(int x, int y, int nFrame) = 0;
  virtual void DrawFrame(int x, int y, int nFrame, int nMode, int nParam) = 0;
  virtual void DrawColored(int x, int y, std::uint32_t nColor, int nFrame) = 0;
  virtual void DrawRegion(int x, int y, int nSrcX, int nSrcY, int nReserved, int nWidth, int nHeight) = 0;
  virtual void SetAlpha(float fOpacity) = 0;
  virtual void SetScale(float fFactor) = 0;
  virtual void SetScaleXY(float fX, float fY) = 0;
  virtual void SetRotation(float fDegrees) = 0;
  virtual void SetPivot(int x, int y) = 0;
  virtual void Release() = 0;  // frees the image
  // The tiles of a picture; null for an image that is not tiled.
  virtual const stTileInfo* GetTileInfo() = 0;

 protected:
  ~IImage() = default;
};

#define MV_IMAGE_API extern "C" __attribute__((visibility("default")))

MV_IMAGE_API IImage* CreateIImageByPath(IDrawDevice* pContext, const char* szPath, unsigned char nFlag,
                                        int nReserved, int nLast);
MV_IMAGE_API IImage* CreateGrayIImageByPath(IDrawDevice* pContext, const char* szPath, int nLevel);
MV_IMAGE_API IImage* CreateIImageByData(IDrawDevice* pContext, const void* pData, int nSize, int nReserved1,
                                        int nReserved2);
MV_IMAGE_API IImage* CreateStaticIImageByData(IDrawDevice* pContext, const void* pData, int nSize);

#pragma once
// Pictures an event draws itself, made by the image library from paths on
// the draw device and released by their owner. A picture that did not
// load is never drawn.
#include <cstddef>
#include <vector>

#include "host/libs/ImageLib.h"

class CImageSet {
 public:
  CImageSet() = default;
  ~CImageSet() { Release(); }
  CImageSet(const CImageSet&) = delete;
  CImageSet& operator=(const CImageSet&) = delete;

  // Adds the picture of the path (null when it does not load, or without
  // the draw device) and returns its index.
  std::size_t Add(IDrawDevice* pDevice, const char* szPath);
  // The picture at an index, or null.
  IImage* At(std::size_t nIndex) const { return nIndex < m_images.size() ? m_images[nIndex] : nullptr; }
  std::size_t Size() const { return m_images.size(); }
  void Draw(std::size_t nIndex, int x, int y, int nFrame) const;
  // Releases every picture and empties the set.
  void Release();

 private:
  std::vector<IImage*> m_images;
};

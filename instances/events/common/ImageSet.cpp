/*
 * Owns a list of images that callers address by the index Add returned.
 */
#include "instances/events/common/ImageSet.h"

std::size_t CImageSet::Add(IDrawDevice* pDevice, const char* szPath) {
  IImage* pImage = pDevice != nullptr && szPath != nullptr ? CreateIImageByPath(pDevice, szPath, 0, 0, 0) : nullptr;
  // A failed picture is stored as null, so the indices of later ones do not shift.
  m_images.push_back(pImage);
  return m_images.size() - 1;
}

void CImageSet::Draw(std::size_t nIndex, int x, int y, int nFrame) const {
  if (IImage* pImage = At(nIndex)) pImage->Draw(x, y, nFrame);
}

void CImageSet::Release() {
  for (IImage* pImage : m_images) {
    if (pImage != nullptr) pImage->Release();
  }
  m_images.clear();
}

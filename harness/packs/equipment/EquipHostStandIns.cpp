#include "harness/packs/equipment/EquipHostStandIns.h"

#include "host/libs/ImageLib.h"

namespace harness {

CEntityModuleStandIn::~CEntityModuleStandIn() {
  if (m_pShadow != nullptr) m_pShadow->Release();
}

IImage* CEntityModuleStandIn::GetShadowImage() {
  Call("GetShadowImage");
  if (Int("GetShadowImage") < 0) return nullptr;
  if (m_pShadow == nullptr) m_pShadow = CreateIImageByPath(m_pDevice, "shadow", 0, 0, 0);
  return m_pShadow;
}

// The host's reset has freed every image of the image library already.
void CEntityModuleStandIn::Reset() {
  m_pShadow = nullptr;
  m_answers.Clear();
}

}  // namespace harness

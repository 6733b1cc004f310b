/*
 * Keeps one overlay effect with a single picture layer, tracked by an object pointer and a play
 * handle. The handle alone says whether it plays, so Stop can end playback while the object stays
 * allocated until the next Start or Release.
 */
#include "instances/events/members/EveningOverlay.h"

#include <cstdint>

#include "host/libs/ImageLib.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/world/Actors.h"
#include "instances/events/common/HubServices.h"

namespace {
constexpr std::uint32_t kZoomBits = 0xFFFFu;
constexpr float kZoomOne = 256.0f;
constexpr int kPlayFlag = 1;
}  // namespace

void CEveningOverlay::Start(IEffectMgr* pEffects, IImage* pPicture) {
  IDrawDevice* pRenderer = hub_services::Renderer();
  IDisplay* pScreen = hub_services::HubService(&CRealmworks::GetScreenModule, MV_KEY(kDisplay));
  // Checked before the old overlay is touched, so a failed Start leaves the old one playing.
  if (pEffects == nullptr || pRenderer == nullptr || pScreen == nullptr || pPicture == nullptr) return;
  // One object at a time: the one of the last start goes first.
  Stop(pEffects);
  if (m_pObject != nullptr) m_pObject->Release();
  m_pObject = pEffects->CreateOverlay();
  if (m_pObject == nullptr) return;
  // The low 16 bits of the zoom are a fixed-point number with 256 as 1.0: 0x0180 is 384, or 1.5,
  // and a factor of 2 makes it 3.0.
  const float fScale =
      static_cast<float>(static_cast<std::uint32_t>(pRenderer->GetZoom()) & kZoomBits) / kZoomOne * m_fFactor;
  m_pObject->Reset();
  m_nLayer = m_pObject->AddImage(0, pScreen->GetWidth() / 2, pScreen->GetHeight() / 2, fScale, fScale, pPicture);
  pEffects->Play(m_pObject->GetHandle(), 0, 0, kPlayFlag);
  m_nHandle = m_pObject->GetHandle();
}

void CEveningOverlay::Stop(IEffectMgr* pEffects) {
  if (m_nHandle == -1) return;
  if (pEffects != nullptr) pEffects->Stop(m_nHandle);
  m_nHandle = -1;
}

void CEveningOverlay::Restart(IEffectMgr* pEffects, IImage* pPicture) {
  // An idle overlay stays idle, so a screen change does not bring it up.
  if (!IsPlaying()) return;
  Stop(pEffects);
  Start(pEffects, pPicture);
}

void CEveningOverlay::Follow(IActor* pActor) {
  if (m_pObject == nullptr || pActor == nullptr) return;
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  m_pObject->SetLayerPos(m_nLayer, x, y);
}

void CEveningOverlay::Release(IEffectMgr* pEffects) {
  Stop(pEffects);
  if (m_pObject != nullptr) m_pObject->Release();
  // Cleared so that Follow and a later Start do not use the released object.
  m_pObject = nullptr;
  m_nLayer = 0;
}

#pragma once
// A full-screen evening picture over the scene: one of the host's overlay
// effects holding the picture as its one layer, scaled by the renderer's
// zoom and a factor of the event's, centred on the screen, then moved
// with the player. The Milky-Way and the national-day evening each keep
// one for the process.
#include "host/world/Effects.h"

class IActor;
class IImage;

class CEveningOverlay {
 public:
  explicit constexpr CEveningOverlay(float fFactor) : m_fFactor(fFactor) {}

  bool IsPlaying() const { return m_nHandle != -1; }
  // Makes a new overlay (the previous object released first) with the
  // picture as its layer and plays it. Nothing without the effect
  // manager, the renderer, the screen module or the picture.
  void Start(IEffectMgr* pEffects, IImage* pPicture);
  // Stops a playing overlay; the object stays until the next start.
  void Stop(IEffectMgr* pEffects);
  // A playing overlay stops and a new one starts: the screen changed.
  void Restart(IEffectMgr* pEffects, IImage* pPicture);
  // Moves the layer to the actor's position (when there is an object).
  void Follow(IActor* pActor);
  // Stops it and frees the object.
  void Release(IEffectMgr* pEffects);

 private:
  float m_fFactor;
  IOverlayEffect* m_pObject = nullptr;
  int m_nLayer = 0;
  int m_nHandle = -1;
};

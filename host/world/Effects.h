#pragma once
// The host's effect manager ("EffectMgr").
#include <cstdint>
#include <string>

#include "host/core/Module.h"

class IImage;

// An effect object of the effect manager's operation 10, advanced by its
// owner and released when no longer used.
class IEffectObject {
 public:
  // Operation 12: moves the effect on by nElapsedMs.
  virtual void Advance(unsigned nElapsedMs) = 0;
  virtual void Release() = 0;

 protected:
  ~IEffectObject() = default;
};

// The function side of a created effect (the host reaches it by a run-time
// type cast of the effect): readies it before it is played.
class IEffectFunc {
 public:
  virtual void Prepare() = 0;

 protected:
  ~IEffectFunc() = default;
};

// A highlight drawn around a UI cell (IEffectMgr::CreateHighlight): placed
// on a rectangle and drawn there; its owner releases it.
class IHighlight {
 public:
  // A value of the highlight (meaning the host's).
  virtual void SetValue(int nValue) = 0;
  virtual void Place(int x, int y, int nWidth, int nHeight) = 0;
  virtual void Draw() = 0;
  virtual void Release() = 0;

 protected:
  ~IHighlight() = default;
};

// A full-screen effect of pictures (IEffectMgr::CreateOverlay): each
// picture a layer at a screen point with its own scale. It is played and
// stopped through the effect manager under its handle; its owner releases
// it.
class IOverlayEffect {
 public:
  // Removes every layer.
  virtual void Reset() = 0;
  // Adds the picture as a layer at (x, y) with its scales (1.0 = none);
  // the layer's id.
  virtual int AddImage(int nFlags, int x, int y, float fScaleX, float fScaleY, IImage* pImage) = 0;
  virtual void SetLayerPos(int nLayer, int x, int y) = 0;
  // The handle IEffectMgr::Play and Stop take for this overlay.
  virtual int GetHandle() = 0;
  // Frees the overlay (a playing one stops).
  virtual void Release() = 0;

 protected:
  ~IOverlayEffect() = default;
};

class IEffectMgr : public IModule {
 public:
  // A new effect from its file: a handle of 0 or more, or -1.
  virtual int CreateEffect(const char* szFile, int nMode, int nLoop, float fDelay, int nFlags, int nLayer) = 0;
  // Plays a created effect at a screen point.
  virtual int Play(int nHandle, int x, int y, int nFlag) = 0;
  virtual int Stop(int nHandle) = 0;
  virtual int SetPos(int nHandle, int x, int y) = 0;
  // Operation 10: an effect object drawn in a colour; null when the file
  // cannot be loaded.
  virtual IEffectObject* CreateEffectObject(const char* szFile, std::uint32_t nColor, int nValue) = 0;
  // The function side of a created effect; null when it has none (or the
  // handle is no effect).
  virtual IEffectFunc* GetEffectFunc(int nHandle) = 0;
  // A highlight from its file in a colour (ARGB), with a scale (100 =
  // none) and two values of the host's; null when it cannot be made.
  virtual IHighlight* CreateHighlight(const char* szFile, std::uint32_t nColor, int nScale, int nValue1,
                                      int nValue2) = 0;
  // A created effect's length in milliseconds, whether it still plays, and
  // freeing it (a playing effect stops).
  virtual int GetLength(int nHandle) = 0;
  virtual bool IsPlaying(int nHandle) = 0;
  virtual void ReleaseEffect(int nHandle) = 0;
  // A full-screen flash: a handle of 0 or more that Play and Stop take, or
  // -1. Stopping it frees it.
  virtual int CreateFlash() = 0;
  // A new overlay (see IOverlayEffect), or null.
  virtual IOverlayEffect* CreateOverlay() = 0;

 protected:
  ~IEffectMgr() = default;
};

// The effect display (key stored scrambled); it also hides skill effects.
class IEffectDisplay : public IModule {
 public:
  virtual void ToggleDisplay() = 0;
  virtual void SetSkillEffectsHidden(bool bHidden) = 0;
  virtual void DumpState(std::string& strOut) = 0;
};

// The avatar display (key stored scrambled).
class IAvatarDisplay : public IModule {
 public:
  virtual void ToggleAvatars() = 0;
  virtual void ToggleEquipment() = 0;
  // The marker under a previewed model, top-left corner at (x, y).
  virtual void DrawMarker(int x, int y) = 0;
  virtual void DumpState(std::string& strOut) = 0;
};

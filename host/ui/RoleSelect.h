#pragma once
// Host modules the character screen drives (their keys are stored
// scrambled), and the hook the host calls on it.
#include "host/core/Module.h"

class IDrawDevice;

// The host calls these on modules that take part in setting up its scene.
class IGameSystemHook {
 public:
  // Slot 0: the scene is being (re)built.
  virtual int PrepareScene() = 0;
  // Slots 1 to 5: the host's further notices; the character screen takes
  // no part in them.
  virtual int HookSlot1() = 0;
  virtual int HookSlot2() = 0;
  virtual int HookSlot3() = 0;
  virtual int HookSlot4() = 0;
  virtual int HookSlot5() = 0;

 protected:
  ~IGameSystemHook() = default;
};

// The host's scene of the character screen, found through the module
// directory host object.
class IRoleScene : public IModule {
 public:
  // The host's operation 24: view mode and flags of the scene.
  virtual int SetViewMode(int nMode, int nFlags) = 0;
  // The device the scene draws with and the module that feeds it models.
  virtual void SetDrawDevice(IDrawDevice* pDevice) = 0;
  virtual void SetModelSource(IModule* pSource) = 0;

 protected:
  ~IRoleScene() = default;
};

// Told when the server accepted the role's entry.
class IRoleEnterSink : public IModule {
 public:
  // The host's operation 6: the two values of the entry reply (bytes 834
  // and 838).
  virtual void OnRoleEntered(int nValue1, int nValue2) = 0;

 protected:
  ~IRoleEnterSink() = default;
};

// "Brimlet": the host's view of the machine's graphics quality.
class IBrimlet : public IModule {
 public:
  // The host's operation 20: the quality level.
  virtual int GetQualityLevel() = 0;
  // The host's operation 21: quality flags (the low byte is used).
  virtual int GetQualityFlags() = 0;

 protected:
  ~IBrimlet() = default;
};

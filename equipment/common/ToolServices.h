#pragma once
// The host services the dialog-cell tools (refining, inlay, composing,
// decomposing) look up at their start, in one order, and the two ways
// they speak to the player.
class IActorMgr;
class IGameUI;
class IHintSystem;
class IItemwise;
class IKernel;
class IRemindSystem;
class IResourceMgr;

struct stToolServices {
  IGameUI* pUI = nullptr;
  IActorMgr* pActors = nullptr;
  IItemwise* pItemwise = nullptr;
  IRemindSystem* pRemind = nullptr;
  IResourceMgr* pResources = nullptr;
  IHintSystem* pHint = nullptr;

  // Each looked up by its key; a missing one is reported as a failed check.
  void Find(IKernel* pKernel);
  // A numbered reminder, a hint (nothing without the service).
  void Remind(int nRemindId) const;
  void Hint(const char* szText) const;
  // True while the player has an actor.
  bool HasActor() const;
};

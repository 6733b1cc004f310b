#pragma once
// What the other deliverables call of the equipment deliverable.
#include "host/core/Module.h"

// "Gearwright.FightingCapabilitySystem"
class IFightingCapabilitySystem : public IModule {
 public:
  // Recomputes the fighting capability of the player (bSelf 1) or of the
  // inspected actor (0) and returns the new total.
  virtual int RecalcFightingCapability(int bSelf) = 0;
};

// The four equipment tools the item use flow asks before using a clicked
// bag item: true while the tool's dialog is open.
// "Gearwright.EquipSplit"
class IEquipSplit : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};
// "Gearwright.EquipGodBlessCast"
class IEquipGodBlessCast : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};
// "Gearwright.EquipAttrMerge"
class IEquipAttrMerge : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};
// "Gearwright.EquipRaise"
class IEquipRaise : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.HpMpContainer": the HP/MP reserve bead.
class IHpMpContainer : public IModule {
 public:
  virtual void SetContainerItem(int nBagIndex, bool bKeepTimers) = 0;  // -1 clears the bead
  virtual bool HasContainerItem() = 0;
  virtual void SendContainerRequest(int nBagIndex) = 0;
  // nKind 101..104: the bead's reserve of that kind; 0 without a bead.
  virtual int GetReserve(int nKind) = 0;
  virtual int GetContainerBagIndex() = 0;  // -1 when no bead is set
};

// "Gearwright.EquipSuitSystem"
class IEquipSuitSystem : public IModule {
 public:
  virtual void RefreshSuitDisplay(signed char nValue) = 0;
};

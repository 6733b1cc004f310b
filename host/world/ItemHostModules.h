#pragma once
// The host modules of the item logic's shared module table that have no
// header of their own. Keys in protocol/items/Keys.h; operations named by
// their number where the item logic knows them only by it. Modules that
// the item logic only tests for presence are kept as IModule.
#include <cstdint>

#include "host/core/Module.h"

class IItemInstance;

// The text module (entry 5): short texts shown to the player.
class ITextModule : public IModule {
 public:
  // Operation 29: the character's appearance record and its size (null
  // when there is none); the set evaluation reads its list of worn looks.
  virtual const void* GetAppearance(int* pSize) = 0;

 protected:
  ~ITextModule() = default;
};

// The toggle module (entry 7) asked by the item skills.
class IToggleModule : public IModule {
 protected:
  ~IToggleModule() = default;
};

// The two tooltip modules (entries 9 and 27).
class ITipModule : public IModule {
 protected:
  ~ITipModule() = default;
};
class ITipModuleB : public IModule {
 public:
  // Operation 27: told once when the item logic's start is done.
  virtual void OnItemLogicReady() = 0;

 protected:
  ~ITipModuleB() = default;
};

// The module told before a use (entry 12, its operation 22).
class IUseNotice : public IModule {
 protected:
  ~IUseNotice() = default;
};

// The third trade module (entry 18) and the NPC and player trades.
class ITradeStall : public IModule {
 public:
  // Operation 19: true while its trade is open.
  virtual bool IsTrading() = 0;

 protected:
  ~ITradeStall() = default;
};
class ITradeNPCSystem : public IModule {
 public:
  // Operation 25.
  virtual bool IsTrading() = 0;

 protected:
  ~ITradeNPCSystem() = default;
};
class ITradeP2PSystem : public IModule {
 public:
  // Operation 18.
  virtual bool IsTrading() = 0;

 protected:
  ~ITradeP2PSystem() = default;
};

// The map position module (entry 20).
class IMapPosition : public IModule {
 protected:
  ~IMapPosition() = default;
};

// The equipment value module (entry 23).
class IEquipValue : public IModule {
 protected:
  ~IEquipValue() = default;
};

// The progress module of the use with progress (entry 25).
class IProgressModule : public IModule {
 protected:
  ~IProgressModule() = default;
};

// The shortcut-side module (entry 26).
class IShortcutSide : public IModule {
 public:
  // Operation 17: whether the module knows the item of that unique id.
  virtual bool KnowsItem(std::int64_t nUid) = 0;

 protected:
  ~IShortcutSide() = default;
};

// "SkillEngine" (entry 29).
class ISkillEngine : public IModule {
 protected:
  ~ISkillEngine() = default;
};

// "RideSystem" (entry 33): the mount cells (container 1907).
class IRideSystem : public IModule {
 public:
  // Operation 27: the instance in a mount cell, or null.
  virtual IItemInstance* GetMountItem(int nIndex) = 0;

 protected:
  ~IRideSystem() = default;
};

// "AchieveSystem", "Petrune2.PetEquipLogic", "Landgrave.TerritoryAnimal",
// "Petrune2.PetRebirth", "BattleRideSystem", "Castmoor.PKLogic",
// "Castmoor.BehaviorStateMgr", "Tiefold.MentorUILogic" (entries 34, 35,
// 37, 38, 39, 43, 44, 45).
class IAchieveSystem : public IModule {
 protected:
  ~IAchieveSystem() = default;
};
class IPetEquipLogic : public IModule {
 protected:
  ~IPetEquipLogic() = default;
};
class ITerritoryAnimal : public IModule {
 protected:
  ~ITerritoryAnimal() = default;
};
class IPetRebirth : public IModule {
 protected:
  ~IPetRebirth() = default;
};
class IBattleRideSystem : public IModule {
 protected:
  ~IBattleRideSystem() = default;
};
class IPKLogic : public IModule {
 protected:
  ~IPKLogic() = default;
};
class IBehaviorStateMgr : public IModule {
 protected:
  ~IBehaviorStateMgr() = default;
};
class IMentorUILogic : public IModule {
 protected:
  ~IMentorUILogic() = default;
};

// "TrumpSystem" (entry 46): owner of container 31.
class ITrumpSystem : public IModule {
 public:
  // Operation 18: the owner under which container 31 is kept.
  virtual int GetTrumpOwner() = 0;

 protected:
  ~ITrumpSystem() = default;
};

// The module asked whether an alternative icon's picture is present.
class IResourcePresence : public IModule {
 public:
  virtual bool IsPresent(int nResId) = 0;

 protected:
  ~IResourcePresence() = default;
};

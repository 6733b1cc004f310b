#pragma once
// The host modules of the item logic's shared module table that have no
// header of their own. Keys in protocol/items/Keys.h; operations named by
// their number where the item logic knows them only by it. Modules that
// the item logic only tests for presence are kept as IModule.
#include "host/core/Module.h"

class IItemInstance;

// Host modules that write tooltip lines of their own write them as one
// text (newline-separated) into the caller's buffer, terminated within
// nSize bytes, and return its length.

// The text module (entry 5): short texts shown to the player.
class ITextModule : public IModule {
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
  // The price the trade NPC gives for an item; 0 when none.
  virtual int GetItemPrice(IItemInstance* pItem) = 0;
  // The value it keeps for an item id (the target lines of the tooltip);
  // -1 when none.
  virtual int GetItemValue(int nItemId) = 0;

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
 public:
  // True when the achievement of that key is reached.
  virtual bool IsAchieved(int nKey) = 0;

 protected:
  ~IAchieveSystem() = default;
};
class IPetEquipLogic : public IModule {
 protected:
  ~IPetEquipLogic() = default;
};
class ITerritoryAnimal : public IModule {
 public:
  // The lines it writes before and after the picture grid of a record.
  virtual int WriteHeadLines(const void* pRecord, char* pBuf, int nSize) = 0;
  virtual int WriteTailLines(const void* pRecord, char* pBuf, int nSize) = 0;
  // The picture grid of a record: rows of 8 bytes into pRows (room for
  // nMaxRows), *pRows and *pColumns the rows and columns used.
  virtual void FillPictureGrid(const void* pRecord, unsigned char* pGrid, int nMaxRows, int* pRows,
                               int* pColumns) = 0;

 protected:
  ~ITerritoryAnimal() = default;
};
class IPetRebirth : public IModule {
 public:
  // The text of a training level.
  virtual const char* GetTrainingText(int nLevel) = 0;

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
 public:
  // The two numbers it keeps for an item id.
  virtual void GetItemCounts(int nItemId, int* pFirst, int* pSecond) = 0;

 protected:
  ~IMentorUILogic() = default;
};

// "TrumpSystem" (entry 46): owner of container 31.
class ITrumpSystem : public IModule {
 public:
  // Operation 18: the owner under which container 31 is kept.
  virtual int GetTrumpOwner() = 0;
  // The two groups of tooltip lines it writes for an item.
  virtual int WriteTipLinesA(IItemInstance* pItem, char* pBuf, int nSize) = 0;
  virtual int WriteTipLinesB(IItemInstance* pItem, char* pBuf, int nSize) = 0;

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

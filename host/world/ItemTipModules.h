#pragma once
// Host modules the item tooltips ask for values and texts of their own:
// the pet modules, the counting service, the list and counter modules and
// the decoration service. Keys in protocol/Keys.h; each is looked up when
// a tooltip needs it and its section is left out when it is missing.
#include <cstdint>

#include "host/core/Module.h"

class IItemInstance;
class IPet;

// "Petrune2.PetruneLogic".
class IPetruneLogic : public IModule {
 public:
  // Operation 31: the four growth values the pet of a growth record
  // reaches at a grade (0 to 5) into pOut (16 bytes, four int32).
  virtual void ComputeGrowth(const void* pGrowthRecord, int nGrade, std::int32_t* pOut) = 0;
  // Operation 33: the pet's four stats (HP, strength, spirit, wisdom).
  virtual void ComputeStats(IItemInstance* pItem, std::int32_t* pOut) = 0;
  // An attribute of the current pet (103 its level); 0 without one.
  virtual int GetCurrentPetAttribute(int nAttr) = 0;
  // The record of a talent by id (its name at +4), or null.
  virtual const void* GetTalentRecord(int nTalentId, int* pSize) = 0;
  // The pet the player has out, or null.
  virtual IPet* GetActivePet() = 0;
};

// The pet skill module: names of pet skills.
class IPetSkillModule : public IModule {
 public:
  // The skill's name; null when it is not known.
  virtual const char* GetSkillName(int nSkillId) = 0;
};

// The counting service of the tooltips.
class IItemCounter : public IModule {
 public:
  // Operation 18: the value an equipment's further requirement is compared
  // with.
  virtual int GetRequirementValue() = 0;
  // Operation 26: a count for the item (0 = none).
  virtual int CountItem(IItemInstance* pItem, int nReserved, int nFlag) = 0;
};

// The list module: the ids (with counts) a record names.
class IItemListModule : public IModule {
 public:
  // Up to nMax entries into pIds and pCounts; the number written.
  virtual int ListItems(const void* pRecord, int* pIds, int* pCounts, int nMax) = 0;
};

// The counter module of the counter tooltips.
class ITipCounterModule : public IModule {
 public:
  virtual void GetCounters(std::int32_t* pFour) = 0;
};

// The decoration service: the growth of a head decoration.
struct stDecorationGrowth {
  std::int16_t nGrowth = 0;
  std::int16_t nSpiritPower = 0;
};
class IDecorationModule : public IModule {
 public:
  // False when it has no growth for the item.
  virtual bool GetGrowth(IItemInstance* pItem, stDecorationGrowth* pOut) = 0;
};

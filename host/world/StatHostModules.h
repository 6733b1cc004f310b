#pragma once
// The host modules the character-stat modules ask (fighting capability,
// HP/MP reserve, reputation): the entity manager that carries effects on
// actors, the score sources of the base score, the extra-kind source, the
// tooltip position, and the inspected character's record.
#include <cstdint>
#include <map>
#include <vector>

#include "host/core/Module.h"

class IActor;
class IImage;
class IItemInstance;

// "Castmoor.EntityMgr": effects carried by actors, and the pictures they
// are drawn with.
class IEntityMgr : public IModule {
 public:
  // Attaches a created effect to the actor at an attach point (the host's
  // four values, as (3, 0, 1, 0)).
  virtual int AttachEffect(IActor* pActor, int nEffect, int a, int b, int c, int d) = 0;
  // The shadow drawn under an actor; owned by the module, null when none.
  virtual IImage* GetShadowImage() = 0;

 protected:
  ~IEntityMgr() = default;
};

// Modules A, B and C of the base score (keys stored scrambled): one value.
class IScoreSource : public IModule {
 public:
  virtual int GetScore() = 0;

 protected:
  ~IScoreSource() = default;
};

// One answer of the extra-kind source (40 bytes).
struct stCapabilityEntry {
  std::int32_t nKey = 0;
  std::int32_t nValue = 0;
  std::uint8_t reserved[32] = {};
};
static_assert(sizeof(stCapabilityEntry) == 40, "a capability entry is 40 bytes");

// Module K (key stored scrambled): the entries of a kind of extra score.
class IKindSource : public IModule {
 public:
  // Fills entries from pBegin up to (not including) pEnd; the number filled.
  virtual int GetKindEntries(int nKind, stCapabilityEntry* pBegin, stCapabilityEntry* pEnd) = 0;

 protected:
  ~IKindSource() = default;
};

// The tooltip-position module (key stored scrambled).
class ITooltipPosition : public IModule {
 public:
  virtual void GetPosition(int* pX, int* pY) = 0;

 protected:
  ~ITooltipPosition() = default;
};

// A pet object of the pet module.
class IPet {
 public:
  // The pet's record (its name at offset 16) and the record's size.
  virtual const void* GetRecord() = 0;
  virtual int GetRecordSize() = 0;
  virtual std::int64_t GetUniqueId() = 0;
  // The pet's id (the horse race announces the racing pet by it).
  virtual int GetId() = 0;

 protected:
  ~IPet() = default;
};

// The inspected character's record as the info system keeps it
// (IInfoSystem::GetInspectInfo). Counts are the server's: readers clamp
// them to the rooms below.
struct stInspectPet {
  std::int32_t nLevel = 0;
  std::int32_t nGrowthPart = 0;
  std::int32_t nSkillPart = 0;
  char szName[13] = {};
};
struct stInspectPoolItem {
  std::int32_t anParts[4] = {};
  std::int32_t nUnused = 0;
};
struct stInspectKindEntry {
  std::int32_t nFirst = 0;
  std::int32_t nValue = 0;
  std::int32_t nThird = 0;
};
struct stInspectInfo {
  static constexpr int kPetRoom = 5, kPoolRoom = 5, kWornRoom = 19, kPoolNameWidth = 32;
  std::int32_t nTotal = 0;
  // The base block: four int parts and a byte part.
  std::int32_t anBaseParts[4] = {};
  std::uint8_t nBaseByte = 0;
  std::int32_t nKind6Value = 0;
  std::int32_t nPetCount = 0;
  stInspectPet pets[kPetRoom];
  std::int32_t nPoolCount = 0;
  stInspectPoolItem pool[kPoolRoom];
  char aszPoolNames[kPoolRoom][kPoolNameWidth] = {};
  IItemInstance* apWorn[kWornRoom] = {};
  std::map<int, std::vector<stInspectKindEntry>> kinds;
};

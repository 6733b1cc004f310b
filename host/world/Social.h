#pragma once
// Host modules the game logic asks about the player's surroundings: the
// family ("Kinhearth.Family"), the NPC module ("NPCSystem"), the character
// portrait module (key stored scrambled) and the territory module
// ("Landgrave.MyTerritory").
#include <cstdint>

#include "host/core/Module.h"

// The family's detail: a record of kFamilyDetailSize bytes (int32 at 79
// the value the family battle shows).
class IFamilyDetail {
 public:
  static constexpr int kFamilyDetailSize = 83;
  virtual const unsigned char* GetRecord() = 0;

 protected:
  ~IFamilyDetail() = default;
};

class IFamily : public IModule {
 public:
  static constexpr int kStatsRecordSize = 50700;  // int32 at 50696 the battle value
  // The family's name; the empty text without a family.
  virtual const char* GetFamilyName() = 0;
  // The player's job in the family (0 = none).
  virtual int GetFamilyJob() = 0;
  // The family's standing value; -1 without a family.
  virtual int GetFamilyValue() = 0;
  // The family's 64-bit id, 0 without a family.
  virtual std::int64_t GetFamilyId() = 0;
  // The statistics record (kStatsRecordSize bytes) and the detail, or null.
  virtual const unsigned char* GetStatsRecord() = 0;
  virtual IFamilyDetail* GetDetail() = 0;
};

class INPCSystem : public IModule {
 public:
  // Id of the NPC whose dialog is open; 0 when none.
  virtual int GetOpenNpcId() = 0;
  // Operation 31: true while its dialog takes item clicks.
  virtual bool IsDialogOpen() = 0;
  // True when the NPC offers the numbered function.
  virtual bool HasFunction(int nNpcId, int nFunction) = 0;
};

class IPortraitModule : public IModule {
 public:
  // The special portrait (an icon id of kind 8) of a character; false when
  // it has none.
  virtual bool GetSpecialPortrait(std::int64_t nGid, int* pIconId) = 0;
  // True while the map shows a name instead of a position.
  virtual bool IsNameOnlyMap() = 0;
  // The module's display state (1 = positions shown anyway).
  virtual int GetDisplayState() = 0;
};

class ITerritory : public IModule {
 public:
  // The territory the player stands in: true and its value, or false.
  virtual bool GetTerritory(int* pValue) = 0;
  // True when the territory is the player's own.
  virtual bool IsOwnTerritory() = 0;
};

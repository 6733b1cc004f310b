#pragma once
// The host's skill module (key stored scrambled): the player's skills,
// skill records and the views it makes for skill shortcuts.
#include <cstdint>

#include "contracts/Itemwise.h"
#include "host/core/Module.h"

// One skill of the player as the skill module keeps it.
class ISkillObject {
 public:
  // Operation 10: the skill's third value (handed to its view).
  virtual int GetThirdValue() = 0;
  // Operation 12: the learnt level.
  virtual int GetLevel() = 0;
  // Operation 37: the skill record of that level, or null.
  virtual const void* GetRecord() = 0;
  // The skill's kind (ISkillEntry::GetKind).
  virtual int GetKind() = 0;

 protected:
  ~ISkillObject() = default;
};

// The view the skill module makes for a skill shortcut (item type 16): an
// item view with three settings of its own.
class ISkillView : public IItem {
 public:
  // Operation 11.
  virtual void SetThirdValue(int nValue) = 0;
  // Operation 13.
  virtual void SetLevel(int nLevel) = 0;
  // Operation 16: the level and the skill record (951 bytes).
  virtual void Setup(int nLevel, const void* pRecord) = 0;

 protected:
  ~ISkillView() = default;
};

class ISkillModule : public IModule {
 public:
  // Operation 30: the player's skill of a group (or id), or null when not
  // learnt.
  virtual ISkillObject* GetSkill(int nGroupOrId, int a, int b) = 0;
  // Operation 37: a new view for a skill of the group; the caller releases
  // it (IItem::Release) when it does not keep it.
  virtual ISkillView* MakeSkillView(int nGroup) = 0;
  // Operation 49: the skill record (951 bytes) of a skill id, or null.
  virtual const void* GetSkillRecord(int nSkillId) = 0;
  // Operation 46: the 64-bit key the cool-downs of a skill (or group) are
  // kept under.
  virtual std::int64_t GetSkillKey(int nSkillOrGroup) = 0;

 protected:
  ~ISkillModule() = default;
};

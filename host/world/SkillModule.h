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
  // Operation 28 (0): the skill's cost at its learnt level.
  virtual int GetCost(int nWhich) = 0;
  // Operation 15: the skill id of a level of this skill.
  virtual int GetSkillIdAt(int nLevel) = 0;
  // The skill's kind (ISkillEntry::GetKind).
  virtual int GetKind() = 0;
  // Operation 4: the instance of the skill's shortcut view (kind 16), or
  // null; owned by the skill module.
  virtual IItemInstance* GetItem() = 0;
  // Sets the learnt level (a shortcut layout switched in).
  virtual void SetLevel(int nLevel) = 0;
  // Operation 15 of the level: the skill id of the learnt level.
  virtual int GetCurrentSkillId() = 0;
  // The two use thresholds (asked with 0; the second is operation 28),
  // which the player's attributes 106 and 105 must reach.
  virtual int GetFirstThreshold(int nArg) = 0;
  virtual int GetSecondThreshold(int nArg) = 0;

 protected:
  ~ISkillObject() = default;
};

// The skill module's selection of the player's current skill.
class ISkillSelector {
 public:
  virtual int Select(int nSkillId, int nArg) = 0;

 protected:
  ~ISkillSelector() = default;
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

// The character's skill set (skill module operation 17): toggles, the
// pending item cast and the remembered target.
class ISkillSet {
 public:
  // Operation 5: the active toggle skill id (0: none).
  virtual int GetActiveToggle() = 0;
  // Operation 6 (id, 1): marks a skill active; (0, 1) clears the mark.
  virtual void MarkActive(int nSkillId, int nOn) = 0;
  // Operation 7: the cast kind of a skill record (0 ground-targeted, 1 to
  // 3 cast at once).
  virtual int GetCastKind(const void* pSkillRecord) = 0;
  // Operation 8 (id, 0, 0, 0, 0): prepares a skill.
  virtual void Prepare(int nSkillId, int a, int b, int c, int d) = 0;
  // Operations 14 to 18: the item cast to start once the current state
  // ends (skill, item id, container, index, sub-container).
  virtual void RememberItemCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) = 0;
  // Operation 20: the fallback skill id, also the character's toggle skill.
  virtual int GetFallbackSkill() = 0;
  // Operations 22 and 23: the remembered target id.
  virtual std::int64_t GetRememberedTarget() = 0;
  virtual void SetRememberedTarget(std::int64_t nGid) = 0;

 protected:
  ~ISkillSet() = default;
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
  // Operation 17: the skill set of the character with that net id, or null.
  virtual ISkillSet* GetSkillSet(int nNetId) = 0;
  // Operation 43: the skill that replaces a skill id now (0: none).
  virtual int GetReplacementSkill(int nSkillId) = 0;
  // Operation 42 (1, group): true when the skills of the group may be used.
  virtual bool ConsentsTo(int nWhich, int nGroup) = 0;
  // Operation 46: the 64-bit key the cool-downs of a skill (or group) are
  // kept under.
  virtual std::int64_t GetSkillKey(int nSkillOrGroup) = 0;
  // Operation 33: the shortcut section of the role data.
  virtual void TakeShortcuts(const void* pSection) = 0;
  // Cool-downs: whether a skill keeps a stacked cool-down, its stacked
  // length in tenths of a second, the modifier of a skill family and the
  // tenths that modifier adds.
  virtual bool UsesStackedCoolDown(int nSkillId) = 0;
  virtual int GetStackedLength(int nSkillId, int a, int b) = 0;
  virtual int GetCoolDownModifier(int nFamilyKey) = 0;
  virtual int GetModifierTenths(int nModifier) = 0;
  // The actor whose skill it is (the player's or the pet's id).
  virtual std::int64_t GetSkillOwnerId(int nSkillId) = 0;
  virtual ISkillSelector* GetSelector() = 0;

 protected:
  ~ISkillModule() = default;
};

// The skill time-override module (key stored scrambled): skills whose
// cool-down length it sets itself.
class ISkillTimeOverride : public IModule {
 public:
  virtual bool Covers(int nSkillId) = 0;
  // The length in tenths of a second.
  virtual int GetTenths(int nKind, int nSkillId, int nArg) = 0;

 protected:
  ~ISkillTimeOverride() = default;
};

#pragma once
// The equipment-skill modes of the other-tools module: a skill item taken
// up (scissors, accepted only on equipment with a god skill, or a
// rubbing) is held until it is dropped on equipment or the drag ends.
#include "equipment/common/UseOnItemRequest.h"
#include "framework/ModuleBase.h"

class CEquipSkill : public CSingleton<CEquipSkill> {
 public:
  enum Mode : int { kNormal = 0, kScissors = 1, kRubbing = 2 };

  CEquipSkill() = default;
  virtual ~CEquipSkill() = default;

  // A skill item of the mode taken up from the cell.
  void Start(int nMode, int nItemId, int nContainer, int nIndex);
  // Back to no mode: the source cell forgotten.
  void Reset();

  bool IsActive() const { return m_bActive; }
  int GetMode() const { return m_nMode; }
  int GetItemId() const { return m_nItemId; }
  int GetSrcContainer() const { return m_nSrcContainer; }
  int GetSrcIndex() const { return m_nSrcIndex; }
  // The request of the held item on the target cell.
  stUseOnItemRequest RequestOn(int nContainer, int nIndex) const;

  // The cursor of a mode ("Normal", "ArmSkillScissors", "ArmSkillRubbings"),
  // null for another value.
  static const char* CursorName(int nMode);

 private:
  bool m_bActive = false;
  int m_nMode = kNormal;
  int m_nItemId = 0;
  int m_nSrcContainer = 0, m_nSrcIndex = 0;
  int m_nSrcExtra = 0;
};

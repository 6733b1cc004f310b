/*
 * Remembers which skill item is held and from which cell, and joins that source with a target cell
 * into a use-on-item request.
 */
#include "equipment/other/EquipSkill.h"

void CEquipSkill::Start(int nMode, int nItemId, int nContainer, int nIndex) {
  m_bActive = true;
  m_nMode = nMode;
  m_nItemId = nItemId;
  m_nSrcContainer = nContainer;
  m_nSrcIndex = nIndex;
  m_nSrcExtra = -1;
}

void CEquipSkill::Reset() {
  m_bActive = false;
  m_nMode = kNormal;
  m_nItemId = 0;
  m_nSrcContainer = m_nSrcIndex = m_nSrcExtra = -1;
}

// Neither checks that a mode is active nor ends it. Reset sets the source fields to -1, so the
// request has to be built before it.
stUseOnItemRequest CEquipSkill::RequestOn(int nContainer, int nIndex) const {
  stUseOnItemRequest request;
  request.nSrcContainer = m_nSrcContainer;
  request.nSrcIndex = m_nSrcIndex;
  request.nSrcExtra = m_nSrcExtra;
  request.nDstContainer = nContainer;
  request.nDstIndex = nIndex;
  request.nDstExtra = -1;
  return request;
}

const char* CEquipSkill::CursorName(int nMode) {
  switch (nMode) {
    case kNormal: return "Normal";
    case kScissors: return "ArmSkillScissors";
    case kRubbing: return "ArmSkillRubbings";
    default: return nullptr;
  }
}

/*
 * Opens confirmation boxes, recognizes an accepting answer by its box id, and hands out the
 * remembered cell once.
 */
#include "equipment/common/ConfirmBox.h"

#include <cstring>

#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"

int ShowConfirmBox(IGameUI* pUI, const char* szText, const char* szCaption, int nType, int nBoxId, int nValue1) {
  if (pUI == nullptr) return -1;
  return pUI->MessageBox(szText, szCaption, nType, nValue1, nBoxId, 0, 0, 0, "Check Message");
}

bool IsBoxAccepted(const void* pRecord, int nBoxId) {
  if (pRecord == nullptr) return false;
  stBoxAnswerRecord answer;
  // Copying the record out avoids any alignment demand on the pointer.
  std::memcpy(&answer, pRecord, sizeof answer);
  return answer.nBoxId == nBoxId && answer.nAnswer == 1;
}

bool CConfirmPending::Take(int* pContainer, int* pIndex) {
  if (!IsSet()) return false;
  if (pContainer != nullptr) *pContainer = m_nContainer;
  if (pIndex != nullptr) *pIndex = m_nIndex;
  // Cleared once the values are copied, so a second Take returns false and leaves the outputs
  // untouched.
  Reset();
  return true;
}

#pragma once
// Confirm boxes of the tools: MessageBox(text, caption, type, v1, box id,
// 0, 0, 0, "Check Message"), answered through callback kind 33 with the
// box id at byte 8; and the item position a pending confirmation is about.
class IGameUI;

int ShowConfirmBox(IGameUI* pUI, const char* szText, const char* szCaption, int nType, int nBoxId, int nValue1 = 0);

// True for a kind-33 record that answers box nBoxId with acceptance; a
// refusal, another box or a null record is no answer to act on.
bool IsBoxAccepted(const void* pRecord, int nBoxId);

// The cell a confirmation is about, kept until the answer: -1, -1 when
// none.
class CConfirmPending {
 public:
  void Set(int nContainer, int nIndex) {
    m_nContainer = nContainer;
    m_nIndex = nIndex;
  }
  bool IsSet() const { return m_nContainer != -1 && m_nIndex != -1; }
  // Hands the cell out once and forgets it.
  bool Take(int* pContainer, int* pIndex);
  void Reset() { Set(-1, -1); }

 private:
  int m_nContainer = -1;
  int m_nIndex = -1;
};

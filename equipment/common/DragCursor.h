#pragma once
// The tool cursor of an item taken up for use on another: set when the
// item is taken up, set again when the mouse has moved more than 5 pixels
// from where the drag began (the first move after the pick-up), and given
// back when the use ends.
#include "framework/kernel.h"

class IGameUI;

class CDragCursor {
 public:
  static constexpr int kMoveThreshold = 5;

  void SetUI(IGameUI* pUI) { m_pUI = pUI; }
  // Takes the drag up: the cursor is set and the reference point is the
  // next mouse position seen.
  void Arm(const char* szCursor);
  // The use ended: the normal cursor is back.
  void Disarm();
  bool IsArmed() const { return m_szCursor != nullptr; }
  // The mouse moved ((501, 505): x in the low 16 bits, y in the high ones).
  // True when the cursor was set again.
  bool OnMouseMove(EventParam nPacked);
  // The host cancelled the held item: the cursor stays the tool's. True
  // when armed.
  bool KeepAfterCancel();

 private:
  IGameUI* m_pUI = nullptr;
  const char* m_szCursor = nullptr;
  bool m_bHasOrigin = false;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
};

#pragma once
// The tool cursor of an item taken up for use on another: set when the
// item is taken up, set again when the mouse has moved more than 5 pixels
// from where it was at the pick-up, and given back when the use ends.
#include "framework/kernel.h"

class IGameUI;

// Where a drag began: the mouse position at the pick-up. The tools see
// every mouse move, so the last one seen is where the mouse is when the
// item is taken up; before any move was seen, the first move after the
// pick-up stands in for it.
class CDragOrigin {
 public:
  // Every mouse move ((501, 505): x in the low 16 bits, y in the high ones).
  void Seen(EventParam nPacked);
  // The item was taken up: the reference point is the mouse position now.
  void TakeAtPickUp();
  // True when the last move seen is farther than nPixels from the
  // reference point (the distance truncated to an integer).
  bool MovedBeyond(int nPixels) const;

 private:
  bool m_bSeen = false;
  int m_nX = 0, m_nY = 0;
  bool m_bHasOrigin = false;
  int m_nOriginX = 0, m_nOriginY = 0;
};

class CDragCursor {
 public:
  static constexpr int kMoveThreshold = 5;

  void SetUI(IGameUI* pUI) { m_pUI = pUI; }
  // Takes the drag up: the cursor is set and the reference point is the
  // mouse position now.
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
  CDragOrigin m_origin;
};

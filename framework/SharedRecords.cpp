#include "framework/SharedRecords.h"

#include <cinttypes>
#include <cstdio>

#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/ItemCell.h"

std::string Int64ToString(std::int64_t nValue) {
  char szBuf[128] = {};
  std::snprintf(szBuf, sizeof szBuf, "%" PRId64, nValue);
  return szBuf;
}

namespace {
int HeldCoordinate(int n) {
  return n < -kDrawCoordinateLimit ? -kDrawCoordinateLimit : n > kDrawCoordinateLimit ? kDrawCoordinateLimit : n;
}
}  // namespace

stRect ClampedRect(int x, int y, int w, int h) {
  return stRect{HeldCoordinate(x), HeldCoordinate(y), HeldCoordinate(w), HeldCoordinate(h)};
}

stPoint ClampedPoint(int x, int y) { return stPoint(HeldCoordinate(x), HeldCoordinate(y)); }

stPoint ReadCursorPos(IInputMgr* pInput) {
  int x = 0, y = 0;
  if (pInput != nullptr) pInput->GetCursorPos(&x, &y);
  return ClampedPoint(x, y);
}

stItemCell HeldCell(const stItemCell& cell) {
  stItemCell held = cell;
  const stRect rc = ClampedRect(cell.x, cell.y, cell.nWidth, cell.nHeight);
  held.x = rc.x, held.y = rc.y, held.nWidth = rc.w, held.nHeight = rc.h;
  return held;
}

stRect ReadControlRect(IUIControl* pControl) {
  int x = 0, y = 0, w = 0, h = 0;
  if (pControl != nullptr) pControl->GetRect(&x, &y, &w, &h);
  return ClampedRect(x, y, w, h);
}

#include "framework/SharedRecords.h"

#include <cinttypes>
#include <cstdio>

#include "host/ui/GameUI.h"

std::string Int64ToString(std::int64_t nValue) {
  char szBuf[128] = {};
  std::snprintf(szBuf, sizeof szBuf, "%" PRId64, nValue);
  return szBuf;
}

stRect ClampedRect(int x, int y, int w, int h) {
  auto clamp = [](int n) { return n < -kDrawCoordinateLimit ? -kDrawCoordinateLimit : n > kDrawCoordinateLimit ? kDrawCoordinateLimit : n; };
  return stRect{clamp(x), clamp(y), clamp(w), clamp(h)};
}

stRect ReadControlRect(IUIControl* pControl) {
  int x = 0, y = 0, w = 0, h = 0;
  if (pControl != nullptr) pControl->GetRect(&x, &y, &w, &h);
  return ClampedRect(x, y, w, h);
}

#include "equipment/common/ItemPos.h"

stItemPos MakeItemPos(int nContainer, int nIndex, int nCount) {
  if (nContainer < 0 || nContainer > 0xFF || nIndex < 0 || nIndex > 0xFF) return {};
  stItemPos pos;
  pos.bContainer = static_cast<std::uint8_t>(nContainer);
  pos.bSub = equip::kPosSub;
  pos.bIndex = static_cast<std::uint8_t>(nIndex);
  pos.bCount = static_cast<std::uint8_t>(nCount < 0 ? 0 : nCount > 0xFF ? 0xFF : nCount);
  return pos;
}

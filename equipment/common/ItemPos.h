#pragma once
// stItemPos: where an item taking part in an equipment operation lies.
#include <cstdint>

#include "protocol/equipment/Messages.h"

struct stItemPos {
  std::uint8_t bContainer = 0;  // 1 for every item taken from the bag
  std::uint8_t bSub = 0;        // 0xFF when set
  std::uint8_t bIndex = 0;      // cell in the container
  std::uint8_t bCount = 0;      // items of the stack used

  // All four bytes 0: no item.
  bool IsEmpty() const { return bContainer == 0 && bSub == 0 && bIndex == 0 && bCount == 0; }
};
static_assert(sizeof(stItemPos) == equip::kItemPosSize, "an item position is 4 bytes");

// {container, 0xFF, index, count}; a container or index outside a byte
// gives the empty position (no request may name such a cell).
stItemPos MakeItemPos(int nContainer, int nIndex, int nCount);
inline stItemPos MakeBagPos(int nIndex, int nCount) { return MakeItemPos(equip::kContainerBag, nIndex, nCount); }

#pragma once
// An item used on another item, as the equipment lock and the
// equipment-skill modes send it: message 8, operation 2 in the login
// manager's buffer behind the safe lock, naming the two cells with the
// containers the server knows under another number mapped. Only the bytes
// of the layout are written; the buffer keeps the others.
#include "equipment/common/EquipOpReq.h"

struct stUseOnItemRequest {
  int nSrcContainer = -1, nSrcIndex = -1, nSrcExtra = -1;
  int nDstContainer = -1, nDstIndex = -1, nDstExtra = -1;

  // Both cells are named, each within a byte once mapped.
  bool IsComplete() const;
  void Clear() { *this = stUseOnItemRequest(); }
};

// The container number a request names: 3 -> 30, 9 -> 36, 8 -> 33.
int MapUseOnItemContainer(int nContainer);

// The body (the extras, -1, go as 0xFF); the lock adds its count.
CEquipOpReq BuildUseOnItem(const stUseOnItemRequest& request);

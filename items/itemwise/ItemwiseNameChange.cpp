// The name change, the other item replies of message 15, the teleport use
// and the drop position (not built yet: the replies change nothing).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseUseState.h"

int CItemwise::OnNameCheckAck(stEvent*) { return 0; }
int CItemwise::OnMiscAck(stEvent*) { return 0; }
int CItemwise::OnTeleportCheck(stEvent*) { return 0; }

// The drop position (not built yet: the character's own point).
bool CItemwise::FindDropPosition(int* pX, int* pY) {
  if (pX != nullptr) *pX = 0;
  if (pY != nullptr) *pY = 0;
  return false;
}

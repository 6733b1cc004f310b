// Cell hover, tooltip, drag-and-drop and message-box callbacks (not built
// yet: the UI handles its cells alone).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseContainerState.h"

bool CItemwise::GetPendingCell(int* pContainer, int* pIndex) {
  const stItemShared& shared = ItemShared();
  if (pContainer != nullptr) *pContainer = shared.nPendingContainer;
  if (pIndex != nullptr) *pIndex = shared.nPendingIndex;
  return shared.nPendingContainer != -1 && shared.nPendingIndex != -1;
}

int itemwise_callbacks::OnCellHover(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellTip(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellPickUp(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellDragEnd(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellDrop(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellDropAmount(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnBoxAnswerCell(void*, EventParam, EventParam, EventParam) { return 0; }

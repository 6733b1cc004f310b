// The bag click and the item use flow: the cell-click and cell-use
// callbacks and the use operations of IItemwise (not built yet: clicks are
// left to the UI and nothing is used).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseUseState.h"

int itemwise_callbacks::OnCellClick(void*, EventParam, EventParam, EventParam) { return 0; }
int itemwise_callbacks::OnCellUse(void*, EventParam, EventParam, EventParam) { return 0; }

void CItemwise::UseContainerItem(int, int, int) {}
// The plain use request of message 8.
void CItemwise::UseItem(int nContainer, int nIndex, int nTarget, int nParam) { SendUseItem(nContainer, nIndex, nTarget, nParam); }
void CItemwise::SetRaceMode(bool bOn) { m_abRaceMode[0] = bOn; }

// The use flow's set-up at the start and the two maps it empties there.
void CItemwise::SetUpUseFlow() {}
void CItemwise::ClearUseFlowMaps() {}

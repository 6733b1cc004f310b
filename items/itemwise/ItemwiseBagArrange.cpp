// The bag arrangement (not built yet: nothing is moved).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"

void CItemwise::ArrangeItems(int, int, int) {}

// The item tooltip builder's field query (not built yet: 0).
#include "items/itemwise/Itemwise.h"

int CItemwise::GetItemField(IItemInstance*, int) { return 0; }

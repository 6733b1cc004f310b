// The pet tooltip (comes with the tooltips).
#include "items/views/PetItem.h"

const char* CPetItem::BuildTip(stItemTipRecord*, bool, int) { return nullptr; }

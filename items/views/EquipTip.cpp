// The equipment tooltip (comes with the tooltips).
#include "items/views/EquipItem.h"

const char* CEquipItem::BuildTip(stItemTipRecord*, bool, int) { return nullptr; }

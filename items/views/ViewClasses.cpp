#include "items/views/ViewClasses.h"

#include "items/records/ItemRecords.h"

namespace item_view {

bool HasOwnClass(int nType) {
  switch (nType) {
    case ITEM_TYPE_REFERENCE: case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_EQUIPMENT: case ITEM_TYPE_PET:
    case ITEM_TYPE_CARD: case ITEM_TYPE_ITEM_SKILL: case ITEM_TYPE_MOUNT: case ITEM_TYPE_BATTLE_MOUNT:
      return true;
    default:
      return false;
  }
}

// The classes of these types are not built yet: no view is made for them.
IItem* MakeClassView(int, int) { return nullptr; }

}  // namespace item_view

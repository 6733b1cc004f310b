/*
 * Maps an item type to the view class that shows it. MakeClassView builds the view and hands back
 * its instance; ViewNameAndQuality later casts that view back to its interface by the instance's
 * kind. The casts are unchecked, so the two switches must agree on the class behind each type.
 * HasOwnClass lists the same eight types that MakeClassView can build, and a new type has to be
 * added to all three.
 */
#include "items/views/ViewClasses.h"

#include <new>

#include "items/records/ItemRecords.h"
#include "items/views/BatRideItem.h"
#include "items/views/CardItem.h"
#include "items/views/EquipItem.h"
#include "items/views/ExpendItem.h"
#include "items/views/ItemViewHost.h"
#include "items/views/PetItem.h"
#include "items/views/RefItem.h"
#include "items/views/RideItem.h"
#include "items/views/SkillItem.h"
#include "protocol/items/Records.h"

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

// The instance pointer is cleared first, so a null return always comes with a null instance.
// Allocation uses nothrow, so running out of memory also ends in null.
IItem* MakeClassView(int nType, int nId, IItemInstance** ppInstance) {
  *ppInstance = nullptr;
  IItem* pView = nullptr;
  switch (nType) {
    case ITEM_TYPE_REFERENCE: {
      CRefItem* pRef = new (std::nothrow) CRefItem(nId);
      // A reference hands out OwnItem here, not the GetItem result used for the other classes
      // below.
      if (pRef != nullptr) *ppInstance = pRef->OwnItem();
      return pRef;
    }
    case ITEM_TYPE_CONSUMABLE: pView = new (std::nothrow) CExpendItem(nId); break;
    case ITEM_TYPE_EQUIPMENT: pView = new (std::nothrow) CEquipItem(nId); break;
    case ITEM_TYPE_PET: pView = new (std::nothrow) CPetItem(nId); break;
    case ITEM_TYPE_CARD: pView = new (std::nothrow) CCardItem(nId); break;
    case ITEM_TYPE_ITEM_SKILL: {
      IItemViewHost* pHost = ItemViewHost();
      const CByteReader r =
          pHost != nullptr ? pHost->Records().Reader(nType, pHost->Records().RecordIn(nType, nId)) : CByteReader();
      // Without a host the reader is empty too, so a missing host and an empty record both stop
      // here, before the skill id is read.
      if (r.Size() == 0) return nullptr;
      pView = new (std::nothrow) CSkillItem(r.I32(item_records::general::kUseSkill), nId);
      break;
    }
    case ITEM_TYPE_MOUNT: pView = new (std::nothrow) CRideItem(nId); break;
    case ITEM_TYPE_BATTLE_MOUNT: pView = new (std::nothrow) CBatRideItem(nId); break;
    default: return nullptr;
  }
  if (pView != nullptr) *ppInstance = pView->GetItem();
  return pView;
}

void ViewNameAndQuality(IItem* pView, int nKind, char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (pView == nullptr) return;
  switch (nKind) {
    case ITEM_TYPE_REFERENCE: static_cast<IRefItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_CONSUMABLE: static_cast<IExpendItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_EQUIPMENT: static_cast<IEquipItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_PET: static_cast<IPetItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_CARD: static_cast<ICardItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_ITEM_SKILL: static_cast<ISkillItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_MOUNT: static_cast<IRideItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    case ITEM_TYPE_BATTLE_MOUNT: static_cast<IBatRide*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
    // The buffers stay untouched here, as they do for a null view, so the caller must have set
    // them beforehand.
    case ITEM_TYPE_SKILL: break;
    default: static_cast<IBaseItem*>(pView)->GetNameAndQuality(pName, nNameLen, pTag, nTagLen); break;
  }
}

}  // namespace item_view

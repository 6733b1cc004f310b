// The item tooltip builder's field queries of the item-logic module (the
// fields the tooltips read, by view kind, and the lock state) and the
// player's pet the tooltips read.
#include "items/itemwise/Itemwise.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipSections.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace rec = item_records;

// The kind picks the record layout and nWhich the field within it. A result of 0 can be a stored
// zero, but also a null item, an unreadable record or a field the kind lacks, such as field 4 of a
// pet.
int CItemwise::GetItemField(IItemInstance* pItem, int nWhich) {
  if (pItem == nullptr) return 0;
  const int nKind = pItem->GetKind();
  const CByteReader r = m_records.Reader(nKind, pItem->GetRecord());
  if (r.Size() == 0) return 0;
  const CByteReader data = item_view::DataOf(pItem);
  switch (nKind) {
    case ITEM_TYPE_EQUIPMENT:
      switch (nWhich) {
        case 0: return r.I16(rec::equipment::kSubType);
        case 1: return r.U8(rec::equipment::kFlag1919);
        case 2: return r.U8(rec::equipment::kLockShown);
        case 3: return r.U8(rec::equipment::kTimeKind);
        // The seconds belong to the single item, so they come from its instance data and not from
        // the shared record; the default branch reads them from a different field.
        case 4: return data.I32(item_data::kTimedSecondsEquip);
        default: return 0;
      }
    case ITEM_TYPE_PET:
      switch (nWhich) {
        case 0: return r.I16(rec::pet::kSubType);
        case 1: return r.U8(rec::pet::kFlag618);
        case 2: return r.U8(rec::pet::kLockShown);
        default: return 0;
      }
    case ITEM_TYPE_CARD:
      switch (nWhich) {
        case 0: return r.I32(rec::card::kSubType);  // one int32, as every reader of it
        case 1: return r.U8(rec::card::kFlag623);
        case 2: return r.U8(rec::card::kLockShown);
        default: return 0;
      }
    default:
      switch (nWhich) {
        case 0: return r.I16(rec::general::kSubType);
        case 1: return r.U8(rec::general::kFlag704);
        case 2: return r.U8(rec::general::kLockShown);
        case 3: return r.U8(rec::general::kTimed);
        case 4: return data.I32(item_data::kRemainSeconds);
        default: return 0;
      }
  }
}

// The value -1 must be tested first, since compared with the server time it would pass for
// unlocked. A lock time of 1000 gives 2 while the server time is 999, and 0 once it reaches 1000.
int CItemwise::GetTimeLockState(IItemInstance* pItem) {
  if (pItem == nullptr) return 0;
  const int nLock = item_tips::ItemLockTime(*this, pItem);
  if (nLock == -1) return 1;
  return nLock > item_tips::ServerNow(*this) ? 2 : 0;
}

// Null when there is no actor manager, so callers must test the result.
IActor* CItemwise::MainPet() {
  IActorMgr* pActors = ItemModules().pActorMgr;
  return pActors != nullptr ? pActors->GetMainPet() : nullptr;
}

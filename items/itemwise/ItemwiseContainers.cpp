// Containers of the item-logic module: finding containers and cells with
// their owner rules, the capacities of every container type, new and
// reference items put into cells, container and kind mappings, the trade
// and profession checks and the lock state of an item.
#include "items/itemwise/Itemwise.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
// Bound of the loop in SetContainerCapacities, one past the highest type Capacity lists. Ids above
// it, such as the mount cells 1907, get no capacity there.
constexpr int kContainerTypes = 125;
constexpr int kTrumpContainer = 31;
constexpr int kMountCells = 1907;
constexpr int kGridColumns = 5;

// Capacities of the container types 0 to 124; types not listed get 0.
int Capacity(int nType) {
  // A type that falls to the default is still passed on: SetContainerCapacities sets 8, 10 or 11
  // to 0 explicitly. A new type above 124 needs a larger kContainerTypes as well as a case here.
  switch (nType) {
    case 0: return 1;
    case 1: return 24;
    case 2: return 32;
    case 3: case 4: case 5: case 6: return 19;
    case 7: return 64;
    case 9: return 48;
    case 12: case 13: return 16;
    case 14: return 4;
    case 15: case 16: case 17: case 18: return 8;
    case 19: case 20: return 50;
    case 21: return 16;
    case 22: case 23: return 50;
    case 24: case 25: case 26: case 27: return 30;
    case 28: return 18;
    case 29: return 12;
    case 30: return 5;
    case 31: return 4;
    case 32: return 3;
    case 33: return 2;
    case 35: return 5;
    case 36: return 30;
    case 38: return 18;
    case 39: case 40: case 41: case 42: return 30;
    case 43: return 36;
    case 45: return 6;
    case 46: return 3;
    case 47: return 1;
    case 50: return 3;
    case 52: return 3;
    case 56: case 57: return 2;
    case 58: return 100;
    case 66: return 1320;
    case 67: return 19;
    case 68: return 5;
    case 70: return 14;
    case 71: return 6;
    case 72: return 14;
    case 73: return 8;
    case 74: case 75: return 30;
    case 76: return 12;
    case 79: return 18;
    case 80: return 6;
    case 81: return 8;
    case 82: return 6;
    case 83: return 3;
    case 84: return 1;
    case 85: return 8;
    case 94: return 336;
    case 95: return 11;
    case 99: return 50;
    case 101: return 1;
    case 102: return 10;
    case 103: return 18;
    case 104: return 1;
    case 105: return 19;
    case 106: return 20;
    case 107: return 5;
    case 108: return 4;
    case 109: return 1;
    case 110: return 4;
    case 111: return 3;
    case 112: return 20;
    case 113: return 50;
    case 114: return 5;
    case 115: case 116: return 1;
    case 117: case 118: case 119: return 6;
    case 120: return 4;
    case 121: return 2;
    case 122: return 6;
    case 123: return 18;
    case 124: return 1;
    default: return 0;
  }
}
}  // namespace

void CItemwise::SetContainerCapacities() {
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr) return;
  for (int nType = 0; nType < kContainerTypes; ++nType) {
    // Type 31 gets the grid call alone, with 4 cells in 5 columns, and the continue keeps it from
    // the plain SetCapacity.
    if (nType == kTrumpContainer) {
      pItems->SetCapacityGrid(nType, Capacity(nType), kGridColumns);
      continue;
    }
    // These four types get both calls, the grid first: type 45 becomes a grid of 6 cells in 5
    // columns and then a plain capacity of 6.
    if (nType == 45 || nType == 46 || nType == 82 || nType == 83) pItems->SetCapacityGrid(nType, Capacity(nType), kGridColumns);
    pItems->SetCapacity(nType, Capacity(nType));
  }
}

// Turns a container id into a container by choosing the owner the item system is asked for: the
// trump owner for 31, the main player's container owner for 45 and 46, and 0 for the rest. When
// the owner cannot be determined the result is null, not the container of owner 0.
IItemContainer* CItemwise::GetContainer(int nContainer) {
  const stItemModules& m = ItemModules();
  if (m.pItemSystem == nullptr) return nullptr;
  if (nContainer == kTrumpContainer) {
    return m.pTrump != nullptr ? m.pItemSystem->GetContainer(nContainer, m.pTrump->GetTrumpOwner()) : nullptr;
  }
  if (nContainer == 45 || nContainer == 46) {
    IActor* pPlayer = MainActor();
    return pPlayer != nullptr ? m.pItemSystem->GetContainer(nContainer, pPlayer->GetContainerOwner()) : nullptr;
  }
  // 51 and 55 are other names for container 8 and keep the cell index, so cell 2 of 51 is cell 2
  // of 8.
  if (nContainer == 51 || nContainer == 55) nContainer = 8;
  return m.pItemSystem->GetContainer(nContainer, 0);
}

IItemInstance* CItemwise::GetContainerItem(int nContainer, int nIndex) {
  IItemContainer* pContainer = GetContainer(nContainer);
  IItemInstance* pItem = pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
  // Mount items come from the ride system when the container lookup gave nothing, so an item found
  // in a container 1907 would win.
  if (pItem == nullptr && nContainer == kMountCells) {
    IRideSystem* pRides = ItemModules().pRides;
    if (pRides != nullptr) pItem = pRides->GetMountItem(nIndex);
  }
  return pItem;
}

// Creates an item and puts it in place of whatever the cell holds. The container is looked up with
// owner 0 directly, so the owner rules and the 51 and 55 aliases of GetContainer do not apply
// here.
bool CItemwise::PutNewItem(int nId, int nCount, int nContainer, int nIndex) {
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr;
  // A negative index is outside the container as much as one past its end.
  if (pContainer == nullptr || nIndex < 0 || nIndex >= pContainer->GetSize() || nCount <= 0) return false;
  IItemInstance* pItem = CreateItemById(nId);
  if (pItem == nullptr) return false;
  pItem->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  // The old item goes only after the new one exists, so an id that cannot be created leaves the
  // cell as it was.
  pContainer->RemoveItem(nIndex);
  if (!pContainer->PlaceItem(nIndex, pItem, nCount)) {
    // The container did not take the item, so the reference from the creation is given back here;
    // after a successful placement it is not released.
    pItem->Release();
    return false;
  }
  return true;
}

// Places a reference item that carries the source item's id and points back at the source cell.
// Unlike PutNewItem it does not clear the target cell first.
bool CItemwise::PutRefItem(int nSrcType, int nSrcOwner, int nSrcIndex, int nDstType, int nDstOwner, int nDstIndex) {
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr) return false;
  IItemContainer* pSource = pItems->GetContainer(nSrcType, nSrcOwner);
  IItemContainer* pTarget = pItems->GetContainer(nDstType, nDstOwner);
  if (pSource == nullptr || pTarget == nullptr || nDstIndex < 0 || nDstIndex >= pTarget->GetSize()) return false;
  IItemInstance* pItem = pSource->GetItem(nSrcIndex);
  if (pItem == nullptr || pItem->GetId() <= 0) return false;
  IItemInstance* pRef = CreateItem(ITEM_TYPE_REFERENCE, pItem->GetId());
  if (pRef == nullptr) return false;
  // The cast relies on the item having been created as ITEM_TYPE_REFERENCE. The reference keeps
  // the source type and cell but not nSrcOwner.
  if (IItem* pView = pRef->GetView()) static_cast<IRefItem*>(pView)->SetRef(nSrcType, nSrcIndex);
  if (!pTarget->PlaceItem(nDstIndex, pRef, 1)) {
    pRef->Release();
    return false;
  }
  return true;
}

// Rewrites the container id in place; ids outside the table stay as they are, so 9 becomes 36 and
// 1 remains 1. The flag is written for the mount cells alone, so a caller must preset it, as
// DiscardExpiredCell does with -1.
void CItemwise::MapContainerRef(int* pContainer, int, int* pFlag) {
  if (pContainer == nullptr) return;
  switch (*pContainer) {
    case 3: *pContainer = 30; break;
    case 9: *pContainer = 36; break;
    case 8: *pContainer = 33; break;
    case 2: *pContainer = 5; break;
    case kMountCells:
      *pContainer = 43;
      if (pFlag != nullptr) *pFlag = 2;
      break;
    default: break;
  }
}

int CItemwise::MapItemKind(int nKind) { return nKind == 3 ? 30 : nKind; }

// A trade module that is missing counts as not trading; one active trade of the three is enough
// for false.
bool CItemwise::IsNotTrading() {
  const stItemModules& m = ItemModules();
  if (m.pTradeStall != nullptr && m.pTradeStall->IsTrading()) return false;
  if (m.pTradeNpc != nullptr && m.pTradeNpc->IsTrading()) return false;
  if (m.pTradeP2P != nullptr && m.pTradeP2P->IsTrading()) return false;
  return true;
}

bool CItemwise::CheckProfession(int nProf) {
  // Only the low byte is compared. 0, 9, 91 and 92 pass for everybody, even without a main player;
  // 0x0103 gives 3 and needs a player of profession 3.
  const int nLow = nProf & 0xFF;
  if (nLow == 0 || nLow == 9 || nLow == 91 || nLow == 92) return true;
  IActor* pPlayer = MainActor();
  return pPlayer != nullptr && pPlayer->GetProfession() == nLow;
}

// Follows a reference cell to the cell it names: the view goes out through ppView and the
// referenced index is returned. A cell that is empty or holds no reference gives -1 and a null
// view.
int CItemwise::GetRefCellView(int nContainer, int nIndex, IItem** ppView) {
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr;
  IItemInstance* pItem = pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  // Only a reference cell's view names another cell.
  if (pView == nullptr || pItem->GetKind() != ITEM_TYPE_REFERENCE) {
    if (ppView != nullptr) *ppView = nullptr;
    return -1;
  }
  IRefItem* pRef = static_cast<IRefItem*>(pView);
  if (ppView != nullptr) *ppView = pRef->GetRefView();
  return pRef->GetRefIndex();
}

// Goes one step beyond GetRefCellView, from the view to its item. The result is the referenced
// index, not a success flag, so a caller that needs the item must test the pointer.
int CItemwise::GetRefCellItem(int nContainer, int nIndex, IItemInstance** ppItem) {
  IItem* pView = nullptr;
  const int nResult = GetRefCellView(nContainer, nIndex, &pView);
  if (ppItem != nullptr) *ppItem = pView != nullptr ? pView->GetItem() : nullptr;
  return nResult;
}

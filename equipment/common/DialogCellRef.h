#pragma once
// Bag items shown in a tool dialog: a dialog cell holds a reference item
// (item type 0) pointed at the bag cell, and the request names the bag
// cell, never the dialog cell.
#include "equipment/common/ItemPos.h"

class IItemInstance;
class IItemwise;
class IRefItem;

// True when the item's whole stack is taken already (its reference count
// reached its count): such an item is not put into a dialog, silently.
bool IsWholeStackTaken(IItemInstance* pItem);

// A new reference item to the item in (nContainer, nIndex), owned by the
// caller (IItemInstance::Release, or a container cell it is placed into);
// null when the cell is empty or no reference can be made.
IItemInstance* CreateCellReference(IItemwise* pItemwise, int nContainer, int nIndex);

// The reference view of a reference item, or null.
IRefItem* RefViewOf(IItemInstance* pRef);

// The cell a reference item points at, as a request sends it:
// {container, 0xFF, index, the reference's count}; all 0 without one.
stItemPos RefPosition(IItemInstance* pRef);

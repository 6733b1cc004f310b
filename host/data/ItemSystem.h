#pragma once
// The host's item storage ("ItemSystem"): containers by type and owner,
// each a row of cells; a cell holds at most one item instance, and the item
// logic attaches one view (contracts/Itemwise.h, IItem) to each instance.
//
// Ownership: an instance placed into a cell belongs to that cell. Emptying
// or replacing the cell destroys the instance, releasing its view first; an
// instance in no cell belongs to whoever made it and is destroyed with
// IItemInstance::Release (its view is released first there too). A view
// never frees its instance.
//
// Operation numbers of the host interfaces are given where the item logic
// names an operation only by its number.
#include <cstdint>
#include <vector>

#include "host/core/Module.h"

class IItem;
class IItemIcon;

// Numbered fields of an item instance (IItemInstance::GetField/SetField).
enum ItemInstanceField : int {
  ITEM_FIELD_STACK_COUNT = 2,
  ITEM_FIELD_RESERVED = 3,    // amount reserved for a pending operation
  ITEM_FIELD_REFERENCES = 4,  // reference cells pointing at this instance
  ITEM_FIELD_SOURCE = 14,     // source container of a shortcut copy
};

// Size of an instance's data (stItemData, protocol/items/Messages.h).
constexpr int kItemDataBytes = 299;
// Icons an instance keeps for its view: 0 small, 1 large, 2 alternative.
constexpr int kItemIconSlots = 3;

class IItemInstance {
 public:
  // Destroys an instance that is in no cell (its view is released first);
  // an instance in a cell empties that cell.
  virtual void Release() = 0;
  virtual int GetId() = 0;
  // The kind given at creation: the item logic's item type.
  virtual int GetKind() = 0;
  // Operation 5: copies kItemDataBytes bytes of instance data.
  virtual void SetData(const void* pData, int nSize) = 0;
  // Operation 6: the instance data, kItemDataBytes bytes owned by the
  // instance; never null. The views count time limits down in it.
  virtual unsigned char* GetData() = 0;
  // The table record handed over by the view, and the size it gave.
  virtual void SetRecord(const void* pRecord, int nSize) = 0;
  // Operation 8.
  virtual const void* GetRecord() = 0;
  virtual int GetRecordSize() = 0;
  // Operation 9: the attached view (null unhooks it without releasing it).
  virtual void SetView(IItem* pView) = 0;
  virtual IItem* GetView() = 0;
  virtual int GetField(int nField) = 0;
  virtual void SetField(int nField, int nValue) = 0;
  // The icon objects the view made (nWhich 0 to 2); null when none.
  virtual void SetCachedIcon(int nWhich, IItemIcon* pIcon) = 0;
  virtual IItemIcon* GetCachedIcon(int nWhich) = 0;
  virtual void SetUid(std::int64_t nUid) = 0;
  virtual std::int64_t GetUid() = 0;

 protected:
  ~IItemInstance() = default;
};

class IItemContainer {
 public:
  virtual int GetType() = 0;
  virtual int GetOwner() = 0;
  // Operation 2: the number of cells; cells cut off are emptied.
  virtual void SetSize(int nCells) = 0;
  // Operation 3.
  virtual int GetSize() = 0;
  // Operation 4: cells that hold an instance.
  virtual int GetUsedCount() = 0;
  // Operation 7: a value the UI scripts keep with the container.
  virtual void SetValue(int nValue) = 0;
  virtual int GetValue() = 0;
  // Operation 11: puts the instance into the cell (taking it out of any
  // other cell) with field 2 = nCount; the cell's previous instance is
  // destroyed. False (and the instance untouched) outside the cells.
  virtual bool PlaceItem(int nIndex, IItemInstance* pItem, int nCount) = 0;
  // Operation 12: the same for the copies of the shortcut bars.
  virtual bool SetItem(int nIndex, IItemInstance* pItem, int nCount) = 0;
  // Operation 13: the instance in a cell, or null.
  virtual IItemInstance* GetItem(int nIndex) = 0;
  // Operation 14: the 32-bit value of a cell (the low half of its
  // instance's unique id; 0 for an empty cell).
  virtual int GetCellValue(int nIndex) = 0;
  // Operation 17: the first empty cell from nStart on, -1 when none
  // (nReserved is -1).
  virtual int FindFreeCell(int nStart, int nReserved) = 0;
  // Operation 18: the first cell from nStart on whose instance has that
  // kind and id; -1 when none.
  virtual int FindCell(int nKind, int nId, int nStart) = 0;
  // Operation 22: empties one cell.
  virtual void RemoveItem(int nIndex) = 0;
  // Operation 24: empties every cell.
  virtual void Clear() = 0;
  // Operation 27: the indices of the cells from nFirst to nLast (-1: the
  // last) that hold an instance, at most nMax; returns how many.
  virtual int ListCells(int nFirst, int nLast, int* pOut, int nMax) = 0;
  // Operation 28: the cell's lock, the amount reserved on it; the
  // instance in the cell carries it as field 3, and an instance placed
  // into a locked cell takes it over.
  virtual void SetReserved(int nIndex, int nAmount) = 0;
  // Operation 29: tells the storage that the instance's data changed.
  virtual void NotifyItem(IItemInstance* pItem, int nFlag) = 0;
  // The link of operation 12: the instance a shortcut copy in a cell
  // stands for (null: none). Emptying the cell or destroying the linked
  // instance drops the link.
  virtual void SetLink(int nIndex, IItemInstance* pLinked) = 0;
  virtual IItemInstance* GetLink(int nIndex) = 0;
  // The container's own per-frame update (the animations of its cells).
  virtual void Update(unsigned nElapsedMs) = 0;

 protected:
  ~IItemContainer() = default;
};

// A predicate of IItemSystem::Search: true when the instance matches.
using ItemMatchFunc = bool (*)(IItemInstance* pItem, int nKey, int nKey2);
// Told the old and the new data (kItemDataBytes each) whenever an
// instance's data is replaced while it is registered.
using ItemDataChangeHook = void (*)(const unsigned char* pOld, const unsigned char* pNew);

class IItemSystem : public IModule {
 public:
  // Operation 17: the capacity of every container of the type, laid out in
  // rows of nColumns cells.
  virtual void SetCapacityGrid(int nType, int nCapacity, int nColumns) = 0;
  // Operation 18: the capacity of every container of the type.
  virtual void SetCapacity(int nType, int nCapacity) = 0;
  // Operation 19: empties every container (destroying the instances).
  virtual void ClearAll() = 0;
  // Operation 23: the container of that type and owner, or null.
  virtual IItemContainer* GetContainer(int nType, int nOwner) = 0;
  // Operation 26: how many containers of the type exist.
  virtual int GetContainerCount(int nType) = 0;
  // The containers of a type in order (the walk of operations 26 and 23).
  virtual IItemContainer* GetContainerAt(int nType, int nPosition) = 0;
  // Operation 28: a new instance in no cell, with empty data.
  virtual IItemInstance* NewInstance(int nKind, int nId) = 0;
  // Operation 30: the view of the instance in a cell, or null.
  virtual IItem* GetContainerView(int nType, int nOwner, int nIndex) = 0;
  // The instance in a cell, or null.
  virtual IItemInstance* GetItem(int nType, int nOwner, int nIndex) = 0;
  // Operation 31: the per-frame tick.
  virtual void Update(unsigned nElapsedMs) = 0;
  // Operation 32: walks the cells of container (nType, owner 0) in order
  // and takes those whose instance matches: their indices and counts
  // (field 2) go into the lists when given, the sum of their counts into
  // *pTotal when given. nFlag 1 stops at the first match. True when any
  // matched.
  virtual bool Search(ItemMatchFunc pfnMatch, int nKey, int nKey2, int nType, int nFlag,
                      std::vector<int>* pIndices, std::vector<int>* pCounts, int* pTotal) = 0;
  // Operation 34: the hook told of data changes (null: none).
  virtual void SetChangeHook(ItemDataChangeHook pfnHook) = 0;

 protected:
  ~IItemSystem() = default;
};

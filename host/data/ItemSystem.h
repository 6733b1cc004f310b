#pragma once
// The host's item storage ("ItemSystem"): containers by type holding item
// instances. The item logic attaches its views to the instances.
#include "host/core/Module.h"

class IItemInstance;
class IItem;

// Numbered fields of an item instance (IItemInstance::GetField/SetField).
enum ItemInstanceField : int {
  ITEM_FIELD_STACK_COUNT = 2,
  ITEM_FIELD_RESERVED = 3,      // amount reserved for a pending operation
  ITEM_FIELD_REFERENCES = 4,    // reference (placed) count
  ITEM_FIELD_SOURCE = 14,       // source container of a shortcut copy
};

// Size of an instance's data image (stItemData) and of its wire form.
constexpr int kItemDataSize = 299;
constexpr int kItemNetDataSize = 319;

class IItemInstance {
 public:
  virtual int GetId() = 0;           // item id
  virtual int GetKind() = 0;         // item type / view kind
  virtual const void* GetRecord() = 0;  // the item's table record or null
  virtual const unsigned char* GetData() = 0;  // kItemDataSize bytes or null
  virtual void SetData(const void* pData, int nSize) = 0;
  virtual int GetField(int nField) = 0;
  virtual void SetField(int nField, int nValue) = 0;
  virtual IItem* GetView() = 0;
  virtual void SetView(IItem* pView) = 0;
  virtual void Release() = 0;

 protected:
  ~IItemInstance() = default;
};

class IItemContainer {
 public:
  virtual int GetType() = 0;
  virtual int GetSize() = 0;
  virtual IItemInstance* GetItem(int nIndex) = 0;
  virtual int SetItem(int nIndex, IItemInstance* pItem, int nCount) = 0;
  virtual int RemoveItem(int nIndex) = 0;
  virtual int SetCellLock(int nIndex, int nCount) = 0;
  virtual void Clear() = 0;

 protected:
  ~IItemContainer() = default;
};

class IItemSystem : public IModule {
 public:
  // The player's container of that type (nOwner 0), or null.
  virtual IItemContainer* GetContainer(int nType, int nOwner) = 0;

 protected:
  ~IItemSystem() = default;
};

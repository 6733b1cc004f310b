#pragma once
// The host modules the item cell drawing asks, found by keys stored
// scrambled (protocol/Keys.h). Their roles are the host's; the drawing
// asks each only the operation named.
#include "host/core/Module.h"

class IItemInstance;

// Operation 22: whether the sub-bag (0 to 3, containers 24 to 27) is open.
class ISubBagState : public IModule {
 public:
  virtual bool IsSubBagOpen(int nSubBag) = 0;

 protected:
  ~ISubBagState() = default;
};

// The item object shown in the cells of container 86, or null.
class IShownItemHolder : public IModule {
 public:
  virtual IItemInstance* GetShownItem() = 0;

 protected:
  ~IShownItemHolder() = default;
};

// Operation 58: whether the module takes a bag item (its id and the name of
// its sub-type); a taken item's cell shows the current toggle effect.
class IItemMarker : public IModule {
 public:
  virtual bool Accepts(int nItemId, const char* szSubTypeName) = 0;

 protected:
  ~IItemMarker() = default;
};

#pragma once
// Host modules only the instance-world hub and its members find. Each is
// kept by the hub for its members; the operations join as the members that
// call them are built.
#include "host/core/Module.h"

// "GameMap": the loaded map's own information.
class IGameMap : public IModule {
 protected:
  ~IGameMap() = default;
};

// "Tiefold.BosomBuddyUILogic": the friend relations.
class IBosomBuddyUILogic : public IModule {
 protected:
  ~IBosomBuddyUILogic() = default;
};

// "KvTalkSystem": the messenger.
class ITalkSystem : public IModule {
 protected:
  ~ITalkSystem() = default;
};

// "MallSystem": the item mall.
class IMallSystem : public IModule {
 public:
  // How many more pieces of the goods (its goods-table row) may be bought
  // today; -1 when there is no daily limit. nReserved is 0.
  virtual int GetDailyLeft(const void* pGoodsRow, int nReserved) = 0;

 protected:
  ~IMallSystem() = default;
};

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
 public:
  // The player's relations, and those still waiting for an answer.
  virtual int GetRelationCount() = 0;
  virtual int GetPendingRelationCount() = 0;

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
 protected:
  ~IMallSystem() = default;
};

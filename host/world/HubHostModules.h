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
 protected:
  ~IMallSystem() = default;
};

// The evaluation's message output (key stored scrambled): a notice line.
class IMessageOutput : public IModule {
 public:
  virtual void Output(const char* szText) = 0;

 protected:
  ~IMessageOutput() = default;
};

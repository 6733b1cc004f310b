#pragma once
// Host modules only the instance-world hub and its members find. Each is
// kept by the hub for its members; the operations join as the members that
// call them are built.
#include <cstdint>

#include "host/core/Module.h"

// The loaded map's size in world units (IGameMap::GetMapInfo).
struct stGameMapInfo {
  std::int32_t nId = 0;
  std::int32_t nWidth = 0;   // at 4
  std::int32_t nHeight = 0;  // at 8
};
static_assert(sizeof(stGameMapInfo) == 12, "width at 4, height at 8");

// "GameMap": the loaded map's own information.
class IGameMap : public IModule {
 public:
  // The loaded map's record, or null while none is loaded.
  virtual const stGameMapInfo* GetMapInfo() = 0;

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
 public:
  // A share message to the player's friends: the host's channel, the text,
  // its room, a picture file and the host's kind.
  virtual void PostShare(int nChannel, const char* szText, int nRoom, const char* szPicture, int nKind) = 0;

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

// The evaluation's message output (key stored scrambled): a notice line.
class IMessageOutput : public IModule {
 public:
  virtual void Output(const char* szText) = 0;

 protected:
  ~IMessageOutput() = default;
};

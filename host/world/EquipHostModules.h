#pragma once
// Host modules the equipment tools call that no other subsystem uses: the
// item-use service, the wear check and the send parameters of raw
// requests; and the record of the item notice (2600, 1153).
// Their keys are stored scrambled (protocol/Keys.h).
#include <cstdint>

#include "host/core/Module.h"

// The host's item-use service: the item and the cell a use started by the
// event (2600, 1501, item id) acts on.
class IItemUseService : public IModule {
 public:
  virtual void SetItemId(int nItemId) = 0;
  virtual void SetContainer(int nContainer) = 0;
  virtual void SetIndex(int nIndex) = 0;
  virtual void SetExtra(int nExtra) = 0;

 protected:
  ~IItemUseService() = default;
};

// The host's wear check of a bag item before it is put on: 0 when it may
// be worn at once, another value when the host decides (it then reads the
// result and asks for the wear itself).
class IWearCheck : public IModule {
 public:
  virtual int Check(int nMode, int nContainer, int nIndex) = 0;

 protected:
  ~IWearCheck() = default;
};

// The two values a raw request goes out with (INetEngine::SendRaw).
class ISendParam : public IModule {
 public:
  virtual void GetParams(int* pA, int* pB, int nReserved) = 0;

 protected:
  ~ISendParam() = default;
};

// The record of the notice (2600, 1153, &record): an item used by an actor.
struct stItemUseNotice {
  std::int32_t nKind = 0;
  std::int32_t nActorId = 0;  // IActor::GetId of the actor that used it
  std::int32_t nReserved = 0;
  std::int32_t nItemId = 0;
};
static_assert(sizeof(stItemUseNotice) == 16, "actor id at 4, item id at 12");

#pragma once
// The contract between the host and every module object: the seventeen
// module operations, the event listener, the per-frame tick and the event
// record.
#include "host/core/HostTypes.h"

class IKernel;
class IModuleMgr;
class IEventMgr;

// Lifecycle events every module handles.
constexpr int EVENT_MODULE_INIT_CLASS = 2;
constexpr int EVENT_MODULE_INIT_ID = 1;
constexpr int EVENT_MODULE_RELEASE_CLASS = 2;
constexpr int EVENT_MODULE_RELEASE_ID = 4;

// The event record the host hands to DispatchEvent; valid only during the
// call.
struct stEvent {
  std::uint32_t nHostHeader[5] = {};  // the host's own bookkeeping; never read
  int nClass = 0;
  int nId = 0;
  EventParam nParam1 = 0;
  EventParam nParam2 = 0;  // server messages: the message body
  EventParam nParam3 = 0;
  EventParam nParam4 = 0;
};

// No virtual destructor on purpose: a module is destroyed only through
// Destroy (directly or through the owner's unload).
class IModule {
 public:
  virtual int Init(IKernel* pKernel, IModuleMgr* pOwner) = 0;
  virtual void Release() = 0;
  virtual void Destroy() = 0;
  virtual IModuleMgr* GetOwner() = 0;
  virtual void SetName(const char* szName) = 0;
  virtual const char* GetName() = 0;
  virtual void SetId(int nId) = 0;
  virtual int GetId() = 0;
  virtual int GetState() = 0;
  virtual int GetVersion() = 0;
  virtual int PostEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                        EventParam p4, bool bFlag) = 0;
  virtual int SendEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                        EventParam p4) = 0;
  virtual int PostGlobalEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                              EventParam p4, bool bFlag) = 0;
  virtual int SendGlobalEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                              EventParam p4) = 0;
  virtual int PostKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4,
                                EventParam a5, EventParam a6, EventParam a7, bool bFlag) = 0;
  virtual int SendKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4,
                                EventParam a5, EventParam a6, EventParam a7) = 0;
  virtual int OnCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4,
                        EventParam a5, EventParam a6) = 0;

 protected:
  ~IModule() = default;
};

class IEventListener {
 public:
  virtual int SubscribeEvents(IEventMgr* pMgr) = 0;
  virtual int UnsubscribeEvents(IEventMgr* pMgr) = 0;
  virtual int DispatchEvent(stEvent* pEvent) = 0;

 protected:
  ~IEventListener() = default;
};

class IUpdateAble {
 public:
  virtual int Update(unsigned nElapsedMs) = 0;

 protected:
  ~IUpdateAble() = default;
};

// A module's own interface is reached from the IModule view the host or a
// lookup gives; every I<Name> derives from IModule first.
template <class I>
inline I* ModuleAs(IModule* pModule) {
  return static_cast<I*>(pModule);
}

#pragma once
// The frame of an equipment module whose own behaviour is not built yet:
// it is created by its factory, takes part in the start (2, 1) and the
// release (2, 4) and answers its own interface with neutral values (no
// dialog open, nothing found). Each module's issue replaces its shell.
#include "framework/kernel.h"

template <class I>
class TEquipModuleShell : public TModuleHelper<I>, public IEventListener {
 public:
  int SubscribeEvents(IEventMgr* pMgr) override { return ::SubscribeEventMap(Map(), this, pMgr, this->GetId()); }
  int UnsubscribeEvents(IEventMgr* pMgr) override {
    return ::UnsubscribeEventMap(Map(), this, pMgr, this->GetId());
  }
  int DispatchEvent(stEvent* pEvent) override { return ::DispatchEventMap(Map(), this, pEvent); }

 private:
  static int OnLifecycle(IEventListener*, stEvent*) { return 0; }
  static const stEventMap* Map() {
    static const stEventMapEntry s_entries[] = {
        {EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &OnLifecycle},
        {EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &OnLifecycle},
        {0, 0, nullptr},
    };
    static const stEventMap s_map = {nullptr, s_entries};
    return &s_map;
  }
};

#pragma once
// The cool-down manager of the item logic. The module starts and stops after the
// item-logic module; its work comes with its own interface.
#include "framework/kernel.h"

class CCoolDownMgr2 : public TModuleHelper<IModule>, public IEventListener, public CSingleton<CCoolDownMgr2> {
  MV_DECLARE_EVENT_MAP()

 public:
  CCoolDownMgr2() = default;
  ~CCoolDownMgr2() override = default;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
};

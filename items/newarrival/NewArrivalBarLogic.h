#pragma once
// The new-item bar of the item logic. The module starts and stops after the
// item-logic module; its work comes with its own interface.
#include "framework/kernel.h"

class CNewArrivalBarLogic : public TModuleHelper<IModule>, public IEventListener, public CSingleton<CNewArrivalBarLogic> {
  MV_DECLARE_EVENT_MAP()

 public:
  CNewArrivalBarLogic() = default;
  ~CNewArrivalBarLogic() override = default;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
};

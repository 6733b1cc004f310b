#pragma once
// The cell overlays and new-item marks of the item logic. The module starts and stops after the
// item-logic module; its work comes with its own interface.
#include "framework/kernel.h"

class CItemDrawLastLogic : public TModuleHelper<IModule>, public IEventListener, public CSingleton<CItemDrawLastLogic> {
  MV_DECLARE_EVENT_MAP()

 public:
  CItemDrawLastLogic() = default;
  ~CItemDrawLastLogic() override = default;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
};

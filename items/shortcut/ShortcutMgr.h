#pragma once
// The shortcut-layout manager of the item logic. The module starts and stops after the
// item-logic module; its work comes with its own interface.
#include "framework/kernel.h"

class CShortcutMgr : public TModuleHelper<IModule>, public IEventListener, public CSingleton<CShortcutMgr> {
  MV_DECLARE_EVENT_MAP()

 public:
  CShortcutMgr() = default;
  ~CShortcutMgr() override = default;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
};

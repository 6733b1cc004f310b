#pragma once
// The server selection: shows the server list and has the login manager
// build the zone list.
#include "framework/kernel.h"
#include "contracts/Logonry.h"

class IGameUI;
class IScript;

class IServerLogin : public IModule {
 public:
  virtual void ShowServerList() = 0;
  virtual IScript* GetUIScript() = 0;
  virtual ILoginMgr* GetLoginMgr() = 0;
};

class CServerLogin : public TModuleHelper<IServerLogin>,
                     public IEventListener,
                     public IUpdateAble,
                     public CSingleton<CServerLogin> {
  MV_DECLARE_EVENT_MAP()

 public:
  void ShowServerList() override;
  IScript* GetUIScript() override;
  ILoginMgr* GetLoginMgr() override;
  int Update(unsigned) override { return 0; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnShow(stEvent* pEvent);

  IGameUI* m_pUI = nullptr;
};

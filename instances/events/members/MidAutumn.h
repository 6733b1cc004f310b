/*
 * Declares the hub member that requests the mid-autumn score for scripts and forwards the server's
 * reply to the UI.
 */
#pragma once
// The mid-autumn score.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
class IRemindSystem;
struct lua_State;

class CMidAutumn : public CHubMember, public CSingleton<CMidAutumn> {
 public:
  CMidAutumn();
  ~CMidAutumn();
  CMidAutumn(const CMidAutumn&) = delete;
  CMidAutumn& operator=(const CMidAutumn&) = delete;

  void Init();
  // Group 19, kind 1.
  void OnActivityMsg(const char* pPayload);

  static int lua_QueryMidAutumnInfo(lua_State* L);

 private:
  // Both pointers stay null until Init fetches them.
  IGameUI* m_pGameUI = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
};

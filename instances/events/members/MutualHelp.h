#pragma once
// Mutual help tasks.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CMutualHelp : public CHubMember, public CSingleton<CMutualHelp> {
 public:
  CMutualHelp();
  ~CMutualHelp();
  CMutualHelp(const CMutualHelp&) = delete;
  CMutualHelp& operator=(const CMutualHelp&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 23.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_GetMutualHelpItemInfo(lua_State* L);
  static int lua_IssueTask(lua_State* L);
  static int lua_RefreshTaskInfo(lua_State* L);
  static int lua_TakeMutualHelpTask(lua_State* L);
};

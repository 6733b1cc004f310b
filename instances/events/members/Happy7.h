#pragma once
// Happy7 colour balls.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CHappy7 : public CHubMember, public CSingleton<CHappy7> {
 public:
  CHappy7();
  ~CHappy7();
  CHappy7(const CHappy7&) = delete;
  CHappy7& operator=(const CHappy7&) = delete;

  void Init();
  void Release();
  // Sub-operation 122.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Box 54 accepted.
  void OnConfirm();
  static int lua_Light(lua_State* L);
  static int lua_OnShowHappy7Dlg(lua_State* L);
  static int lua_GetHappy7Award(lua_State* L);
  static int lua_UpdateHappy7WelfareStat(lua_State* L);
};

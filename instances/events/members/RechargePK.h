#pragma once
// The points carnival: dice match, shop, rank and win notices.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CRechargePK : public CHubMember, public CSingleton<CRechargePK> {
 public:
  CRechargePK();
  ~CRechargePK();
  CRechargePK(const CRechargePK&) = delete;
  CRechargePK& operator=(const CRechargePK&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 123 and group 17.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcast 31644, from its chat id on.
  void OnBroadcast(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Box 56.
  int OnConfirm(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_BuyRechargeShopItem(lua_State* L);
  static int lua_ChosePKType(lua_State* L);
  static int lua_CarnivalInviteReply(lua_State* L);
  static int lua_CarnivalCheat(lua_State* L);
  static int lua_RefreshPointsInfo(lua_State* L);
  static int lua_PKAgain(lua_State* L);
  static int lua_GetLingLi(lua_State* L);
};

#include "instances/events/members/RechargePK.h"

#include <lua.hpp>

CRechargePK::CRechargePK() {}
CRechargePK::~CRechargePK() {}

void CRechargePK::Init() {}
void CRechargePK::Release() {}
void CRechargePK::Update(int) {}
void CRechargePK::OnActivityMsg(const char*) {}
void CRechargePK::OnBroadcast(const char*) {}
int CRechargePK::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CRechargePK::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CRechargePK::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }
int CRechargePK::OnConfirm(void*, EventParam, EventParam, EventParam) { return 0; }
int CRechargePK::OnAmountInput(void*, EventParam, EventParam, EventParam) { return 0; }
int CRechargePK::lua_BuyRechargeShopItem(lua_State*) { return 0; }
int CRechargePK::lua_ChosePKType(lua_State*) { return 0; }
int CRechargePK::lua_CarnivalInviteReply(lua_State*) { return 0; }
int CRechargePK::lua_CarnivalCheat(lua_State*) { return 0; }
int CRechargePK::lua_RefreshPointsInfo(lua_State*) { return 0; }
int CRechargePK::lua_PKAgain(lua_State*) { return 0; }
int CRechargePK::lua_GetLingLi(lua_State*) { return 0; }

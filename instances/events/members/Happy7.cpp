#include "instances/events/members/Happy7.h"

#include <lua.hpp>

CHappy7::CHappy7() {}
CHappy7::~CHappy7() {}

void CHappy7::Init() {}
void CHappy7::Release() {}
void CHappy7::OnActivityMsg(const char*) {}
void CHappy7::OnDayChange() {}
int CHappy7::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CHappy7::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CHappy7::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
void CHappy7::OnConfirm() {}
int CHappy7::lua_Light(lua_State*) { return 0; }
int CHappy7::lua_OnShowHappy7Dlg(lua_State*) { return 0; }
int CHappy7::lua_GetHappy7Award(lua_State*) { return 0; }
int CHappy7::lua_UpdateHappy7WelfareStat(lua_State*) { return 0; }

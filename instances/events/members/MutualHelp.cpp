#include "instances/events/members/MutualHelp.h"

#include <lua.hpp>

CMutualHelp::CMutualHelp() {}
CMutualHelp::~CMutualHelp() {}

void CMutualHelp::Init() {}
void CMutualHelp::Release() {}
void CMutualHelp::Update(int) {}
void CMutualHelp::OnActivityMsg(const char*) {}
int CMutualHelp::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CMutualHelp::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CMutualHelp::lua_GetMutualHelpItemInfo(lua_State*) { return 0; }
int CMutualHelp::lua_IssueTask(lua_State*) { return 0; }
int CMutualHelp::lua_RefreshTaskInfo(lua_State*) { return 0; }
int CMutualHelp::lua_TakeMutualHelpTask(lua_State*) { return 0; }

#include "instances/events/members/Aniversary.h"

#include <lua.hpp>

CAniversary::CAniversary() {}
CAniversary::~CAniversary() {}

void CAniversary::Init() {}
void CAniversary::Release() {}
void CAniversary::Update(int) {}
void CAniversary::OnAwardReply(const char*) {}
void CAniversary::OnMindReply(const char*) {}
void CAniversary::OnDayChange() {}
int CAniversary::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CAniversary::lua_InitItemPos(lua_State*) { return 0; }
int CAniversary::lua_BeginMind(lua_State*) { return 0; }
int CAniversary::lua_ShowSkillMind(lua_State*) { return 0; }
int CAniversary::lua_QueryAwards(lua_State*) { return 0; }
int CAniversary::lua_GetButtonStat(lua_State*) { return 0; }

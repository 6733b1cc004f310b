#include "instances/hub/pvp/PVPBattle.h"

#include <lua.hpp>

CPVPBattle::CPVPBattle() {}
CPVPBattle::~CPVPBattle() {}

int CPVPBattle::Init(IKernel*) { return 0; }
void CPVPBattle::Update(int) {}
void CPVPBattle::Release() {}
int CPVPBattle::OnNpcFunction(stEvent*) { return 0; }
void CPVPBattle::OnPvpMsg(const char*) {}
int CPVPBattle::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CPVPBattle::lua_PVPEnterMap(lua_State*) { return 0; }
int CPVPBattle::lua_PVPTeamSetScore(lua_State*) { return 0; }
int CPVPBattle::lua_PVPCancelMatch(lua_State*) { return 0; }
int CPVPBattle::lua_PVPAskForSelfInfo(lua_State*) { return 0; }
int CPVPBattle::lua_PVPAskForRankInfo(lua_State*) { return 0; }
int CPVPBattle::lua_PVPUseSpecailItem(lua_State*) { return 0; }
int CPVPBattle::lua_PVPLeavePWorld(lua_State*) { return 0; }

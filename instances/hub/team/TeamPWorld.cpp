#include "instances/hub/team/TeamPWorld.h"

#include <lua.hpp>

CTeamPWorld::CTeamPWorld() {}
CTeamPWorld::~CTeamPWorld() {}

void CTeamPWorld::Init() {}
void CTeamPWorld::Update(int) {}
void CTeamPWorld::Release() {}
void CTeamPWorld::OnTeamMsg(const char*) {}
void CTeamPWorld::OnPWorldMsg(const char*) {}
int CTeamPWorld::lua_UpdateTeamMateInfo(lua_State*) { return 0; }
int CTeamPWorld::lua_LockSelect(lua_State*) { return 0; }
int CTeamPWorld::lua_StartPWorld(lua_State*) { return 0; }
int CTeamPWorld::lua_StartRun(lua_State*) { return 0; }

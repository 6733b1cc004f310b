#include "instances/hub/pworld/PWorldActivity.h"

#include <lua.hpp>

CPWorldActivity::CPWorldActivity(IGameUI*, IActorMgr*, ISync*, IResourceMgr*, IDrawDevice*, IRemindSystem*, IDebugLog*, IAchieveSystem*) {}
CPWorldActivity::~CPWorldActivity() {}

void CPWorldActivity::Update(int) {}
void CPWorldActivity::OnPWorldMsg(stEvent*) {}
void CPWorldActivity::OnStageEndCode() {}
void CPWorldActivity::OnFlameReportCode() {}
void CPWorldActivity::SetTowerReport(std::int64_t, int) {}
void CPWorldActivity::OnActivityMsg(const char*) {}
void CPWorldActivity::OnGreeting(int, int, const char*) {}
void CPWorldActivity::OnActorChanged(int) {}
void CPWorldActivity::OnFloorEvent(stEvent*) {}
void CPWorldActivity::OnEnterMap(stEvent*) {}
void CPWorldActivity::OnLeaveMap(stEvent*) {}
void CPWorldActivity::OnActorEffect(int) {}
void CPWorldActivity::OnXpGain(int) {}
int CPWorldActivity::OnProgressEvent(stEvent*) { return 0; }
void CPWorldActivity::RequestInstanceByKey(int, int) {}
int CPWorldActivity::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CPWorldActivity::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }
int CPWorldActivity::GetMapTimeStamp(lua_State*) { return 0; }
int CPWorldActivity::GetCamp(lua_State*) { return 0; }
int CPWorldActivity::GetAirshipRankEntry(lua_State*) { return 0; }
int CPWorldActivity::GetMessageTextCount() { return 0; }
void CPWorldActivity::ShowNextGreeting() {}
void CPWorldActivity::GetFlameReport(std::int64_t*, int*, int*) {}
void CPWorldActivity::GetStageXpReport(std::int64_t*, int*, int*) {}
void CPWorldActivity::GetTowerReport(std::int64_t*, int*, int*, int*, int*) {}
int CPWorldActivity::lua_GetSofaRoomInfo(lua_State*) { return 0; }
int CPWorldActivity::lua_ReqSofaRoomInfo(lua_State*) { return 0; }
int CPWorldActivity::lua_EnterRoom(lua_State*) { return 0; }
int CPWorldActivity::lua_UpdateStageInfo(lua_State*) { return 0; }
int CPWorldActivity::lua_SelectRoomOwner(lua_State*) { return 0; }
int CPWorldActivity::lua_GetMultiDargonInfo(lua_State*) { return 0; }

#include "instances/hub/estimation/Estimation.h"

CEstimation::CEstimation(IGameUI*, ILoginMgr*, INPCSystem*, IActorMgr*, IResourceMgr*, IDrawDevice*, IItemwise*, IDebugLog*, ISafeLock*) {}
CEstimation::~CEstimation() {}

void CEstimation::CreateDialog(stEvent*) {}
void CEstimation::RegisterScriptFunctions(int) {}
int CEstimation::ReleaseDialog(stEvent*) { return 0; }
void CEstimation::Update(int) {}
void CEstimation::OnPWorldMsg(const char*) {}
void CEstimation::OnRewardMsg(stEvent*) {}
void CEstimation::SetChosenLevel(int, int) {}
int CEstimation::OnLeaveMap(stEvent*) { return 0; }
void CEstimation::OnQueryLevelChoice(int) {}
void CEstimation::OnGuardPassed() {}
void CEstimation::OnGuardCancelled() {}
int CEstimation::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CEstimation::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CEstimation::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CEstimation::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }
bool CEstimation::IsRevealIdle() { return false; }
int CEstimation::GetLevelTimeLimit() { return 0; }
int CEstimation::GetLevelExtra() { return 0; }

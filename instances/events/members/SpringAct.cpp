#include "instances/events/members/SpringAct.h"

CSpringAct::CSpringAct() {}
CSpringAct::~CSpringAct() {}

void CSpringAct::Init() {}
void CSpringAct::Release() {}
void CSpringAct::Update(int) {}
void CSpringAct::OnLevelReply(const char*) {}
void CSpringAct::OnRollReply(const char*) {}
void CSpringAct::CachePlayerId(stEvent*) {}
void CSpringAct::OnXpGain(int) {}
void CSpringAct::OnEnterMap(int) {}
void CSpringAct::OnLeaveMap(int) {}
int CSpringAct::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CSpringAct::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CSpringAct::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }

#include "instances/hub/xos/XosBattle.h"

CXosBattle::CXosBattle() {}
CXosBattle::~CXosBattle() {}

void CXosBattle::Init() {}
void CXosBattle::Update(int) {}
void CXosBattle::OnEnterMap(int) {}
void CXosBattle::OnLeaveMap(int) {}
void CXosBattle::OnXosMsg(const char*) {}
void CXosBattle::OnActorChanged(int) {}
int CXosBattle::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CXosBattle::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CXosBattle::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CXosBattle::GetXosMapPoints(stMapPoint*, int) { return 0; }

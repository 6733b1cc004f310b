#include "instances/events/members/NewYearPray.h"

CNewYearPray::CNewYearPray() {}
CNewYearPray::~CNewYearPray() {}

void CNewYearPray::Init() {}
void CNewYearPray::Release() {}
void CNewYearPray::Update(int) {}
void CNewYearPray::OnActivityMsg(const char*) {}
void CNewYearPray::OnMiscMsg(const char*) {}
int CNewYearPray::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CNewYearPray::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }

#include "instances/events/members/FinancePlan.h"

CFinancePlan::CFinancePlan() {}
CFinancePlan::~CFinancePlan() {}

void CFinancePlan::Init() {}
void CFinancePlan::Release() {}
void CFinancePlan::OnActivityMsg(const char*) {}
void CFinancePlan::OnBroadcast(const char*) {}
int CFinancePlan::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CFinancePlan::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }

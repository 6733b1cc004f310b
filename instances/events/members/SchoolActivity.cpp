#include "instances/events/members/SchoolActivity.h"

CSchoolActivity::CSchoolActivity() {}
CSchoolActivity::~CSchoolActivity() {}

void CSchoolActivity::Init() {}
void CSchoolActivity::OnActivityMsg(const char*) {}
void CSchoolActivity::OnDayChange() {}
int CSchoolActivity::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CSchoolActivity::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CSchoolActivity::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
